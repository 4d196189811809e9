// The test packages: the rules text and the zip of each kind.

#include "VrxTestPackages.h"

#include "VrxTestPictures.h"
#include "VrxZipBuilder.h"

namespace vrxtest {

namespace {

// Builds a one-ad package in memory, with each fault changing either the text of the rules or the
// entries of the zip. rulesText leaves the writing of numbers and picture names to two callbacks,
// so the sound and the spoiled rules share one layout. The entry names and the method number
// written here reappear in faultReason's messages, so a change to one needs the other changed too.
constexpr uint16_t kDeflated = 8;

/** "rules.json" of the one ad, each number written by number(), each picture name by name(). */
template <typename Number, typename Name>
std::string rulesText(int nDisplayLength, Number number, Name name) {
    return "{\"rules\": {\"0\": {\"display_length\": " + number(nDisplayLength) + ", \"time_between_ads\": " +
           number(10) + ", \"transition_time\": " + number(0) +
           ", \"ads\": {\"moth\": {\"identifier\": \"com.example.moth\", \"type\": \"vrx\", \"weight\": " + number(1) +
           ", \"appstore_url\": \"https://store.example.org/moth\", \"images\": {\"en\": {\"landscape\": " +
           name("moth_l.png") + ", \"portrait\": " + name("moth_p.png") + "}}}}}}}";
}

// Nothing is escaped, so the text must hold no quotation mark or backslash.
std::string quoted(const std::string &szText) { return "\"" + szText + "\""; }

} // namespace

std::string adPackage(PackageFault fault, int nDisplayLength) {
    const auto plain = [](int n) { return std::to_string(n); };
    std::string szRules = rulesText(nDisplayLength, plain, quoted);
    // The keys and the fixed texts stay, and the zip itself is well formed: only the values from
    // the callbacks become null.
    if (fault == PackageFault::NULL_MEMBERS)
        szRules = rulesText(nDisplayLength, [](int) { return std::string("null"); },
                            [](const std::string &) { return std::string("null"); });
    // A display length of 20 is written as "20" in quotation marks; the picture names stay as in
    // the sound package.
    if (fault == PackageFault::NUMBERS_AS_STRINGS)
        szRules = rulesText(nDisplayLength, [](int n) { return quoted(std::to_string(n)); }, quoted);

    const std::string szLandscape = pngBytes(96, 12, 0x3050a0ffu);
    ZipBuilder zip;
    zip.add("rules.json", szRules);
    zip.add("moth_l.png", szLandscape, fault == PackageFault::COMPRESSED_PICTURE ? kDeflated : 0);
    zip.add("moth_p.png", pngBytes(32, 12, 0x3050a0ffu));
    // The same size in another colour, so the pixels show which of the two entries was read.
    if (fault == PackageFault::NAMED_TWICE)
        zip.add("moth_l.png", pngBytes(96, 12, 0xa05030ffu));
    // Both are added after the complete package, whose own entries stay intact.
    if (fault == PackageFault::DOT_DOT_ENTRIES)
        zip.add("..", szLandscape).add("../moth_l.png", szLandscape);
    return zip.build();
}

const char *faultName(PackageFault fault) {
    switch (fault) {
    case PackageFault::NONE:
        return "none";
    case PackageFault::DOT_DOT_ENTRIES:
        return "entries named \"..\"";
    case PackageFault::NAMED_TWICE:
        return "an entry named twice";
    case PackageFault::NULL_MEMBERS:
        return "rules with nulls";
    case PackageFault::NUMBERS_AS_STRINGS:
        return "rules with numbers as strings";
    case PackageFault::COMPRESSED_PICTURE:
        return "a picture compressed, not stored";
    }
    // Reached only by a value outside the enum, as each enumerator returns above.
    return "?";
}

const char *faultReason(PackageFault fault) {
    switch (fault) {
    case PackageFault::NONE:
        return "";
    case PackageFault::DOT_DOT_ENTRIES:
        return "its zip is not of the library's shape: entry '..' is no file name; left out";
    case PackageFault::NAMED_TWICE:
        return "its zip is not of the library's shape: entry 'moth_l.png' is named twice; the later one is read";
    // Both faults spoil the rules and not the zip, so they share one reason.
    case PackageFault::NULL_MEMBERS:
    case PackageFault::NUMBERS_AS_STRINGS:
        return "its rules list no ad with a landscape picture to show";
    case PackageFault::COMPRESSED_PICTURE:
        return "its zip is not of the library's shape: entry 'moth_l.png' is compressed (method 8), not stored; "
               "left out";
    }
    return "";
}

} // namespace vrxtest
