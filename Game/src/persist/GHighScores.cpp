// Entering a finished game's score into a high-score table.

#include "GGame.h"

#include "KSysDebug.h"

#include <cstring>

bool GGame::tryNewScore(GHighScore *lpTable, uint32_t nScore) {
    // Without a valid active player there is no name to enter: the table stays as it is.
    KAssert(_nActivePlayer >= 0 && _nActivePlayer < kPlayerCount);
    if (!lpTable || _nActivePlayer < 0 || _nActivePlayer >= kPlayerCount)
        return false;
    int32_t nIndex = 0;
    // A new score goes below the entries that equal it.
    while (nIndex < kHighScoreEntries && lpTable[nIndex].nScore >= nScore)
        nIndex++;
    if (nIndex == kHighScoreEntries)
        return false;
    memmove(&lpTable[nIndex + 1], &lpTable[nIndex], sizeof(GHighScore) * (kHighScoreEntries - 1 - nIndex));
    memcpy(lpTable[nIndex].szName, _player[_nActivePlayer].szName, sizeof(lpTable[nIndex].szName));
    lpTable[nIndex].nScore = nScore;
    return nIndex <= 7;
}
