#pragma once
// What KSysiPhone's game-service calls need of a game service: a local player who signs in,
// leaderboards by category, achievements by identifier with a percent complete, and their
// description texts. This platform has no system game service: the program's is the local
// one (KGameServiceLocal::getDefault, installed by KSysiPhone at start-up); an online service
// or a test's fake takes its place through KSysiPhone::setGameService.

#include "KObjectBase.h"

#include <cstdint>
#include <string>
#include <vector>

struct KGameServiceAchievement {
    std::string szIdentifier;
    double fPercentComplete = 0.0;
};

struct KGameServiceDescription {
    std::string szIdentifier;
    std::string szTitle;
    std::string szUnachievedDescription;
    std::string szAchievedDescription;
};

class KGameServiceBackend : public KObjectBase {
public:
    /** Signs the local player in; true when the player is signed in afterwards. */
    virtual bool authenticate() = 0;
    virtual bool isAuthenticated() = 0;
    virtual void reportScore(const char *lpszCategory, int64_t nScore) = 0;
    virtual void reportAchievement(const char *lpszIdentifier, double fPercentComplete) = 0;
    /** Fills the list; false when the download failed. */
    virtual bool loadAchievements(std::vector<KGameServiceAchievement> &achievements) = 0;
    virtual bool loadDescriptions(std::vector<KGameServiceDescription> &descriptions) = 0;
    /** The player's best score of a category (0 when none was reported); false when the service
     *  cannot tell, as one that keeps no scores to read. */
    virtual bool loadBestScore(const char *, int64_t &) { return false; }
    /** Presents a view over the game; an empty category shows the default leaderboard. */
    virtual void showLeaderboard(const char *lpszCategory, bool bAllTime) = 0;
    virtual void showAchievements() = 0;
};
