#pragma once
// Ad packages made byte by byte for the tests of the package, its updater and the soak: a small
// package that serves (one picture ad, "moth", with its pictures), and the same package spoiled
// in each of the ways a hostile server has sent, each of which must leave the working package
// in place: entries named "..", an entry named twice, rules whose members are null or whose
// numbers are written as strings, and a picture stored compressed.

#include <string>

namespace vrxtest {

enum class PackageFault {
    NONE,
    /** An entry named ".." and one under "../", beside the package's own. */
    DOT_DOT_ENTRIES,
    /** The landscape picture's name given to a second entry (another picture). */
    NAMED_TWICE,
    /** Every number and the picture names of the rules null. */
    NULL_MEMBERS,
    /** Every number of the rules written as a string ("20", "1"). */
    NUMBERS_AS_STRINGS,
    /** The landscape picture stored with the deflate method: the reader leaves it out. */
    COMPRESSED_PICTURE,
};

/** Every fault, in the order above (NONE aside). */
inline constexpr PackageFault kPackageFaults[] = {PackageFault::DOT_DOT_ENTRIES, PackageFault::NAMED_TWICE,
                                                  PackageFault::NULL_MEMBERS, PackageFault::NUMBERS_AS_STRINGS,
                                                  PackageFault::COMPRESSED_PICTURE};

/** The package's zip, spoiled by the fault; nDisplayLength tells packages apart. */
std::string adPackage(PackageFault fault = PackageFault::NONE, int nDisplayLength = 20);

/** The fault's name, for failure messages. */
const char *faultName(PackageFault fault);
/** What the refusal's log line says of a package of that fault. */
const char *faultReason(PackageFault fault);

} // namespace vrxtest
