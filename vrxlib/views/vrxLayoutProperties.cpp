// What a layout node sets on its view, by the view's kind.

#include "vrxLayoutProperties.h"

#include "vrxButton.h"
#include "vrxImageView.h"
#include "vrxLabel.h"
#include "vrxLayout.h"
#include "vrxPageControl.h"
#include "vrxScrollView.h"

#include "KQRN.h"

#include <cmath>
#include <utility>

namespace {

// Turns the keys of one layout node into setter calls on a view that already exists.
// vrxApplyLayoutNode wraps the node in a NodeReader and runs the apply functions that fit the
// view's dynamic type, the keys common to all views first. The callback readers of NodeReader do
// nothing for an absent key, check the kind and range of a present one, and hand on only a good
// value, so after a bad one the view keeps what it had. The value parsers at the end report
// failure through their result and log nothing themselves.
constexpr float kMaxFontSize = 200;
constexpr int64_t kMaxLines = 100;
constexpr int64_t kMaxPages = 1000;

// Checks the limit on the double, before narrowing, so the cast cannot overflow a float. f is
// written only on success, which lets callers pass in a default.
bool readPoints(const vrxValue &value, float &f) {
    if (!value.is_number())
        return false;
    const double d = value.get<double>();
    if (!std::isfinite(d) || std::fabs(d) > kVrxLayoutMaxPoints)
        return false;
    f = static_cast<float>(d);
    return true;
}

/** Reads node keys and logs what it leaves out. */
class NodeReader {
public:
    NodeReader(const vrxValue &node, const vrxLayoutContext &context, const std::string &szWhere)
        : _node(node), _context(context), _szWhere(szWhere) {}

    const vrxValue *get(const char *lpszKey) const { return vrxValues::member(_node, lpszKey); }
    void bad(const char *lpszKey) const {
        KQRN::logMessage("vrxLayout: %s has a bad \"%s\"; left out", _szWhere.c_str(), lpszKey);
    }

    // Takes numbers as well as true and false; a string such as "yes" is refused.
    template <class Apply> void flag(const char *lpszKey, Apply apply) const {
        if (const vrxValue *v = get(lpszKey)) {
            if (v->is_boolean() || v->is_number())
                apply(vrxValues::toFlag(*v));
            else
                bad(lpszKey);
        }
    }
    template <class Apply> void integer(const char *lpszKey, int64_t nMin, int64_t nMax, Apply apply) const {
        if (const vrxValue *v = get(lpszKey)) {
            // The second argument lies just below the range (-1 for "lines"), so getting it back
            // fails the range check and counts as a bad value. The bounds are 64-bit so that
            // INT32_MIN - 1, formed for "tag", does not overflow.
            const int64_t n = vrxValues::toInteger(*v, nMin - 1);
            if (v->is_number() && n >= nMin && n <= nMax)
                apply(n);
            else
                bad(lpszKey);
        }
    }
    // Both bounds are inclusive. The limit of readPoints applies as well, so a range wider than
    // kVrxLayoutMaxPoints would gain nothing.
    template <class Apply> void real(const char *lpszKey, float fMin, float fMax, Apply apply) const {
        if (const vrxValue *v = get(lpszKey)) {
            float f = 0;
            if (readPoints(*v, f) && f >= fMin && f <= fMax)
                apply(f);
            else
                bad(lpszKey);
        }
    }
    template <class Apply> void text(const char *lpszKey, Apply apply) const {
        if (const vrxValue *v = get(lpszKey)) {
            if (v->is_string())
                apply(v->get_ref<const std::string &>());
            else
                bad(lpszKey);
        }
    }
    template <class Apply> void color(const char *lpszKey, Apply apply) const {
        if (const vrxValue *v = get(lpszKey)) {
            vrxColor c;
            if (vrxLayoutColor(*v, c))
                apply(c);
            else
                bad(lpszKey);
        }
    }
    template <class Apply> void pair(const char *lpszKey, Apply apply) const {
        if (const vrxValue *v = get(lpszKey)) {
            // vrxLayoutPair may already have written a when b turns out bad; these locals keep
            // such a half-read pair from the callback.
            float a = 0, b = 0;
            if (vrxLayoutPair(*v, a, b))
                apply(a, b);
            else
                bad(lpszKey);
        }
    }
    /** An object of values by control state ("normal", ...). */
    template <class Apply> void byState(const char *lpszKey, Apply apply) const {
        // Looks up the four known states instead of walking the object's own keys, so a misspelt
        // state is passed over without a log line. The kind of each value is left for the callback
        // to check.
        const vrxValue *v = get(lpszKey);
        if (!v)
            return;
        if (!v->is_object()) {
            bad(lpszKey);
            return;
        }
        static const std::pair<const char *, vrxControlState> kStates[] = {
            {"normal", vrxControlState::NORMAL},
            {"highlighted", vrxControlState::HIGHLIGHTED},
            {"selected", vrxControlState::SELECTED},
            {"disabled", vrxControlState::DISABLED}};
        for (const auto &[lpszState, state] : kStates)
            if (const vrxValue *lpValue = vrxValues::member(*v, lpszState))
                apply(state, *lpValue);
    }
    std::shared_ptr<vrxImage> picture(const vrxValue &name) const {
        if (!name.is_string() || name.get_ref<const std::string &>().empty()) {
            KQRN::logMessage("vrxLayout: %s names a picture that is no name; left out", _szWhere.c_str());
            return nullptr;
        }
        const std::string &szName = name.get_ref<const std::string &>();
        // The owner may leave lpPictures unset, and calling an empty std::function throws, hence
        // the test. Each way to a null result here logs its own line, so callers need not log
        // again.
        std::shared_ptr<vrxImage> lpImage = _context.lpPictures ? _context.lpPictures(szName) : nullptr;
        if (!lpImage)
            KQRN::logMessage("vrxLayout: %s shows the picture \"%s\", which is missing", _szWhere.c_str(),
                             szName.c_str());
        return lpImage;
    }
    /** "font": {"size", "bold"} over a default. */
    bool font(vrxFont &font) const {
        const vrxValue *v = get("font");
        if (!v)
            return false;
        // The size is read into a copy and font is changed only after both keys have passed.
        // {"size": 500, "bold": true} is refused as a whole, because 500 exceeds kMaxFontSize, and
        // does not even set bold. An empty object passes and returns true with the default font.
        // Unlike flag(), "bold" takes no numbers.
        float fSize = font.fSize;
        const vrxValue *lpSize = vrxValues::member(*v, "size");
        const vrxValue *lpBold = vrxValues::member(*v, "bold");
        if (!v->is_object() || (lpSize && (!readPoints(*lpSize, fSize) || fSize < 1 || fSize > kMaxFontSize)) ||
            (lpBold && !lpBold->is_boolean())) {
            bad("font");
            return false;
        }
        font.fSize = fSize;
        if (lpBold)
            font.bBold = lpBold->get<bool>();
        return true;
    }

private:
    // Held by reference, so a reader must not outlive the node, context and name it was made from;
    // vrxApplyLayoutNode keeps it on the stack for one call.
    const vrxValue &_node;
    const vrxLayoutContext &_context;
    const std::string &_szWhere;
};

void applyView(vrxView &view, const NodeReader &r) {
    r.flag("hidden", [&](bool b) { view.setHidden(b); });
    r.real("alpha", 0, 1, [&](float f) { view.setAlpha(f); });
    // The range given to integer() is that of int32_t, so the cast loses nothing.
    r.integer("tag", INT32_MIN, INT32_MAX, [&](int64_t n) { view.setTag(static_cast<int32_t>(n)); });
    r.flag("interaction", [&](bool b) { view.setUserInteractionEnabled(b); });
    r.flag("clips", [&](bool b) { view.setClipsToBounds(b); });
    r.color("background", [&](const vrxColor &c) { view.setBackgroundColor(c); });
}

void applyLabel(vrxLabel &label, const NodeReader &r) {
    r.text("text", [&](const std::string &sz) { label.setText(sz); });
    // Starts from the label's own font, so that a node giving only "bold" keeps the size, and the
    // other way round.
    vrxFont font = label.style().font;
    if (r.font(font))
        label.setFont(font);
    r.color("textColor", [&](const vrxColor &c) { label.setTextColor(c); });
    // text() checks only that the value is a string; an unknown word is found here and logged
    // under the same key.
    r.text("alignment", [&](const std::string &sz) {
        if (sz == "left")
            label.setTextAlignment(vrxTextAlignment::LEFT);
        else if (sz == "center")
            label.setTextAlignment(vrxTextAlignment::CENTER);
        else if (sz == "right")
            label.setTextAlignment(vrxTextAlignment::RIGHT);
        else
            r.bad("alignment");
    });
    r.integer("lines", 0, kMaxLines, [&](int64_t n) { label.setNumberOfLines(static_cast<int32_t>(n)); });
    // setShadow takes colour and offset together, so both start from the label's present style and
    // a key given alone keeps the other value. With neither key the call hands the label its own
    // values back.
    vrxColor shadow = label.style().shadowColor;
    vrxPoint offset = label.style().shadowOffset;
    r.color("shadowColor", [&](const vrxColor &c) { shadow = c; });
    r.pair("shadowOffset", [&](float x, float y) { offset = {x, y}; });
    label.setShadow(shadow, offset);
}

void applyButton(vrxButton &button, const NodeReader &r) {
    r.byState("images", [&](vrxControlState state, const vrxValue &name) {
        // A missing picture leaves the background of that state alone, whereas an image view is
        // given the null.
        if (std::shared_ptr<vrxImage> lpImage = r.picture(name))
            button.setBackgroundImage(state, std::move(lpImage));
    });
    // One bad entry does not stop the rest: {"normal": 5, "selected": "On"} logs "titles" once and
    // still sets the selected title.
    r.byState("titles", [&](vrxControlState state, const vrxValue &title) {
        if (title.is_string())
            button.setTitle(state, title.get_ref<const std::string &>());
        else
            r.bad("titles");
    });
    r.byState("titleColors", [&](vrxControlState state, const vrxValue &value) {
        vrxColor c;
        if (vrxLayoutColor(value, c))
            button.setTitleColor(state, c);
        else
            r.bad("titleColors");
    });
    vrxFont font = button.titleLabel().style().font;
    if (r.font(font))
        button.setTitleFont(font);
    r.pair("titleInsets", [&](float fLeft, float fRight) { button.setTitleInsets(fLeft, fRight); });
    r.flag("selected", [&](bool b) { button.setSelected(b); });
}

void applyControl(vrxControl &control, const NodeReader &r, const vrxLayoutContext &context, const std::string &szWhere) {
    r.flag("enabled", [&](bool b) { control.setEnabled(b); });
    const vrxValue *lpActions = r.get("actions");
    if (!lpActions)
        return;
    if (!lpActions->is_object()) {
        r.bad("actions");
        return;
    }
    static const std::pair<const char *, uint32_t> kEvents[] = {
        {"touchDown", VRX_CONTROL_TOUCH_DOWN},         {"touchUpInside", VRX_CONTROL_TOUCH_UP_INSIDE},
        {"touchUpOutside", VRX_CONTROL_TOUCH_UP_OUTSIDE}, {"touchCancel", VRX_CONTROL_TOUCH_CANCEL},
        {"valueChanged", VRX_CONTROL_VALUE_CHANGED}};
    // Walks the known events, so an unknown event name in the node is ignored silently. One action
    // may serve several events, each with its own addTarget call.
    for (const auto &[lpszEvent, nEvent] : kEvents) {
        const vrxValue *lpName = vrxValues::member(*lpActions, lpszEvent);
        if (!lpName)
            continue;
        const std::string szName = vrxValues::toText(*lpName);
        auto it = context.actions.find(szName);
        // An action registered with an empty function counts as unknown, so no target is added
        // that could not be called.
        if (it == context.actions.end() || !it->second) {
            KQRN::logMessage("vrxLayout: %s calls the unknown action \"%s\"; left out", szWhere.c_str(),
                             szName.c_str());
            continue;
        }
        control.addTarget(nEvent, it->second);
    }
}

void applyScrollView(vrxScrollView &scroll, const NodeReader &r) {
    r.flag("paging", [&](bool b) { scroll.setPagingEnabled(b); });
    r.flag("scrollEnabled", [&](bool b) { scroll.setScrollEnabled(b); });
    r.pair("contentSize", [&](float w, float h) {
        // pair() lets negative numbers through, since shadow offsets may need them, so a size has
        // to be checked here. Zero is allowed.
        if (w >= 0 && h >= 0)
            scroll.setContentSize({w, h});
        else
            r.bad("contentSize");
    });
}

void applyPageControl(vrxPageControl &pages, const NodeReader &r) {
    // The page count has to be set before the current page, because setCurrentPage clamps to the
    // count in force. With "pages" 5 and "currentPage" 7 the control ends on page 4, the last one
    // counted from 0.
    r.integer("pages", 0, kMaxPages, [&](int64_t n) { pages.setNumberOfPages(static_cast<int32_t>(n)); });
    r.integer("currentPage", 0, kMaxPages, [&](int64_t n) { pages.setCurrentPage(static_cast<int32_t>(n)); });
}

} // namespace

bool vrxLayoutPair(const vrxValue &value, float &a, float &b) {
    // The size is tested before either element is indexed. On failure a may already have changed,
    // so callers must not use it then.
    return value.is_array() && value.size() == 2 && readPoints(value[0], a) && readPoints(value[1], b);
}

bool vrxLayoutRect(const vrxValue &value, vrxRect &rect) {
    // Gathers the four numbers aside, so rect stays untouched unless all of them are good and
    // neither size is negative.
    float v[4] = {};
    if (!value.is_array() || value.size() != 4)
        return false;
    for (size_t i = 0; i < 4; i++)
        if (!readPoints(value[i], v[i]))
            return false;
    if (v[2] < 0 || v[3] < 0)
        return false;
    rect = vrxRect::make(v[0], v[1], v[2], v[3]);
    return true;
}

bool vrxLayoutColor(const vrxValue &value, vrxColor &color) {
    if (!value.is_string())
        return false;
    const std::string &sz = value.get_ref<const std::string &>();
    // The length check also bounds the loop below: at most eight digits of four bits, which just
    // fill n.
    if ((sz.size() != 7 && sz.size() != 9) || sz[0] != '#')
        return false;
    uint32_t n = 0;
    for (size_t i = 1; i < sz.size(); i++) {
        const char c = sz[i];
        const int32_t d = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
        if (d < 0)
            return false;
        n = (n << 4) | static_cast<uint32_t>(d);
    }
    // Six digits lack an alpha byte and get a full one: "#336699" gives n = 0x336699 and then
    // 0x336699ff. Eight digits already end in their alpha.
    color = vrxColor::fromRGBA(sz.size() == 7 ? (n << 8) | 0xffu : n);
    return true;
}

void vrxApplyLayoutNode(vrxView &view, const vrxValue &node, const vrxLayoutContext &context,
                        const std::string &szWhere) {
    const NodeReader r(node, context, szWhere);
    applyView(view, r);
    // These tests are separate and not an else chain, because a view can match several: a page
    // control takes the control keys and then its own. Its actions are attached before its page is
    // set, which does no harm since setCurrentPage sends no event.
    if (auto *lpImageView = dynamic_cast<vrxImageView *>(&view)) {
        if (const vrxValue *lpName = r.get("image"))
            lpImageView->setImage(r.picture(*lpName));
    }
    if (auto *lpLabel = dynamic_cast<vrxLabel *>(&view))
        applyLabel(*lpLabel, r);
    if (auto *lpButton = dynamic_cast<vrxButton *>(&view))
        applyButton(*lpButton, r);
    if (auto *lpControl = dynamic_cast<vrxControl *>(&view))
        applyControl(*lpControl, r, context, szWhere);
    if (auto *lpScroll = dynamic_cast<vrxScrollView *>(&view))
        applyScrollView(*lpScroll, r);
    if (auto *lpPages = dynamic_cast<vrxPageControl *>(&view))
        applyPageControl(*lpPages, r);
}
