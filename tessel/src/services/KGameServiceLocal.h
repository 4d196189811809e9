#pragma once
// A game service that lives on this machine, for tests and for trying the game's game-service
// paths without a network: a scripted sign-in, best scores and achievement progress kept in
// "gameservice.txt" in a given folder, and achievement descriptions read from a text file
// (one per line: identifier, title, unachieved text, achieved text, separated by tabs). The
// views only write a log line.

#include "KGameServiceBackend.h"

#include <map>
#include <mutex>
#include <string>

class KGameServiceLocal : public KGameServiceBackend {
public:
    /** lpszDescriptionsFile may be null: the descriptions download then gives an empty list. */
    KGameServiceLocal(const char *lpszFolder, const char *lpszDescriptionsFile);

    /** What the next sign-in answers (true at start). */
    void setSignInResult(bool bSignedIn);
    /** The best score of a category, 0 when none was reported. */
    int64_t getBestScore(const char *lpszCategory);

    bool authenticate() override;
    bool isAuthenticated() override;
    void reportScore(const char *lpszCategory, int64_t nScore) override;
    void reportAchievement(const char *lpszIdentifier, double fPercentComplete) override;
    bool loadAchievements(std::vector<KGameServiceAchievement> &achievements) override;
    bool loadDescriptions(std::vector<KGameServiceDescription> &descriptions) override;
    void showLeaderboard(const char *lpszCategory, bool bAllTime) override;
    void showAchievements() override;

private:
    void loadRecord();
    bool saveRecord();

    std::mutex _mutex;
    std::string _szRecordPath;
    std::string _szDescriptionsPath;
    bool _bSignInResult = true;
    bool _bSignedIn = false;
    std::map<std::string, int64_t> _scores;
    std::map<std::string, double> _achievements;
};
