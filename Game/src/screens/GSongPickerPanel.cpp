// The song picker's widgets (see GSongPicker.h): a full-screen layer that covers the game, the
// blank big screen in its middle with the prompt, six rows of songs with tick boxes under the
// screen's rule, the page buttons and the page's number when there is more than one page, OK
// (only once a song is ticked) and Cancel, all in the game's language. The songs' names are the
// files' and may be written in any script: they are drawn with the names' font (GNamesFont)
// while the picker is open.

#include "GSongPicker.h"

#include "GApp.h"
#include "GGame.h"
#include "GLevelUi.h"
#include "GNamesFont.h"
#include "GSongPickerLayout.h"
#include "GText.h"
#include "GTextFit.h"
#include "KGraphic.h"
#include "KWidget.h"
#include "KWidgetButton.h"
#include "KWidgetFit.h"
#include "KWidgetGraphic.h"
#include "KWidgetText.h"

#include <cstdio>

namespace {

/** The player symbols of the big font: next and previous. */
constexpr const char *kNextSymbol = "\x12";
constexpr const char *kPreviousSymbol = "\x13";

constexpr int32_t kGfxInterface = 12, kGfxLargeButton = 21, kGfxSmallButton = 23, kGfxBigScreen = 25;
constexpr float kScreenWidth = 800, kScreenHeight = 600;
constexpr float kPanelWidth = 588, kPanelHeight = 414;
/** The bottom of the screen's face: the picture's rim lies below it. */
constexpr float kFaceBottom = 400;
/** The room the buttons keep above the rim (the prompt stands about as far below its top). */
constexpr float kRimRoom = 12;
constexpr float kButtonHeight = 48, kPageButtonHeight = 40;
/** The label height that centres the big font's letters, from their capitals' tops to their
 *  descenders' feet, on the face of an OK or Cancel button (KWidgetButton centres the label's
 *  box of that height). */
constexpr float kButtonLabelHeight = 38;
constexpr float kRowX = 34, kRowY = 116, kRowWidth = 520, kRowHeight = 24, kRowStep = 34;
constexpr float kButtonsY = kFaceBottom - kRimRoom - kButtonHeight;
constexpr float kPageButtonsY = kButtonsY + (kButtonHeight - kPageButtonHeight) / 2;
/** The page's number under the last row, between OK and Cancel. */
constexpr float kPageTextY = kRowY + kRowStep * (GSongPickerLayout::kRows - 1) + kRowHeight + 4;
constexpr float kNameX = 30, kNameWidth = kRowWidth - kNameX - 10;
constexpr float kTextLine = 26;
/** The room a text keeps from each side of the screen's face. */
constexpr float kTextMargin = 30;

KGraphic *picture(int32_t nId) { return GGame::_lpGfx[nId]; }

KWidgetText *makeText(KWidget *lpParent, float x, float y, float fWidth, GText *lpFont, const std::string &szText) {
    auto *lpText = new KWidgetText(lpParent, x, y, fWidth, kTextLine, 1.0f);
    lpText->setFont(lpFont);
    lpText->setText(szText.c_str());
    return lpText;
}

/** A text centred across the panel. */
KWidgetText *makeCentred(KWidget *lpParent, float y, GText *lpFont, const std::string &szText) {
    const float fWidth = lpFont ? lpFont->getStringWidth(szText.c_str(), 0, 1, false) : 0;
    return makeText(lpParent, (kPanelWidth - fWidth) / 2, y, fWidth > 0 ? fWidth : 0, lpFont, szText);
}

KWidgetButton *makeButton(KWidget *lpParent, float x, float y, float fWidth, float fHeight, int32_t nStrip,
                          float fFontHeight, const char *lpszText) {
    auto *lpButton = new KWidgetButton(lpParent, x, y, fWidth, fHeight, 1.0f);
    lpButton->setGraphic(picture(nStrip), 0, 0, 0, 0);
    // Each band of the strip is a whole button: it is fitted to the button's box.
    lpButton->_lpGraphic->setFit();
    lpButton->setFont(GGame::_lpFontBig, fFontHeight);
    lpButton->setText(lpszText);
    return lpButton;
}

void setEnabled(KWidget *lpWidget, bool bEnabled) {
    if (!lpWidget)
        return;
    lpWidget->_bActive = bEnabled;
    lpWidget->setState(bEnabled ? K_WIDGET_NORMAL : K_WIDGET_DISABLED);
}

} // namespace

GSongPickerPanel::GSongPickerPanel(KWidget *lpRoot, const char *lpszPrompt, const std::string &szFolder,
                                   const std::vector<KSongFile> &songs)
    : _songs(songs), _bTicked(songs.size(), false) {
    for (KObjectListable *lpChild = lpRoot->_children._lpHead; lpChild; lpChild = lpChild->_lpNext) {
        auto *lpWidget = static_cast<KWidget *>(lpChild);
        _others.emplace_back(lpWidget, lpWidget->_bActive);
        lpWidget->_bActive = false;
    }
    _lpPanel = new KWidget(lpRoot, 0, 0, kScreenWidth, kScreenHeight, 1.0f);
    _lpPanel->setLayer(kLayer);
    auto *lpScreen = new KWidgetGraphic(_lpPanel, (kScreenWidth - kPanelWidth) / 2, (kScreenHeight - kPanelHeight) / 2,
                                        kPanelWidth, kPanelHeight, 1.0f);
    lpScreen->setGraphic(picture(kGfxBigScreen), 0, 0, 0, 0);
    makeCentred(lpScreen, 22, GGame::_lpFontBig, lpszPrompt ? lpszPrompt : "");
    if (!songs.empty())
        _lpNamesFont = std::make_unique<GNamesFont>(GApp::_szLangName);
    if (songs.empty())
        buildEmpty(szFolder);
    else
        buildList();
    KWidget::refreshMouseOver();
}

GSongPickerPanel::~GSongPickerPanel() {
    delete _lpPanel;
    for (auto &[lpWidget, bActive] : _others)
        lpWidget->_bActive = bActive;
    KWidget::refreshMouseOver();
}

void GSongPickerPanel::buildEmpty(const std::string &szFolder) {
    KWidget *lpScreen = static_cast<KWidget *>(_lpPanel->_children._lpHead);
    GText *lpFont = GGame::_lpFontSmall;
    // The two sentences made smaller, or broken into lines, to keep inside the screen's face.
    KWidgetFit::makeFittedLines(lpScreen, kTextMargin, 110 + kTextLine / 2, kPanelWidth - 2 * kTextMargin, kTextLine,
                                lpFont, GApp::getMessage(G_MSG_MYMUSIC_NO_SONGS), 0, 1, !GLevelUi::isCJK());
    makeCentred(lpScreen, 146, lpFont, GTextFit::cutToFit(lpFont, szFolder, kRowWidth, 0, 1, true));
    KWidgetFit::makeFittedLines(lpScreen, kTextMargin, 196 + kTextLine, kPanelWidth - 2 * kTextMargin, kTextLine,
                                lpFont, GApp::getMessage(G_MSG_MYMUSIC_PUT_SONGS), 0, 1, !GLevelUi::isCJK());
    _lpOk = makeButton(lpScreen, (kPanelWidth - 150) / 2, 300, 150, kButtonHeight, kGfxLargeButton, kButtonLabelHeight,
                       GApp::getMessage(G_MSG_MYMUSIC_OK));
    _lpOk->answerCloseKeys();
    KWidgetFit::fitButtonLabels({_lpOk});
}

void GSongPickerPanel::buildList() {
    KWidget *lpScreen = static_cast<KWidget *>(_lpPanel->_children._lpHead);
    for (int32_t r = 0; r < kRows; r++) {
        auto *lpRow = new KWidgetButton(lpScreen, kRowX, kRowY + kRowStep * r, kRowWidth, kRowHeight, 1.0f);
        for (KWidgetState nState = K_WIDGET_DISABLED; nState <= K_WIDGET_SELECTED; nState++)
            lpRow->setGraphic(nState, picture(kGfxInterface), nState < K_WIDGET_PRESSED ? 86.0f : 110.0f, 32, 21, 21);
        lpRow->setMode(1);
        lpRow->setFont(_lpNamesFont->font(), kRowHeight);
        _lpRow[r] = lpRow;
        _lpName[r] = lpRow->_lpText;
    }
    if (GSongPickerLayout::pageCount(_songs.size()) > 1) {
        _lpPrevious = makeButton(lpScreen, kRowX, kPageButtonsY, 60, kPageButtonHeight, kGfxSmallButton, 22,
                                 kPreviousSymbol);
        _lpNext = makeButton(lpScreen, kRowX + kRowWidth - 60, kPageButtonsY, 60, kPageButtonHeight, kGfxSmallButton,
                             22, kNextSymbol);
        _lpPage = makeText(lpScreen, 0, kPageTextY, 0, GGame::_lpFontSmall, "");
    }
    _lpOk = makeButton(lpScreen, 120, kButtonsY, 150, kButtonHeight, kGfxLargeButton, kButtonLabelHeight,
                       GApp::getMessage(G_MSG_MYMUSIC_OK));
    _lpCancel = makeButton(lpScreen, kPanelWidth - 120 - 150, kButtonsY, 150, kButtonHeight, kGfxLargeButton, kButtonLabelHeight,
                           GApp::getMessage(G_MSG_MYMUSIC_CANCEL));
    KWidgetFit::fitButtonLabels({_lpOk, _lpCancel});
    showPage(0);
    updateOk();
}

void GSongPickerPanel::showPage(int32_t nPage) {
    const int32_t nPages = GSongPickerLayout::pageCount(_songs.size());
    _nPage = nPage < 0 ? 0 : nPage >= nPages ? nPages - 1 : nPage;
    const size_t nStart = GSongPickerLayout::pageStart(_nPage);
    const size_t nShown = GSongPickerLayout::pageSize(_nPage, _songs.size());
    for (int32_t r = 0; r < kRows; r++) {
        KWidgetButton *lpRow = _lpRow[r];
        const bool bShown = static_cast<size_t>(r) < nShown;
        lpRow->setVisibility(bShown);
        lpRow->_bActive = bShown;
        if (!bShown)
            continue;
        const size_t nSong = nStart + static_cast<size_t>(r);
        const std::string szName =
            GTextFit::cutToFit(_lpNamesFont->font(), _songs[nSong].szName, kNameWidth, 0, 1, false);
        lpRow->setText(szName.c_str());
        // The name stands left, after the tick box.
        lpRow->setTextOffset(kNameX - ((kRowWidth - lpRow->_fTextWidth) / 2 + 10), 0);
        lpRow->setSelection(_bTicked[nSong]);
    }
    if (_lpPage) {
        char szPage[32];
        snprintf(szPage, sizeof(szPage), "%d / %d", _nPage + 1, nPages);
        const float fWidth = GGame::_lpFontSmall ? GGame::_lpFontSmall->getStringWidth(szPage, 0, 1, false) : 0;
        _lpPage->setText(szPage);
        _lpPage->setPosition((kPanelWidth - fWidth) / 2, _lpPage->_fY, fWidth > 0 ? fWidth : 0, kTextLine);
        setEnabled(_lpPrevious, _nPage > 0);
        setEnabled(_lpNext, _nPage < nPages - 1);
    }
    KWidget::refreshMouseOver();
}

void GSongPickerPanel::updateOk() {
    bool bAny = false;
    for (bool bTicked : _bTicked)
        bAny = bAny || bTicked;
    setEnabled(_lpOk, bAny);
}

GSongPickerPanel::GChoice GSongPickerPanel::readButtons() {
    const size_t nStart = GSongPickerLayout::pageStart(_nPage);
    for (int32_t r = 0; r < kRows; r++) {
        if (!_lpRow[r] || !_lpRow[r]->isClicked())
            continue;
        const size_t nSong = nStart + static_cast<size_t>(r);
        if (nSong >= _bTicked.size())
            continue;
        _bTicked[nSong] = !_bTicked[nSong];
        _lpRow[r]->setSelection(_bTicked[nSong]);
        updateOk();
    }
    if (_lpPrevious && _lpPrevious->isClicked())
        showPage(_nPage - 1);
    if (_lpNext && _lpNext->isClicked())
        showPage(_nPage + 1);
    if (_lpOk && _lpOk->isClicked())
        return _songs.empty() ? kCancel : kOk;
    if (_lpCancel && _lpCancel->isClicked())
        return kCancel;
    return kNone;
}

std::vector<int32_t> GSongPickerPanel::chosen() const {
    std::vector<int32_t> indexes;
    for (size_t i = 0; i < _bTicked.size(); i++)
        if (_bTicked[i])
            indexes.push_back(static_cast<int32_t>(i));
    return indexes;
}
