// The table store, its loaders and lookups. Lookups copy the text out under the lock, so a
// release on another thread never frees what a caller holds.

#include "vrxStrings.h"

#include "vrxDevice.h"
#include "vrxJson.h"
#include "ZipLoaderVM.h"

#include "KQRN.h"

#include <mutex>
#include <unordered_map>

namespace {

// Keeps parsed string tables by name and answers "table/entry" keys from them. The loaders parse
// first and then pass the result to addTable, which stores it; lookups go through lookUp, whose
// caller must hold this lock. The user counts sit in a second map beside the tables, under the
// same lock. The mutex is not recursive, so code that holds it must not call a method that takes
// it again.
std::mutex g_lock;
/** Table name → table (entry → language → text). */
std::unordered_map<std::string, vrxValue> g_tables;
/** Table name → its users counted (useStringFileFromZip); a table without an entry has none. */
std::unordered_map<std::string, int32_t> g_users;

/** Keeps a parsed file's table under its table name unless a table of that name is loaded;
 *  false, with a log line, when the file gave no table. */
bool addTable(const std::string &szFileName, bool bParsed, vrxValue &table, const std::string &szWhy) {
    if (!bParsed) {
        KQRN::logMessage("vrxlib: string file '%s' refused: %s", szFileName.c_str(), szWhy.c_str());
        return false;
    }
    const std::string szTable = vrxStrings::tableName(szFileName);
    std::lock_guard<std::mutex> guard(g_lock);
    // When the name is taken, try_emplace changes nothing, and the caller still gets true because
    // a table is there.
    g_tables.try_emplace(szTable, std::move(table)); // the first load of a name stays
    return true;
}

/** stringFromKeyForLanguage with the lock held. */
std::optional<std::string> lookUp(const std::string &szKey, const std::string &szLanguage) {
    // Exactly one slash is accepted: "vrxrating/title" goes on, while "title" and "a/b/c" give
    // nothing.
    const size_t nSlash = szKey.find('/');
    if (nSlash == std::string::npos || szKey.find('/', nSlash + 1) != std::string::npos)
        return std::nullopt;
    auto table = g_tables.find(szKey.substr(0, nSlash));
    const vrxValue *lpEntry = table == g_tables.end() ? nullptr : vrxValues::member(table->second, szKey.substr(nSlash + 1));
    // This is a text, not nothing, so stringFromKey stops here without trying "en"; an entry that
    // does not exist has no text in any language.
    if (!lpEntry)
        return vrxStrings::missingText(szKey);
    const vrxValue *lpText = vrxValues::member(*lpEntry, szLanguage);
    // Nothing is returned here so that stringFromKey can go on to "en".
    if (!lpText)
        return std::nullopt;
    if (lpText->is_string())
        return lpText->get<std::string>();
    if (lpText->is_number())
        return vrxJson::toText(*lpText); // a threshold, read by its caller as a number
    return std::nullopt;
}

} // namespace

std::string vrxStrings::missingText(const std::string &szKey) {
    return "<string '" + szKey + "' not found>";
}

std::string vrxStrings::tableName(const std::string &szFileName) {
    const size_t nSlash = szFileName.rfind('/');
    const std::string szLast = nSlash == std::string::npos ? szFileName : szFileName.substr(nSlash + 1);
    // Cuts at the first dot, so "texts/vrxrating.v2.vrxstrings" gives "vrxrating". Without a dot
    // find returns npos and the whole last component is kept.
    return szLast.substr(0, szLast.find('.'));
}

bool vrxStrings::loadStringFile(const std::string &szNameOrPath) {
    const std::string szPath = vrxDevice::resourceOrPath(szNameOrPath);
    vrxValue table;
    std::string szWhy;
    // Reading and parsing happen before addTable takes the lock, so a large file does not hold up
    // lookups on other threads.
    const bool bParsed = vrxJson::parseObjectFile(szPath, table, &szWhy, kMaxFileSize);
    return addTable(szPath, bParsed, table, szWhy);
}

bool vrxStrings::loadStringFileFromZip(const std::string &szName, const ZipLoaderVM &zip) {
    const std::optional<std::string> szText = zip.fileAsText(szName);
    if (!szText) {
        KQRN::logMessage("vrxlib: string file '%s' is not in its zip", szName.c_str());
        return false;
    }
    return loadStringFileFromString(szName, *szText);
}

bool vrxStrings::loadStringFileFromString(const std::string &szFileName, std::string_view szText) {
    vrxValue table;
    std::string szWhy;
    const bool bParsed = vrxJson::parseObject(szText, table, &szWhy, kMaxFileSize);
    return addTable(szFileName, bParsed, table, szWhy);
}

std::optional<std::string> vrxStrings::stringFromKeyForLanguage(const std::string &szKey, const std::string &szLanguage) {
    std::lock_guard<std::mutex> guard(g_lock);
    return lookUp(szKey, szLanguage);
}

std::string vrxStrings::stringFromKey(const std::string &szKey) {
    // front needs at least one language in the list.
    const std::string szPreferred = vrxDevice::preferredLanguages().front();
    std::lock_guard<std::mutex> guard(g_lock);
    // One lock covers both passes, so the table cannot be released between them. With "de"
    // preferred and only an "en" text, the first pass gives nothing and the second finds the text.
    for (const std::string &szLanguage : {szPreferred, std::string("en")})
        if (std::optional<std::string> szText = lookUp(szKey, szLanguage))
            return *szText;
    return missingText(szKey);
}

bool vrxStrings::useStringFileFromZip(const std::string &szName, const ZipLoaderVM &zip) {
    // The result is ignored on purpose: even when this load fails, a table loaded earlier under
    // the name can serve.
    loadStringFileFromZip(szName, zip);
    const std::string szTable = tableName(szName);
    std::lock_guard<std::mutex> guard(g_lock);
    // The lock was free between the load and this point, so the table is looked for again before a
    // user is counted.
    if (!g_tables.count(szTable))
        return false;
    // A name without a count starts at 0, so the first use makes it 1.
    g_users[szTable]++;
    return true;
}

void vrxStrings::endStringFileUse(const std::string &szTableName) {
    std::lock_guard<std::mutex> guard(g_lock);
    auto it = g_users.find(szTableName);
    // With two users the first end leaves 1 and returns; the second reaches 0 and drops count and
    // table. A table that was loaded but never counted as used is left alone.
    if (it == g_users.end() || --it->second > 0)
        return;
    g_users.erase(it);
    g_tables.erase(szTableName);
}

int32_t vrxStrings::stringFileUsers(const std::string &szTableName) {
    std::lock_guard<std::mutex> guard(g_lock);
    auto it = g_users.find(szTableName);
    return it == g_users.end() ? 0 : it->second;
}

void vrxStrings::releaseStringFile(const std::string &szTableName) {
    std::lock_guard<std::mutex> guard(g_lock);
    g_tables.erase(szTableName);
    // The count goes with the table, so that users of a later load are counted from 0 again.
    g_users.erase(szTableName);
}

void vrxStrings::releaseStringFiles() {
    std::lock_guard<std::mutex> guard(g_lock);
    g_tables.clear();
    g_users.clear();
}

std::string vrxStrings::stringWithString(const std::string &szText, const vrxValue &replacements) {
    if (!replacements.is_object())
        return szText;
    std::string szResult = szText;
    // Each key works on the result of the keys before it, so an inserted value can itself be
    // filled: with "a" as "[b]" and then "b" as "x", "[a]" ends as "x".
    for (const auto &[szKey, value] : replacements.items()) {
        const std::string szPattern = "[" + szKey + "]";
        const std::string szValue = value.is_string() ? value.get<std::string>() : vrxJson::toText(value);
        // The search resumes behind the inserted value, so a value that contains its own pattern,
        // such as "[a]!" for "a", does not loop forever.
        for (size_t nAt = szResult.find(szPattern); nAt != std::string::npos;
             nAt = szResult.find(szPattern, nAt + szValue.size())) {
            szResult.replace(nAt, szPattern.size(), szValue);
        }
    }
    return szResult;
}

std::string vrxStrings::stringFromVrxString(const std::string &szKey, const vrxValue &replacements) {
    // A key that is not found still passes through the replacements, as its missing text.
    return stringWithString(stringFromKey(szKey), replacements);
}
