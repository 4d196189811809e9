#pragma once
// The text-fit check of one screen as it shows now, in one language: the labels and boxes of its
// widget tree, the strings it drew straight to the screen and the boxes that the screen's own
// drawing or its pictures make (dividers, the airship, boxes painted into a background), each
// text's ink read back alone; then judged (TextFitJudge.h). Every text, a widget's label as a
// string drawn straight, is read back one way: as it was drawn, in its blend, colours and
// blending, and, where the recording of the screen's frame kept what lay under it, its ink is
// what stands out from that. A label the frame did not draw is drawn alone as the tree would draw
// it now (at its widgets' blend, in its font's colours) over grey. The screen is at rest: a text
// drawn unseen (its blend times its colour's alpha 0.01 or less) is a fault, as a text meant to
// show. Runs between two frames of a running game.

#include "DrawnTexts.h"
#include "GlyphSpacing.h"
#include "TextFitJudge.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class GText;
class KWidget;
class KWidgetSlider;
class KWidgetText;

namespace textfit {

/** Where each font's glyphs have ink, read once per font (per language) and kept. */
class FontSpacings {
public:
    const GlyphSpacing &of(GText *lpFont);
    void clear() { _spacing.clear(); }

private:
    std::map<GText *, std::unique_ptr<GlyphSpacing>> _spacing;
};

/** What a screen says of its own texts beyond the general rules. */
struct TextRules {
    /** The box a widget's label belongs in when it is not its parent's (a column of a panel);
     *  none keeps the parent's. */
    std::function<std::optional<Box>(const KWidgetText &label)> widgetRoom;
    /** The box a string drawn straight to the screen belongs in; none: it is judged against the
     *  other boxes and texts only. */
    std::function<std::optional<Box>(const DrawnText &text)> drawnRoom;
    /** A text's group of siblings that share one size, "" for none (the labels of the buttons of
     *  one size on a panel form one without being named here, and so do the lines of a
     *  paragraph, unless this names another group for them). */
    std::function<std::string(const std::string &szText, GText *lpFont)> sizeGroup;
    /** The zoom of the style of a string drawn straight to the screen, before any fitting; by
     *  default its font's own size (zoom 1). */
    std::function<float(const DrawnText &text)> nominalZoom;
    /** The widget a label names after it on its line (the start card's number after "Level"),
     *  whose box its ink keeps a word's gap from; none for most labels. */
    std::function<const KWidget *(const KWidgetText &label)> namedWidget;
};

class ScreenCheck {
public:
    ScreenCheck(const std::string &szScreen, const std::string &szLanguage, FontSpacings &spacings,
                TextRules rules = {});

    /** The labels of the visible widgets under lpRoot (itself included) that lie on the screen,
     *  each in its parent (a button's label in the button's face) and read as the strings of the
     *  screen's frame (frame) show it drawn, or drawn alone when the frame did not draw it; its
     *  buttons, slider bars, counters and fields as boxes. A label at blend 0 in widgets that show
     *  is drawn unseen. */
    void addWidgets(const KWidget *lpRoot, const std::vector<DrawnText> &frame = {});
    /** Strings drawn straight to the screen; those of widgets' labels already added and those a
     *  field added draws of its own text are passed over, those drawn unseen are faults. */
    void addDrawn(const std::vector<DrawnText> &texts);
    /** A box that texts keep out of (a divider of a picture, the airship); a framed one (a price
     *  box with its rim) also kFrameClearance clear of a text beside it in its row. */
    void addBox(const std::string &szName, const Rect &rect, bool bFramed = false);
    void addBox(const Box &box);
    /** A framed window over the play (a tutorial bubble), judged against its area and what it
     *  leaves in sight. */
    void addWindow(const Window &window) { _screen.windows.push_back(window); }

    const Screen &screen() const { return _screen; }
    /** How many labels were read as the frame drew them, and how many the frame did not draw
     *  (drawn alone). */
    int32_t labelsFromFrame() const { return _nFromFrame; }
    int32_t labelsDrawnAlone() const { return _nDrawnAlone; }
    /** The judgement: one line per fault. */
    std::vector<std::string> faults() const;

private:
    void collectInsets(const KWidget *lpWidget, float fParentX, float fParentY);
    void walk(const KWidget *lpWidget, float x, float y, std::vector<uintptr_t> &owners);
    void addLabel(const KWidgetText &label, float x, float y, const std::vector<uintptr_t> &owners);
    /** How the label at (x, y) was drawn: in the frame's strings, or else drawn alone now; none
     *  when it draws nothing. */
    std::optional<DrawnText> drawingOf(const KWidgetText &label, float x, float y);
    /** The ink of a string read back as it was drawn; none, and a fault, when it was drawn
     *  unseen. */
    std::optional<Rect> readBack(const DrawnText &text);
    /** The ink of a slider's bar with its button and knob anywhere along it. */
    static Rect sliderInk(KWidgetSlider &slider, float x, float y);
    /** The ink of a widget drawn alone at its place on the screen. */
    static Rect widgetInk(KWidget &widget, float x, float y);

    Screen _screen;
    FontSpacings &_spacings;
    TextRules _rules;
    /** The labels added from widgets: where each was placed (a fitted label is drawn a little
     *  lower, within its height). */
    struct Placed {
        std::string szText;
        float x, y, fHeight;
        /** Whether the string is its drawing. */
        bool drew(const DrawnText &text) const;
    };
    std::vector<Placed> _placed;
    /** The fields added, whose own text scrolls inside them. */
    std::vector<Rect> _fields;
    /** The strings of the frame whose widgets are being added. */
    const std::vector<DrawnText> *_lpFrame = nullptr;
    int32_t _nFromFrame = 0, _nDrawnAlone = 0;
    /** The small screens (insets) shown: their pictures' boxes and their screens' faces. */
    struct Inset {
        Rect outer, face;
    };
    std::vector<Inset> _insets;
    /** The strings drawn unseen, and the labels whose named widget shows nothing, as faults. */
    std::vector<std::string> _unseen;
    /** The labels that name a widget after them: the text's index and the widget. */
    std::vector<std::pair<size_t, uintptr_t>> _naming;
    /** Gives each label that names a widget the box that widget showed. */
    void resolveNamed();
};

} // namespace textfit
