#pragma once
// The game service of this platform: a local player who is signed in on this machine, whose
// best scores and achievement progress are kept in "gameservice.txt" in a folder (the user
// state folder for the program) through the crash-safe writer, and achievement descriptions
// read from a text file (one per line: identifier, title, unachieved text, achieved text,
// separated by tabs), or from its translation "<language>.lproj/<name>" beside it for the first
// of the device's languages that has one before English. The views only write a log line. KSysiPhone installs getDefault() at
// start-up; an online service can take its place through KGameServiceBackend, and tests make
// their own instances over a folder of their own.

#include "KGameServiceBackend.h"
#include "KGameServiceRecord.h"

#include <mutex>
#include <string>

class KGameServiceLocal : public KGameServiceBackend {
public:
    /** The user state folder below KMiscTools::getPreferencesFolder, as the game makes it. */
    static constexpr const char *kStatePublisher = "Quillmoor Games";
    static constexpr const char *kStateGame = "Orvalune HD";
    static constexpr const char *kRecordName = "gameservice.txt";
    /** Where the program's descriptions are read from, in the bundle folder. */
    static constexpr const char *kDescriptionsName = "achievements.txt";

    /** lpszFolder null: the user state folder, found (and made when missing) at each sign-in.
     *  lpszDescriptionsFile: a relative path is in the bundle folder; null: none, the
     *  descriptions download then gives an empty list. */
    KGameServiceLocal(const char *lpszFolder, const char *lpszDescriptionsFile);

    /** The program's service: the user state folder and the bundle's "achievements.txt". */
    static KGameServiceLocal &getDefault();

    /** What the next sign-in answers (true at start). */
    void setSignInResult(bool bSignedIn);
    /** The best score of a category, 0 when none was reported. */
    int64_t getBestScore(const char *lpszCategory);

    /** Reads the player's record from the folder; a damaged record is set aside
     *  ("gameservice.txt.bad") and the player starts empty. False when no folder can be had. */
    bool authenticate() override;
    bool isAuthenticated() override;
    void reportScore(const char *lpszCategory, int64_t nScore) override;
    void reportAchievement(const char *lpszIdentifier, double fPercentComplete) override;
    bool loadAchievements(std::vector<KGameServiceAchievement> &achievements) override;
    bool loadDescriptions(std::vector<KGameServiceDescription> &descriptions) override;
    bool loadBestScore(const char *lpszCategory, int64_t &nScore) override;
    void showLeaderboard(const char *lpszCategory, bool bAllTime) override;
    void showAchievements() override;

private:
    /** The record's folder; for the default, the user state folder (made when bMake). Empty
     *  when there is none. */
    std::string folderLocked(bool bMake);
    void loadLocked(const std::string &szFolder);
    void ensureLoadedLocked();
    bool saveLocked();

    std::mutex _mutex;
    const std::string _szFolder; // empty: the user state folder
    const std::string _szDescriptionsPath;
    bool _bSignInResult = true;
    bool _bSignedIn = false;
    bool _bLoaded = false;
    std::string _szLoadedFolder;
    KGameServiceRecord _record;
};
