#pragma once
// The library's localized texts: named string tables loaded from ".vrxstrings" files (JSON: an
// object of entries, each an object of texts by language code) out of the bundle, a path, a
// resource zip or a text, and looked up by "table/entry" in the user's preferred language with
// English as the fallback. Every visible text of the library's views and the rating prompt's
// thresholds come from these tables. Class operations only.
//
// A table's name is its file's name up to the first "." ("vrxrating.vrxstrings" is "vrxrating");
// the first table loaded under a name stays until it is released, and later loads of that name
// are ignored. A lookup that finds nothing gives "<string 'KEY' not found>", which then shows.
//
// A table that several screens share (the dashboard's, which a screen presented in the same pass
// as the last one left needs while the last one is still being let go) is held by its users:
// each use loads it or finds it loaded and counts one user, and the table goes when its last user
// ends its use.
//
// Loads, releases and lookups take one lock, from any thread: the rating prompt looks texts up
// on its worker threads while the main thread loads and releases tables.

#include "vrxValue.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class ZipLoaderVM;

class vrxStrings {
public:
    /** The largest string file read. */
    static constexpr size_t kMaxFileSize = 1u << 20;

    /** Loads the bundle's resource of exactly that name, else the file at that path, under the
     *  name of its last path component. False when it cannot be read or does not parse. */
    static bool loadStringFile(const std::string &szNameOrPath);
    /** Loads the zip's entry of that name (its device variant). False when the zip has none or
     *  it does not parse. */
    static bool loadStringFileFromZip(const std::string &szName, const ZipLoaderVM &zip);
    /** Loads the JSON text as the table of the file name. False, with a log line and nothing
     *  changed, when it is no JSON object; true otherwise, also when a table of that name was
     *  already loaded (which stays). */
    static bool loadStringFileFromString(const std::string &szFileName, std::string_view szText);

    /** The entry's text in that language. Nothing when the key is not "table/entry" (exactly one
     *  "/") or the entry has no text in the language; the missing text when there is no such
     *  table or entry. A number is given as its JSON text. */
    static std::optional<std::string> stringFromKeyForLanguage(const std::string &szKey, const std::string &szLanguage);
    /** The entry's text in the preferred language, else in "en", else the missing text. */
    static std::string stringFromKey(const std::string &szKey);

    /** loadStringFileFromZip for one more user of the table: true, and the user counted, when the
     *  table is loaded afterwards (by this load or an earlier one). */
    static bool useStringFileFromZip(const std::string &szName, const ZipLoaderVM &zip);
    /** One user is done with the table: it is dropped when that was its last user. */
    static void endStringFileUse(const std::string &szTableName);
    /** How many users hold the table (tests). */
    static int32_t stringFileUsers(const std::string &szTableName);

    /** Drops the table of that name, when it is loaded, whoever uses it. */
    static void releaseStringFile(const std::string &szTableName);
    /** Drops every table. */
    static void releaseStringFiles();

    /** The text with every "[key]" of the object's keys replaced by the key's value (a string as
     *  it is, another value as its JSON text), key by key in the object's order; brackets around
     *  any other word stay. Anything but an object leaves the text as it is. */
    static std::string stringWithString(const std::string &szText, const vrxValue &replacements);
    /** stringFromKey, then stringWithString with the replacements. */
    static std::string stringFromVrxString(const std::string &szKey, const vrxValue &replacements = vrxValue());

    /** "<string 'KEY' not found>". */
    static std::string missingText(const std::string &szKey);
    /** A file name's table name: its last path component up to its first ".". */
    static std::string tableName(const std::string &szFileName);
};
