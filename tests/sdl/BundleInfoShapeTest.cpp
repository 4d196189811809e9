// The information dictionary against hostile files: deep nesting and shared values that the
// plist library would recurse through or expand for seconds are refused before it parses them,
// and so is a file far larger than a real dictionary; real shapes, XML and binary, still load. A
// string value with a zero byte inside is no string, where the library would stop the program.

#include "KBundleInfo.h"
#include "KPlistShape.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

/** Writes binary property lists ("bplist00") by hand: 2-byte references, 4-byte offsets. */
class BinaryPlist {
public:
    int string(const std::string &szText) { return add(std::string(1, static_cast<char>(0x50 | szText.size())) + szText); }
    int array(const std::vector<int> &items) { return add(container(0xA0, items.size()) + refs(items)); }
    int dict(const std::vector<int> &keys, const std::vector<int> &values) {
        return add(container(0xD0, keys.size()) + refs(keys) + refs(values));
    }
    std::string bytes(int nTop) const {
        std::string out = "bplist00";
        std::vector<size_t> offsets;
        for (const std::string &object : _objects) {
            offsets.push_back(out.size());
            out += object;
        }
        const size_t nTable = out.size();
        for (size_t nOffset : offsets)
            out += bigEndian(nOffset, 4);
        out += std::string(6, '\0') + '\x04' + '\x02';
        out += bigEndian(_objects.size(), 8) + bigEndian(static_cast<size_t>(nTop), 8) + bigEndian(nTable, 8);
        return out;
    }

private:
    static std::string bigEndian(size_t nValue, int nWidth) {
        std::string out(static_cast<size_t>(nWidth), '\0');
        for (int i = nWidth - 1; i >= 0; i--, nValue >>= 8)
            out[static_cast<size_t>(i)] = static_cast<char>(nValue & 0xFF);
        return out;
    }
    static std::string container(int nKind, size_t nCount) {
        if (nCount < 15)
            return std::string(1, static_cast<char>(nKind | static_cast<int>(nCount)));
        return std::string(1, static_cast<char>(nKind | 0x0F)) + '\x11' + bigEndian(nCount, 2);
    }
    static std::string refs(const std::vector<int> &items) {
        std::string out;
        for (int nItem : items)
            out += bigEndian(static_cast<size_t>(nItem), 2);
        return out;
    }
    int add(const std::string &object) {
        _objects.push_back(object);
        return static_cast<int>(_objects.size() - 1);
    }
    std::vector<std::string> _objects;
};

/** { "enable_GLES2": "yes", "a": <nested> } in binary form. */
std::string binaryWithSwitch(BinaryPlist &plist, int nNested) {
    int nKey = plist.string("enable_GLES2"), nYes = plist.string("yes"), nA = plist.string("a");
    return plist.bytes(plist.dict({nKey, nA}, {nYes, nNested}));
}

std::string xmlWithSwitch(const std::string &szMore) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
           "<plist version=\"1.0\"><dict><key>enable_GLES2</key><string>yes</string><!-- <array> -->" +
           szMore + "</dict></plist>\n";
}

std::string nestedXmlArrays(int nLevels) {
    std::string szOpen, szClose;
    for (int i = 0; i < nLevels; i++) {
        szOpen += "<array>";
        szClose += "</array>";
    }
    return "<key>a</key>" + szOpen + "<string>x</string>" + szClose;
}

struct ShapeCase {
    const char *lpszWhat;
    std::string szFile;
    bool bLoads;
};

std::vector<ShapeCase> shapeCases() {
    std::vector<ShapeCase> cases;
    {
        BinaryPlist plist;
        cases.push_back({"binary, flat", binaryWithSwitch(plist, plist.string("x")), true});
    }
    {
        // The nesting of a real dictionary: icons, scene manifests (root, dict, dict, array, dict).
        BinaryPlist plist;
        int nInner = plist.dict({plist.string("k")}, {plist.string("v")});
        int nList = plist.array({nInner, nInner});
        int nMid = plist.dict({plist.string("files")}, {nList});
        cases.push_back({"binary, nested like a real one", binaryWithSwitch(plist, plist.dict({plist.string("icons")}, {nMid})),
                         true});
    }
    {
        BinaryPlist plist;
        int nLevel = plist.string("deep");
        for (int i = 0; i < 2000; i++)
            nLevel = plist.array({nLevel});
        cases.push_back({"binary, 2000 arrays deep", binaryWithSwitch(plist, nLevel), false});
    }
    {
        // Seven levels of sixteen references to one shared array: 16^6 values once expanded.
        BinaryPlist plist;
        int nLevel = plist.string("x");
        for (int i = 0; i < 6; i++)
            nLevel = plist.array(std::vector<int>(16, nLevel));
        cases.push_back({"binary, shared values flood", binaryWithSwitch(plist, nLevel), false});
    }
    {
        BinaryPlist plist;
        std::string szBroken = binaryWithSwitch(plist, plist.string("x"));
        szBroken[szBroken.size() - 9] = '\x7F'; // the top object far past the object count
        cases.push_back({"binary, broken trailer", szBroken, false});
    }
    cases.push_back({"XML, nested like a real one", xmlWithSwitch(nestedXmlArrays(KPlistShape::kMaxDepth - 1)), true});
    cases.push_back({"XML, one level too deep", xmlWithSwitch(nestedXmlArrays(KPlistShape::kMaxDepth)), false});
    cases.push_back({"XML, 20000 arrays deep", xmlWithSwitch(nestedXmlArrays(20000)), false});
    cases.push_back({"XML, closing what was not opened", xmlWithSwitch("<key>a</key><array></dict></array>"), false});
    cases.push_back({"XML, larger than 64 KiB", xmlWithSwitch(std::string(70 * 1024, ' ')), false});
    cases.push_back({"neither form", "{ \"enable_GLES2\": \"yes\" }", false});
    return cases;
}

TEST(BundleInfoShape, DeepOrFloodingDictionariesAreRefusedBeforeParsing) {
    orvtest::TempDir dir;
    for (const ShapeCase &c : shapeCases()) {
        SCOPED_TRACE(c.lpszWhat);
        ASSERT_TRUE(orvtest::writeFile(dir.file("Info.plist"), c.szFile));
        EXPECT_EQ(KBundleInfo::loadFile(dir.file("Info.plist").c_str()), c.bLoads);
        EXPECT_EQ(KBundleInfo::isSwitchOn("enable_GLES2"), c.bLoads);
        KBundleInfo::clear();
    }
}

TEST(BundleInfoShape, AStringHoldingAZeroByteIsNoString) {
    // The switch's text in XML holds a raw zero byte (the binary form's reader cuts such a text at
    // the zero itself); the key beside it stays readable.
    const std::string szXml = xmlWithSwitch("<key>a</key><string>plain</string>");
    const size_t nYes = szXml.find(">yes<");
    ASSERT_NE(nYes, std::string::npos);
    orvtest::TempDir dir;
    ASSERT_TRUE(orvtest::writeFile(dir.file("Info.plist"), szXml.substr(0, nYes + 2) + '\0' + szXml.substr(nYes + 3)));
    ASSERT_TRUE(KBundleInfo::loadFile(dir.file("Info.plist").c_str()));
    std::string szValue;
    EXPECT_FALSE(KBundleInfo::getInfoString("enable_GLES2", szValue));
    EXPECT_FALSE(KBundleInfo::isSwitchOn("enable_GLES2"));
    EXPECT_TRUE(KBundleInfo::getInfoString("a", szValue));
    EXPECT_EQ(szValue, "plain");
    KBundleInfo::clear();
}

TEST(BundleInfoShape, EveryCutOfABinaryListIsReadInsideItsBytes) {
    BinaryPlist plist;
    int nList = plist.array({plist.string("a"), plist.string("b")});
    const std::string szFile = binaryWithSwitch(plist, nList);
    ASSERT_TRUE(KPlistShape::isWithinBounds(szFile.data(), szFile.size()));
    for (size_t nSize = 0; nSize < szFile.size(); nSize++) {
        std::string szCut = szFile.substr(0, nSize);
        KPlistShape::isWithinBounds(szCut.data(), szCut.size()); // no read past the cut (sanitizers)
    }
}

} // namespace
