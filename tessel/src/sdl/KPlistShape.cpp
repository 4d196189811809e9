// Measuring how deep a property list nests and how many values it holds, without recursion:
// the XML form by its tags, the binary form by walking its object references with a stack (and,
// when asked, looking into every string it reaches).

#include "KPlistShape.h"

#include <cstring>
#include <vector>

namespace {

using KPlistShape::kMaxDepth;
using KPlistShape::kMaxValues;

bool startsWith(const char *p, const char *lpEnd, const char *lpszText) {
    size_t nLength = strlen(lpszText);
    return static_cast<size_t>(lpEnd - p) >= nLength && memcmp(p, lpszText, nLength) == 0;
}

/** Moves p past the first occurrence of the text; false when there is none. */
bool skipPast(const char *&p, const char *lpEnd, const char *lpszText) {
    for (; p < lpEnd; p++) {
        if (startsWith(p, lpEnd, lpszText)) {
            p += strlen(lpszText);
            return true;
        }
    }
    return false;
}

bool isNameChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
}

/** The XML form: every element is a value; <dict> and <array> nest, and each closing tag must
 *  close the container opened last. */
bool xmlWithinBounds(const char *p, const char *lpEnd) {
    bool bOpenIsDict[kMaxDepth] = {};
    int32_t nDepth = 0, nValues = 0;
    while (skipPast(p, lpEnd, "<")) {
        if (startsWith(p, lpEnd, "!--")) {
            if (!skipPast(p, lpEnd, "-->"))
                return false;
            continue;
        }
        if (startsWith(p, lpEnd, "![CDATA[")) {
            if (!skipPast(p, lpEnd, "]]>"))
                return false;
            continue;
        }
        const bool bClosing = p < lpEnd && *p == '/';
        if (bClosing)
            p++;
        const char *lpName = p;
        while (p < lpEnd && isNameChar(*p))
            p++;
        const size_t nName = static_cast<size_t>(p - lpName);
        const bool bDict = nName == 4 && memcmp(lpName, "dict", 4) == 0;
        const bool bArray = nName == 5 && memcmp(lpName, "array", 5) == 0;
        const char *lpTagEnd = static_cast<const char *>(memchr(p, '>', static_cast<size_t>(lpEnd - p)));
        if (!lpTagEnd)
            return false;
        const bool bEmpty = lpTagEnd[-1] == '/';
        p = lpTagEnd + 1;
        if (nName == 0)
            continue; // the declaration or the document type
        if (bClosing) {
            if (bDict || bArray) {
                if (nDepth == 0 || bOpenIsDict[nDepth - 1] != bDict)
                    return false;
                nDepth--;
            }
            continue;
        }
        if (++nValues > kMaxValues)
            return false;
        if ((bDict || bArray) && !bEmpty) {
            if (nDepth == kMaxDepth)
                return false;
            bOpenIsDict[nDepth++] = bDict;
        }
    }
    return true;
}

/** The binary form: a header, objects, a table of object offsets and a 32-byte trailer. */
class BinaryList {
public:
    BinaryList(const unsigned char *lpData, size_t nSize, bool bCheckStrings)
        : _lpData(lpData), _nSize(nSize), _bCheckStrings(bCheckStrings) {}

    bool withinBounds() {
        if (_nSize < 8 + 32)
            return false;
        const unsigned char *lpTrailer = _lpData + _nSize - 32;
        _nOffsetSize = lpTrailer[6];
        _nRefSize = lpTrailer[7];
        _nObjects = readNumber(lpTrailer + 8, 8);
        const uint64_t nTop = readNumber(lpTrailer + 16, 8);
        _nTable = readNumber(lpTrailer + 24, 8);
        const uint64_t nTableEnd = _nSize - 32;
        if (_nOffsetSize < 1 || _nOffsetSize > 8 || _nRefSize < 1 || _nRefSize > 8 || _nObjects == 0 ||
            _nObjects > _nSize || nTop >= _nObjects || _nTable < 8 || _nTable > nTableEnd ||
            _nObjects * _nOffsetSize > nTableEnd - _nTable)
            return false;
        return walkFrom(nTop);
    }

private:
    struct Visit {
        uint64_t nObject;
        int32_t nDepth;
    };

    uint64_t readNumber(const unsigned char *p, uint32_t nWidth) const {
        uint64_t nValue = 0;
        for (uint32_t i = 0; i < nWidth; i++)
            nValue = (nValue << 8) | p[i];
        return nValue;
    }

    /** Where an object starts; false when its table entry points outside the objects. */
    bool offsetOf(uint64_t nObject, uint64_t &nOffset) const {
        if (nObject >= _nObjects)
            return false;
        nOffset = readNumber(_lpData + _nTable + nObject * _nOffsetSize, _nOffsetSize);
        return nOffset >= 8 && nOffset < _nTable;
    }

    /** The count of the object at nOffset (elements, entries, characters) and where its content
     *  starts; false when a long count is broken. */
    bool countOf(uint64_t nOffset, uint64_t &nStart, uint64_t &nCount) const {
        nCount = _lpData[nOffset] & 0x0F;
        nStart = nOffset + 1;
        if (nCount == 0x0F) {
            // The count follows as an integer object of 1, 2, 4 or 8 bytes.
            if (nStart >= _nTable || (_lpData[nStart] >> 4) != 0x1 || (_lpData[nStart] & 0x0F) > 3)
                return false;
            const uint32_t nWidth = 1u << (_lpData[nStart] & 0x0F);
            if (_nTable - nStart - 1 < nWidth)
                return false;
            nCount = readNumber(_lpData + nStart + 1, nWidth);
            nStart += 1 + nWidth;
        }
        return true;
    }

    /** For a dictionary, array or set at nOffset: where its references start and how many there
     *  are (keys and values of a dictionary both). False for a broken container. */
    bool containerRefs(uint64_t nOffset, uint64_t &nRefs, uint64_t &nCount) const {
        if (!countOf(nOffset, nRefs, nCount))
            return false;
        if ((_lpData[nOffset] >> 4) == 0xD)
            nCount *= 2;
        return nCount <= _nTable && nCount * _nRefSize <= _nTable - nRefs;
    }

    /** For an ASCII (1 byte a character) or UTF-16 (2 bytes) string at nOffset: true when its
     *  characters lie before the offset table and none is zero. */
    bool isPlainString(uint64_t nOffset, uint64_t nUnit) const {
        uint64_t nStart = 0, nCount = 0;
        if (!countOf(nOffset, nStart, nCount) || nCount > _nTable || nCount * nUnit > _nTable - nStart)
            return false;
        for (uint64_t i = 0; i < nCount; i++)
            if (readNumber(_lpData + nStart + i * nUnit, static_cast<uint32_t>(nUnit)) == 0)
                return false;
        return true;
    }

    bool walkFrom(uint64_t nTop) {
        std::vector<Visit> stack = {{nTop, 1}};
        std::vector<bool> stringChecked(_bCheckStrings ? _nObjects : 0);
        int32_t nValues = 1;
        while (!stack.empty()) {
            const Visit visit = stack.back();
            stack.pop_back();
            uint64_t nOffset = 0;
            if (!offsetOf(visit.nObject, nOffset))
                return false;
            const unsigned nKind = _lpData[nOffset] >> 4;
            if (_bCheckStrings && (nKind == 0x5 || nKind == 0x6) && !stringChecked[visit.nObject]) {
                // A shared string is looked into once, however often it is used.
                if (!isPlainString(nOffset, nKind == 0x5 ? 1 : 2))
                    return false;
                stringChecked[visit.nObject] = true;
            }
            if (nKind != 0xA && nKind != 0xC && nKind != 0xD)
                continue;
            if (visit.nDepth > kMaxDepth)
                return false;
            uint64_t nRefs = 0, nCount = 0;
            if (!containerRefs(nOffset, nRefs, nCount))
                return false;
            if (nCount > static_cast<uint64_t>(kMaxValues - nValues))
                return false;
            nValues += static_cast<int32_t>(nCount);
            for (uint64_t i = 0; i < nCount; i++)
                stack.push_back({readNumber(_lpData + nRefs + i * _nRefSize, _nRefSize), visit.nDepth + 1});
        }
        return true;
    }

    const unsigned char *_lpData;
    size_t _nSize;
    bool _bCheckStrings;
    uint32_t _nOffsetSize = 0;
    uint32_t _nRefSize = 0;
    uint64_t _nObjects = 0;
    uint64_t _nTable = 0;
};

} // namespace

bool KPlistShape::isWithinBounds(const char *lpData, size_t nSize) {
    if (!lpData)
        return false;
    const char *p = lpData, *lpEnd = lpData + nSize;
    if (startsWith(p, lpEnd, "bplist00"))
        return BinaryList(reinterpret_cast<const unsigned char *>(lpData), nSize, false).withinBounds();
    if (startsWith(p, lpEnd, "\xEF\xBB\xBF"))
        p += 3;
    while (p < lpEnd && (*p == ' ' || *p == '\t' || *p == '\r' || *p == '\n'))
        p++;
    return p < lpEnd && *p == '<' && xmlWithinBounds(p, lpEnd);
}

bool KPlistShape::isBinaryWithPlainStrings(const char *lpData, size_t nSize) {
    const char *lpEnd = lpData ? lpData + nSize : lpData;
    return lpData && startsWith(lpData, lpEnd, "bplist00") &&
           BinaryList(reinterpret_cast<const unsigned char *>(lpData), nSize, true).withinBounds();
}
