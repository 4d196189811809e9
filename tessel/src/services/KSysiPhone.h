#pragma once
// The engine's system services: the game service (sign-in, scores, achievements and their
// downloads, the two views), the player's own music (song picker and music player), the mail
// composer, web pages, whether a system view is shown, the accelerometer and the device's
// preferred languages. Static operations only. Web pages and mails go to the desktop's browser
// and mail program (KDesktopServices); the player's own music is the user's music folder.
// Where this platform has no such service the call answers "unavailable" (a log line and a
// neutral result) and the game takes its own fallback.

#include "KObjectBase.h"

#include <cstdint>

class KGameServiceBackend;
class KSongPickerView;
class KSongPlayerBackend;

/** One downloaded achievement description; four zero-terminated UTF-8 texts. */
struct KSysiPhoneAchievementDescr {
    char szIdentifier[256];
    char szTitle[256];
    char szUnachievedDescription[256];
    char szAchievedDescription[256];
};

class KSysiPhone : public KObjectBase {
public:
    KSysiPhone();
    ~KSysiPhone() override;

    // Game service. Answers come later as K_EVENT_GAME_CENTER on the main thread.
    static bool isGameCenterAvailable();
    static void gameCenterAuthenticatePlayer();
    static void gameCenterAuthenticated();
    static void gameCenterAuthFailure(const char *lpszError);
    static void gameCenterUploadScore(const char *lpszCategory, int64_t nScore);
    static void gameCenterUploadAchievement(const char *lpszIdentifier, double fPercentComplete);
    static void gameCenterDownloadAchievements();
    static void gameCenterDownloadAchievementsDescr();
    /** Entries of the last download; valid until the next download of the same kind. */
    static const char *gameCenterGetDownloadedAchievementId(int32_t nIndex);
    static double gameCenterGetDownloadedAchievementCompletion(int32_t nIndex);
    /** A per-thread record, overwritten by the same thread's next call; null out of range. */
    static KSysiPhoneAchievementDescr *gameCenterGetDownloadedAchievementsDescr(int32_t nIndex);
    /** The signed-in player's best score of a category as the installed service tells it; 0
     *  when signed out, when none was reported or when the service cannot tell. */
    static int64_t gameCenterGetBestScore(const char *lpszCategory);
    static void gameCenterShowLeaderboard(const char *lpszCategory, bool bAllTime);
    static void gameCenterShowAchievements();
    static void gameCenterLeaderboardDismissed();
    static void gameCenterAchievementsDismissed();
    /** Installs the game service behind these calls (not owned). At start-up it is the local
     *  service (KGameServiceLocal::getDefault); null: none, every call is then unavailable. */
    static void setGameService(KGameServiceBackend *lpBackend);

    // The player's own music: on the desktop, the songs of the user's music folder
    // (KMusicFolder) chosen in the installed picker and played by the installed player
    // (KSongPlayerBackend.h). Each change of the playing song or of its state is reported as a
    // K_EVENT_MUSIC_PLAYER event on the main thread.
    /** Installs the song player (not owned); null: none, the song picker is then unavailable. */
    static void setSongPlayer(KSongPlayerBackend *lpPlayer);
    /** Installs the song picker (not owned); null: none. */
    static void setSongPickerView(KSongPickerView *lpView);
    /** True when a picker and a player that can be heard are installed. */
    static bool isSongPickerAvailable();
    static void initSongPlayer();
    static void cleanupSongPlayer();
    /** Shows the picker with the music folder's songs: 1 when songs were chosen, 0 when not
     *  (nothing changes). Without a list they become the list, stopped at its first song; with
     *  one they are added after it, and the current song goes on where and as it was. */
    static int32_t songPickerSelectList(const char *lpszPrompt);
    static void songPickerDismissed(void *lpCollection);
    /** Plays the list's current song, or resumes it; a song that cannot be played is passed
     *  over for the next. The list plays on from song to song and round again. The engine's
     *  background music (KMiscTools) is stopped first; the game's own music plays on the game's
     *  player, which the engine does not reach: the game stops it when it hands over to the
     *  player's songs. */
    static void songPickerStart();
    /** Stops the song and lets the list go (the next choice starts a new one). */
    static void songPickerStop();
    static void songPickerPause();
    static void songPickerGoForward();
    static void songPickerGoBack();
    /** 0 stopped (or no service), 1 playing, 2 paused. */
    static int32_t songPickerGetStatus();
    /** 0 to 100. */
    static void songPickerSetVolume(int32_t nVolume);
    static int32_t songPickerGetVolume();
    /** The current song's title (its file name when it has no title tag), artist and album,
     *  each cut to nSize bytes with its end; empty texts without a list. */
    static void songPickerGetCurrentItemName(char *lpszTitle, char *lpszArtist, char *lpszAlbum, int32_t nSize);
    /** From the audio session: false when an interruption begins, true when it ends. */
    static void sysHandleAudioSession(bool bInterruptionEnded);

    // Mail.
    static bool isMailComposeViewAvailable();
    static bool isMailComposeViewConfigured();
    /** Hands the mail to the desktop's mail program, where the user sends it or not; this side
     *  never learns which, so the answer is "not sent". Nothing waits for the mail program.
     *  Blocking: 0. Asynchronous: -1 when the mail was handed over (K_EVENT_MAIL follows once
     *  the hand-over has ended: K_MAIL_NOT_SENT, or K_MAIL_FAILED when no mail program took
     *  it), 0 at once when it cannot be (no display, no mail program). */
    static int32_t mailComposeViewSend(const char **lpszTo, const char **lpszCc, const char **lpszBcc,
                                       const char *lpszSubject, const char *lpszBody, bool bHtml, bool bAsync);
    static void mailComposeViewDismissed(int32_t nResult);

    // Web pages and system views.
    /** Opens an http or https address in the desktop's browser and returns at once; the
     *  window gets K_EVENT_WEB_VIEW in a later run-loop pass, nWebViewResult 1 once the browser
     *  has the page, 0 when it could not be opened (no browser, no display, an address that is
     *  not http or https, which is refused with a log line). */
    static void webViewBrowse(const char *lpszUrl, const char *lpszCloseTitle);
    static void webViewDismissed();
    /** Whether a modal view is shown over the game: the desktop has no system view of its own,
     *  so this is a library's modal view laid over the window (KWindowOverlay), such as its
     *  alerts. */
    static bool isModalViewDisplayed();

    /** Whether accelerometer readings (K_EVENT_ACCELEROMETER) reach the game; the desktop
     *  shell takes none, so the answer is false (logged once). */
    static bool isAccelerometerAvailable();

    /** The preferred language codes ("fr", "de", "en-GB"), null-terminated; a per-thread
     *  list, valid until the same thread's next call. */
    static const char **getDeviceLanguages();
};
