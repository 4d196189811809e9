// What the widget tree shows (see ShownWidgets.h).

#include "ShownWidgets.h"

#include "GApp.h"
#include "GGame.h"
#include "KWidget.h"
#include "KWidgetText.h"

namespace menutest {

// Visibility is worked out by climbing from a widget through its parents, while texts are found by
// searching downward, depth first, from a widget or, for messages, from the game's root.
float shownAmount(const KWidget *lpWidget) {
    float fAmount = 1;
    for (; lpWidget; lpWidget = lpWidget->_lpParent) {
        if (!lpWidget->_bVisible)
            return 0;
        fAmount *= lpWidget->_fBlendingFactor;
    }
    return fAmount;
}

const KWidgetText *findText(const KWidget *lpWidget, const std::string &szText) {
    if (const auto *lpText = dynamic_cast<const KWidgetText *>(lpWidget); lpText && lpText->_szText == szText)
        return lpText;
    // The widget itself is tested before its children, and hidden ones are searched too, so a
    // found text need not be showing.
    for (const KObjectListable *lpChild = lpWidget->_children._lpHead; lpChild; lpChild = lpChild->_lpNext)
        if (const KWidgetText *lpFound = findText(static_cast<const KWidget *>(lpChild), szText))
            return lpFound;
    return nullptr;
}

const KWidgetText *findMessage(uint32_t nMessage) {
    return GGame::_lpWidRoot ? findText(GGame::_lpWidRoot, GApp::getMessage(nMessage)) : nullptr;
}

} // namespace menutest
