#pragma once
// What the widget tree shows a player during a menu run: how much of a widget shows, and the text
// widget that shows a given text.

#include <cstdint>
#include <string>

class KWidget;
class KWidgetText;

namespace menutest {

/** How much of a widget shows: its blending factor times its parents', 0 when any is hidden. */
float shownAmount(const KWidget *lpWidget);
/** The first text widget of a subtree that holds the text; null when none does. */
const KWidgetText *findText(const KWidget *lpWidget, const std::string &szText);
/** The text widget of the whole tree that holds a message of the language file; null when none. */
const KWidgetText *findMessage(uint32_t nMessage);

} // namespace menutest
