#pragma once
// The desktop's song picker, drawn by the game in place of the tablet's: the music folder's
// songs in pages of six rows with a tick box each, OK and Cancel; with no songs, the folder where
// they belong. Its texts are the game's language's; the songs' names, whatever their script, are
// drawn with the Japanese page of the small font beside its Latin one. It runs its own frames over everything else, which takes no input meanwhile,
// until the player closes it (Esc as Cancel) or the window quits. The game's start installs it behind
// KSysiPhone::songPickerSelectList. Main thread only.

#include "GSongPickerLayout.h"
#include "KSongPlayerBackend.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class GNamesFont;
class GText;
class KWidget;
class KWidgetButton;
class KWidgetText;

/** The picker's widgets and the player's choice while it is open. */
class GSongPickerPanel {
public:
    enum GChoice : int32_t { kNone = 0, kOk = 1, kCancel = 2 };

    /** Builds the panel on the root, on the picker's layer, and takes the input from the
     *  root's other widgets. */
    GSongPickerPanel(KWidget *lpRoot, const char *lpszPrompt, const std::string &szFolder,
                     const std::vector<KSongFile> &songs);
    /** Deletes the panel and gives the other widgets their input back. */
    ~GSongPickerPanel();
    GSongPickerPanel(const GSongPickerPanel &) = delete;
    GSongPickerPanel &operator=(const GSongPickerPanel &) = delete;

    /** After a frame: ticks, pages and the closing buttons. */
    GChoice readButtons();
    /** The ticked songs' indexes, in the folder's order. */
    std::vector<int32_t> chosen() const;

    static constexpr int32_t kLayer = 40;
    static constexpr int32_t kRows = GSongPickerLayout::kRows;

    KWidget *_lpPanel = nullptr;
    KWidgetButton *_lpRow[kRows] = {};
    KWidgetText *_lpName[kRows] = {};
    KWidgetButton *_lpPrevious = nullptr;
    KWidgetButton *_lpNext = nullptr;
    KWidgetText *_lpPage = nullptr;
    KWidgetButton *_lpOk = nullptr;
    KWidgetButton *_lpCancel = nullptr;

private:
    void buildList();
    void buildEmpty(const std::string &szFolder);
    void showPage(int32_t nPage);
    void updateOk();

    const std::vector<KSongFile> &_songs;
    std::vector<bool> _bTicked;
    int32_t _nPage = 0;
    /** The root's other children and whether each took input. */
    std::vector<std::pair<KWidget *, bool>> _others;
    /** The font of the songs' names, while there are songs. */
    std::unique_ptr<GNamesFont> _lpNamesFont;
};

class GSongPicker : public KSongPickerView {
public:
    /** The game's one picker. */
    static GSongPicker &getDefault();

    bool pickSongs(const char *lpszPrompt, const std::string &szFolder, const std::vector<KSongFile> &songs,
                   std::vector<int32_t> &chosen) override;
};
