// The table store, its loaders and lookups. Lookups copy the text out under the lock, so a
// release on another thread never frees what a caller holds.

#include "vrxStrings.h"

#include "vrxDevice.h"
#include "vrxFile.h"
#include "vrxJson.h"
#include "ZipLoaderVM.h"

#include "KQRN.h"

#include <sys/stat.h>

#include <mutex>
#include <unordered_map>

namespace {

std::mutex g_lock;
/** Table name → table (entry → language → text). */
std::unordered_map<std::string, vrxValue> g_tables;

bool isRegularFile(const std::string &szPath) {
    struct stat info = {};
    return stat(szPath.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

/** stringFromKeyForLanguage with the lock held. */
std::optional<std::string> lookUp(const std::string &szKey, const std::string &szLanguage) {
    const size_t nSlash = szKey.find('/');
    if (nSlash == std::string::npos || szKey.find('/', nSlash + 1) != std::string::npos)
        return std::nullopt;
    auto table = g_tables.find(szKey.substr(0, nSlash));
    const vrxValue *lpEntry = table == g_tables.end() ? nullptr : vrxValues::member(table->second, szKey.substr(nSlash + 1));
    if (!lpEntry)
        return vrxStrings::missingText(szKey);
    const vrxValue *lpText = vrxValues::member(*lpEntry, szLanguage);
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
    return szLast.substr(0, szLast.find('.'));
}

bool vrxStrings::loadStringFile(const std::string &szNameOrPath) {
    const std::string szResource = vrxDevice::bundlePath(szNameOrPath);
    const std::string &szPath = isRegularFile(szResource) ? szResource : szNameOrPath;
    std::string szText, szWhy;
    if (vrxFile::readWhole(szPath, kMaxFileSize, szText, szWhy) != vrxFile::vrxRead::kRead) {
        KQRN::logMessage("vrxlib: string file '%s' cannot be read: %s", szNameOrPath.c_str(), szWhy.c_str());
        return false;
    }
    return loadStringFileFromString(szPath, szText);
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
    if (!vrxJson::parse(szText, table, &szWhy, kMaxFileSize) || !table.is_object()) {
        KQRN::logMessage("vrxlib: string file '%s' refused: %s", szFileName.c_str(),
                         szWhy.empty() ? "no JSON object" : szWhy.c_str());
        return false;
    }
    const std::string szTable = tableName(szFileName);
    std::lock_guard<std::mutex> guard(g_lock);
    g_tables.try_emplace(szTable, std::move(table)); // the first load of a name stays
    return true;
}

std::optional<std::string> vrxStrings::stringFromKeyForLanguage(const std::string &szKey, const std::string &szLanguage) {
    std::lock_guard<std::mutex> guard(g_lock);
    return lookUp(szKey, szLanguage);
}

std::string vrxStrings::stringFromKey(const std::string &szKey) {
    const std::string szPreferred = vrxDevice::preferredLanguages().front();
    std::lock_guard<std::mutex> guard(g_lock);
    for (const std::string &szLanguage : {szPreferred, std::string("en")})
        if (std::optional<std::string> szText = lookUp(szKey, szLanguage))
            return *szText;
    return missingText(szKey);
}

void vrxStrings::releaseStringFile(const std::string &szTableName) {
    std::lock_guard<std::mutex> guard(g_lock);
    g_tables.erase(szTableName);
}

void vrxStrings::releaseStringFiles() {
    std::lock_guard<std::mutex> guard(g_lock);
    g_tables.clear();
}

std::string vrxStrings::stringWithString(const std::string &szText, const vrxValue &replacements) {
    if (!replacements.is_object())
        return szText;
    std::string szResult = szText;
    for (const auto &[szKey, value] : replacements.items()) {
        const std::string szPattern = "[" + szKey + "]";
        const std::string szValue = value.is_string() ? value.get<std::string>() : vrxJson::toText(value);
        for (size_t nAt = szResult.find(szPattern); nAt != std::string::npos;
             nAt = szResult.find(szPattern, nAt + szValue.size())) {
            szResult.replace(nAt, szPattern.size(), szValue);
        }
    }
    return szResult;
}

std::string vrxStrings::stringFromVrxString(const std::string &szKey, const vrxValue &replacements) {
    return stringWithString(stringFromKey(szKey), replacements);
}
