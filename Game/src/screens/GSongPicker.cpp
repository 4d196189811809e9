// The song picker's own frames (see GSongPicker.h).

#include "GSongPicker.h"

#include "GGame.h"
#include "GMainMenu.h"
#include "KWidget.h"
#include "KWindow.h"

#include <utility>

GSongPicker &GSongPicker::getDefault() {
    static GSongPicker g_picker;
    return g_picker;
}

bool GSongPicker::pickSongs(const char *lpszPrompt, const std::string &szFolder, const std::vector<KSongFile> &songs,
                            std::vector<int32_t> &chosen) {
    KWindow *lpWindow = GGame::_lpKWindow;
    if (!lpWindow || !GGame::_lpWidRoot)
        return false;
    GSongPickerPanel panel(GGame::_lpWidRoot, lpszPrompt, szFolder, songs);
    GGame::resetFrameClock();
    // Esc (the back request the game's event handler makes out of the menu) closes the picker as
    // Cancel does; one pressed before it opened is not for it.
    GMainMenu::_bBackRequested = false;
    GSongPickerPanel::GChoice nChoice = GSongPickerPanel::kNone;
    while (nChoice == GSongPickerPanel::kNone && !lpWindow->isQuit()) {
        GGame::beginFrame(0);
        lpWindow->setWorldView(0, 0, 0, 1, true);
        KWidget::blitAllWidgets(GSongPickerPanel::kLayer);
        GGame::endFrame();
        nChoice = panel.readButtons();
        if (nChoice == GSongPickerPanel::kNone && std::exchange(GMainMenu::_bBackRequested, false))
            nChoice = GSongPickerPanel::kCancel;
    }
    // The time spent here is not the game's.
    GGame::resetFrameClock();
    if (nChoice != GSongPickerPanel::kOk)
        return false;
    chosen = panel.chosen();
    return !chosen.empty();
}
