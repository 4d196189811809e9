#pragma once
// The publisher's small prompts: the newsletter sign-up mail, the feedback mail, and the nag
// view in which the mascot Brimmel invites the player to the newsletter (or, once signed up, to
// an update). One prompt at a time: a request while one is up is ignored; the prompt ends with
// "VRXSPLASH_NOTIFICATION_COMPLETED". The game's bridge shows the newsletter mail; the feedback
// mail and the nag view are the library's own. Class operations only, main thread.
//
// The prompts' texts and pictures come from "vrxsplash_resources.zip" (the string table
// "vrxsplash.vrxstrings", "nag_brimmel", "nag_bubble" and the mail's picture "mailattach.png")
// and from the bundle's "vrxsplash_gamespecific.vrxstrings" (the game's title and update page).

#include <memory>

class ZipLoaderVM;
class vrxView;

class vrxSplash {
public:
    static constexpr const char *kResourcesZip = "vrxsplash_resources.zip";
    static constexpr const char *kStrings = "vrxsplash.vrxstrings";
    static constexpr const char *kGameSpecificStrings = "vrxsplash_gamespecific.vrxstrings";
    static constexpr const char *kDefaultSettings = "vrxads_default_settings.json";
    /** A prompt has ended (no payload). */
    static constexpr const char *kCompletedNotification = "VRXSPLASH_NOTIFICATION_COMPLETED";
    /** The nag view has ended; its payload is true when the player asked for the newsletter. */
    static constexpr const char *kNagCompletedNotification = "VRXSPLASH_NOTIFICATION_NAG_COMPLETED";

    /** The splash zip, opened at the first call and held; with it, its string table and the
     *  bundle's game-specific one are loaded. While no zip is held, each call tries to open it
     *  again and merges the settings' bundle defaults. Null when the zip cannot be opened. */
    static const ZipLoaderVM *resources();

    /** The newsletter's or the feedback's mail over the view of the calling screen; ignored
     *  while a prompt is up. */
    static void displayNewsletter(std::shared_ptr<vrxView> lpBaseView);
    static void displayFeedback(std::shared_ptr<vrxView> lpBaseView);
    /** The nag view laid over the view; ignored while a prompt is up. */
    static void displayNag(std::shared_ptr<vrxView> lpBaseView);

    /** Whether a prompt is up. */
    static bool isDisplaying();
    /** Forgets the prompt, its observers and the zip (tests). */
    static void reset();

private:
    static void displayMail(int32_t nMode, std::shared_ptr<vrxView> lpBaseView);
    static void notificationNewsletterCompleted();
    static void notificationNagCompleted(bool bNewsletter);
};
