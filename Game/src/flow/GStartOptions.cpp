// The options record at start and the language chosen from the device's languages.

#include "GStartup.h"

#include "GGame.h"
#include "GOptions.h"
#include "GOptionsFile.h"

#include <cstdio>
#include <cstring>

namespace {

// Fills the options record before the window exists: defaults first, then the stored options file
// over them, then a language picked from the device's ordered codes. The window's depth and mode
// are derived from the finished record.
struct LanguageCode {
    const char *lpszCode;
    const char *lpszLanguage;
};

// Codes compare exactly, case and region included.
const LanguageCode kLanguages[] = {
    {"en", "english"}, {"en-GB", "english"}, {"fr", "french"},  {"de", "german"}, {"it", "italian"},
    {"ja", "japanese"}, {"es", "spanish"},   {"sv", "swedish"}, {"nl", "dutch"},
};

constexpr const char *kDefaultLanguage = "english";

} // namespace

namespace GStartup {

void readOptions(GOptions &options) {
    options = GOptions();
    memset(options.szLanguage, 0, sizeof(options.szLanguage));
    snprintf(options.szLanguage, sizeof(options.szLanguage), "%s", kDefaultLanguage);
    // Without a state path no file is read and the defaults above stand.
    if (GGame::_szGameStatePath[0])
        GOptionsFile::read(options, GGame::getPath(GOptionsFile::kFileName, G_PATH_STATE));
}

// The device's order decides, not the table's: "pt", "fr", "en" gives french. The list ends at a
// null entry; a null or empty list gives english.
const char *languageFor(const char *const *lpCodes) {
    for (int32_t i = 0; lpCodes && lpCodes[i]; i++) {
        for (const LanguageCode &known : kLanguages) {
            if (strcmp(lpCodes[i], known.lpszCode) == 0)
                return known.lpszLanguage;
        }
    }
    return kDefaultLanguage;
}

// Overwrites whatever language readOptions left, so it must run after it.
void chooseLanguage(GOptions &options, const char *const *lpCodes) {
    snprintf(options.szLanguage, sizeof(options.szLanguage), "%s", languageFor(lpCodes));
}

// A windowed game gets -1 even when nDepth is 32.
int32_t windowDepth(const GOptions &options) { return options.bFullscreen && options.nDepth == 32 ? 32 : -1; }

bool isWindowed(const GOptions &options) { return !options.bFullscreen; }

} // namespace GStartup
