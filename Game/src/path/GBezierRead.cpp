// Loading a track from its path file in the configuration folder.

#include "GBezier.h"

#include "GGame.h"
#include "GPathFile.h"
#include "KDebug.h"
#include "KResource.h"

#include <string>

void GBezier::read(const char *lpszFileName) {
    const char *lpszName = lpszFileName ? lpszFileName : "";
    _fOffsetX = _fOffsetY = _fMirrorX = 0;

    std::string szText;
    bool bOpened = false;
    int32_t nSize = 0;
    {
        KResource file;
        if (file.open(GGame::getPath(lpszName, G_PATH_CONFIG), K_RES_READ) == K_RES_OK) {
            bOpened = file.seek(K_RES_END, 0) == K_RES_OK && file.tell(nSize) == K_RES_OK && nSize > 0 &&
                      file.seek(K_RES_BEGIN, 0) == K_RES_OK;
            if (bOpened && static_cast<uint32_t>(nSize) <= GPathFile::kMaxFileSize) {
                szText.resize(static_cast<size_t>(nSize));
                bOpened = file.read(szText.data(), static_cast<uint32_t>(nSize)) == K_RES_OK;
            }
            file.close();
        }
    }
    if (!bOpened)
        KDebug::abort(G_MSG_ERR_FILE, lpszName);
    if (static_cast<uint32_t>(nSize) > GPathFile::kMaxFileSize)
        KDebug::abort(G_MSG_ERR_CONTENTS, lpszName);
    // The text ends at its first zero byte, as a zero-terminated buffer would.
    GPathFile::parse(szText.c_str(), lpszName, *this);
}
