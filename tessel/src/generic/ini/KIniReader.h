#pragma once
// Answers "the value of key K in section S" for one ini file read whole through KResource, so an
// ini file may lie in a mounted archive or in the folder tree. The format: "[section]" headers,
// "key=value" lines, no comments, quotes or trimming; names compare with case.

#include "KObjectBase.h"

#include <cstdint>

class KIniReader : public KObjectBase {
public:
    KIniReader() = default;
    ~KIniReader() override;
    KIniReader(const KIniReader &) = delete;
    KIniReader &operator=(const KIniReader &) = delete;

    /** Forgets what was loaded, then loads and indexes the file; false (and an empty reader)
     *  when it is missing, empty or unreadable. */
    bool setIni(const char *lpszFileName);
    /** Copies the key's value, cut to nBufferSize - 1 characters. false when the key is missing;
     *  the buffer then holds the empty text (when nBufferSize is at least 1). */
    bool getString(const char *lpszSection, const char *lpszKey, char *lpszBuffer, uint32_t nBufferSize);
    /** The key's value read like atol (saturated to 32 bits), or the default when it is missing. */
    int32_t getValue(const char *lpszSection, const char *lpszKey, int32_t nDefault);
    void freeIni();

private:
    /** Indexes the section headers; the file name only names the file in log lines. */
    void parse(const char *lpszFileName);
    /** The body of the last section of that name, or null. */
    const char *findSection(const char *lpszSection) const;

    char *_lpszText = nullptr;
    /** The key pattern ("key=") during a search. */
    char _szScratch[256] = {};
    int32_t _nSections = 0;
    char **_lpSectionName = nullptr;
    char **_lpSectionBody = nullptr;
};
