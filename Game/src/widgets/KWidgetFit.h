#pragma once
// Labels fitted to their places by their zoom (GTextFit.h), and siblings kept at one size: the
// buttons of a panel or card, or its headings, are all drawn at the smallest zoom any of them
// needs, so that none looks smaller than the one beside it. A field that shows a name fits it
// the same way, and cuts what even then is too wide.

#include <initializer_list>
#include <vector>

class GText;
class KWidget;
class KWidgetButton;
class KWidgetEdit;
class KWidgetText;

namespace KWidgetFit {

/** How far a label's ink reaches beyond the width it measures, on each side (its letters'
 *  outline). */
constexpr float kInkOverhang = 3;

/** The width a button's face leaves its label: the face (the button's width at its picture's
 *  zoom) less a quarter of its height at each rounded end, less the label's offset from the
 *  middle and its ink's overhang on each side. */
float labelRoom(const KWidgetButton &button);
/** The zoom a label needs to fit fRoom (its own zoom when it fits). */
float neededZoom(const KWidgetText &label, float fRoom);

/** Fits each label of the buttons to its face, all at the smallest zoom any of them needs. */
void fitButtonLabels(std::initializer_list<KWidgetButton *> buttons);
void fitButtonLabels(const std::vector<KWidgetButton *> &buttons);

/** Where a kind of button's face lies from its top, inside the rim its picture paints, and how
 *  far its label's ink keeps from the rims above and below. */
struct GButtonFace {
    float fTop, fBottom, fClearance;
};
/** Fits each label of the buttons to its face as fitButtonLabels does, and from top to bottom:
 *  its ink (its letters, not its line) fClearance from the rims and centred between them; all at
 *  the smallest zoom any of them needs. */
void fitButtonLabelsToFace(const std::vector<KWidgetButton *> &buttons, const GButtonFace &face);

/** Fits each label to its room (rooms[i] for labels[i]), all at the smallest zoom any needs; a
 *  label keeps its left edge. Returns that zoom. */
float fitLabels(const std::vector<KWidgetText *> &labels, const std::vector<float> &rooms);
/** Fits each label to end its ink GTextFit::kFrameClearance before the frame or framed box beside
 *  it (whose left side lies at edges[i] in the parent of labels[i]), all at the smallest zoom any
 *  needs; a label keeps its left edge. Returns that zoom. */
float fitLabelsBefore(const std::vector<KWidgetText *> &labels, const std::vector<float> &edges);

/** Shows a text in a field from its start: made smaller where it is wider than the field's
 *  room, but not below its legible size, and cut at its end with "..." where even that is too
 *  wide (a song's own name, which no language file can say shorter); its letters stand in the
 *  middle of the field up and down. */
void fitFieldText(KWidgetEdit &field, const char *lpszText);

/** A text as centred lines across the span of fWidth from x, their block centred on fMiddleY:
 *  one line, made smaller where it must be; else, when that would take it below its legible
 *  size, broken into lines (at spaces when bBreakAtSpaces, else anywhere) that are then all made
 *  as small as the widest needs. Returns the lines' labels. */
std::vector<KWidgetText *> makeFittedLines(KWidget *lpParent, float x, float fMiddleY, float fWidth, float fLineHeight,
                                           GText *lpFont, const char *lpszText, float fKerning, float fZoom,
                                           bool bBreakAtSpaces);

/** The text widgets directly under a widget (the lines of a paragraph laid out there). */
std::vector<KWidgetText *> labelsOf(const KWidget *lpParent);
/** Centres a label across the span from fLeft at its drawn width. */
void centre(KWidgetText *lpLabel, float fLeft, float fSpan);

} // namespace KWidgetFit
