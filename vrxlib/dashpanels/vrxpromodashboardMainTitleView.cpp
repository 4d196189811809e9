// The dashboard's title panel: title, icon, play and main-menu buttons.

#include "vrxpromodashboardMainTitleView.h"

#include "ZipLoaderVM.h"
#include "vrxButton.h"
#include "vrxImage.h"
#include "vrxImageView.h"
#include "vrxLabel.h"
#include "vrxStrings.h"
#include "vrxpromodashboardOutlets.h"
#include "vrxpromodashboardPanelHooks.h"
#include "vrxpromodashboardPicture.h"

namespace {

/** The normal picture, and the pressed one for the highlighted and selected states; a missing
 *  picture keeps the button's own. */
void setButtonPictures(vrxButton &button, const ZipLoaderVM *lpZip, const std::string &szUp,
                       const std::string &szDown) {
    if (std::shared_ptr<vrxImage> lpUp = vrxpromodashboardPicture(lpZip, szUp))
        button.setBackgroundImage(vrxControlState::NORMAL, lpUp);
    // Looked up apart from the normal picture, so a zip that has just one of the two replaces just
    // that one.
    if (std::shared_ptr<vrxImage> lpDown = vrxpromodashboardPicture(lpZip, szDown)) {
        button.setBackgroundImage(vrxControlState::HIGHLIGHTED, lpDown);
        button.setBackgroundImage(vrxControlState::SELECTED, lpDown);
    }
}

void setButtonTitle(vrxButton &button, const std::string &szTitle) {
    // All three states get the title, so a text the layout gave one of them cannot show up when
    // the button is pressed or selected.
    for (vrxControlState state : {vrxControlState::NORMAL, vrxControlState::HIGHLIGHTED, vrxControlState::SELECTED})
        button.setTitle(state, szTitle);
}

} // namespace

vrxpromodashboardMainTitleView::vrxpromodashboardMainTitleView(const vrxRect &frame) : vrxView(frame) {}

void vrxpromodashboardMainTitleView::connectOutlets(const vrxLayout &layout, const std::string &szPanel) {
    background = vrxpromodashboardOutlet<vrxImageView>(layout, *this, szPanel, "background");
    title = vrxpromodashboardOutlet<vrxLabel>(layout, *this, szPanel, "title");
    icon = vrxpromodashboardOutlet<vrxButton>(layout, *this, szPanel, "icon");
    playbutton = vrxpromodashboardOutlet<vrxButton>(layout, *this, szPanel, "playbutton");
    mmbutton = vrxpromodashboardOutlet<vrxButton>(layout, *this, szPanel, "mmbutton");
}

void vrxpromodashboardMainTitleView::start(const ZipLoaderVM *lpResources, const ZipLoaderVM *lpGamespecific) {
    // Stored before loadImages runs, because it reads both pointers from the members. They are
    // plain pointers, so a later loadImages call needs the zips to be still alive.
    _lpResources = lpResources;
    _lpGamespecific = lpGamespecific;
    if (title)
        title->setText(vrxStrings::stringFromKey("vrxpromodashboard_maintitle/maintitle"));
    // The kit's layers draw no shadows: the icon button keeps its picture alone.
    loadImages();
}

void vrxpromodashboardMainTitleView::loadImages() {
    // The skin decides the button pictures only: the background below is read from the resources
    // zip and the icon from the game-specific one in either case.
    const ZipLoaderVM *lpSkin = vrxpromodashboardPanelHooks::skinned() ? _lpGamespecific : _lpResources;
    // Asked once, so that the play button's title and the main-menu button's visibility agree.
    const bool bWindowed = vrxpromodashboardPanelHooks::windowed();

    if (background) {
        if (std::shared_ptr<vrxImage> lpPicture = vrxpromodashboardPicture(_lpResources, "maintitle_background.png")) {
            background->setImage(lpPicture);
            // The order matters: the view first takes the new picture's size and is then centred.
            // On a panel 320 wide a picture 300 wide gets its centre at 160, which leaves 10 on
            // each side.
            background->sizeToFit();
            background->setCenter({bounds().midX(), bounds().midY()});
        }
    }
    if (icon) {
        if (std::shared_ptr<vrxImage> lpPicture = vrxpromodashboardPicture(_lpGamespecific, "maintitle.png")) {
            // The same picture goes to each state, so the icon does not change while it is
            // pressed.
            for (vrxControlState state :
                 {vrxControlState::NORMAL, vrxControlState::HIGHLIGHTED, vrxControlState::SELECTED})
                icon->setBackgroundImage(state, lpPicture);
            icon->sizeToFit();
        }
    }
    if (playbutton) {
        // The windowed dashboard lies over a game already begun, so the button there offers to
        // resume. The title is set whether or not the pictures below are found.
        setButtonTitle(*playbutton, vrxStrings::stringFromKey(bWindowed ? "vrxpromodashboard/resume_buttontitle"
                                                                        : "vrxpromodashboard/playnow_buttontitle"));
        setButtonPictures(*playbutton, lpSkin, "btn_play_up.png", "btn_play_down.png");
    }
    if (mmbutton) {
        // Set in both directions, so calling loadImages again after the mode has changed shows or
        // hides the button correctly.
        mmbutton->setHidden(!bWindowed);
        // A hidden button is left without title and pictures; a later call in windowed mode fills
        // them in.
        if (bWindowed) {
            setButtonTitle(*mmbutton, vrxStrings::stringFromKey("vrxpromodashboard/mm_buttontitle"));
            setButtonPictures(*mmbutton, lpSkin, "btn_main_up.png", "btn_main_down.png");
        }
    }
}

// The click goes through the panel hooks, so it does nothing until a continue hook is installed.
void vrxpromodashboardMainTitleView::playbuttonclick(vrxControl &) { vrxpromodashboardPanelHooks::sendContinue(); }

void vrxpromodashboardMainTitleView::mmbuttonclick(vrxControl &) { vrxpromodashboardPanelHooks::sendMainMenu(); }
