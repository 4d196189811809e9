// The texts and boxes of a view tree (see VrxTextFit.h).

#include "VrxTextFit.h"

#include "vrxButton.h"
#include "vrxImageView.h"
#include "vrxLabel.h"
#include "vrxScrollView.h"
#include "vrxText.h"
#include "vrxView.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace vrxtextfit {

namespace {

/** Pictures up to this size (points) are boxes texts keep clear of; larger ones are backdrops. */
constexpr float kLargestBoxPicture = 200;

textfit::Rect toRect(const vrxRect &r) {
    return {r.origin.x, r.origin.y, r.origin.x + r.size.width, r.origin.y + r.size.height};
}

textfit::Rect intersect(const textfit::Rect &a, const textfit::Rect &b) {
    return {std::max(a.x1, b.x1), std::max(a.y1, b.y1), std::min(a.x2, b.x2), std::min(a.y2, b.y2)};
}

class Walk {
public:
    explicit Walk(textfit::Screen &screen) : _screen(screen) {}

    void view(const vrxView &view, const vrxTransform &toScreen, const std::optional<textfit::Rect> &clip) {
        const vrxRect bounds = {view.bounds().origin, view.presentation().size};
        const textfit::Rect box = toRect(toScreen.applyToRect(bounds));
        const auto nOwner = reinterpret_cast<uintptr_t>(&view);
        _owners.push_back(nOwner);
        const bool bSmall = bounds.size.width <= kLargestBoxPicture && bounds.size.height <= kLargestBoxPicture;
        // A button's title is a label over it, its subview; a large button without a title is a
        // panel that takes taps (the weekly deal's), under its texts.
        if (const auto *lpButton = dynamic_cast<const vrxButton *>(&view)) {
            if (bSmall || !lpButton->currentTitle().empty())
                addBox("button \"" + lpButton->currentTitle() + "\"", box, clip, nOwner);
        } else if (const auto *lpLabel = dynamic_cast<const vrxLabel *>(&view)) {
            text(lpLabel->text(), lpLabel->style(), lpLabel->drawnFontSize(), bounds, toScreen, clip, "label's box");
        } else if (dynamic_cast<const vrxImageView *>(&view) && bSmall) {
            addBox("a picture", box, clip, nOwner);
        }
        std::optional<textfit::Rect> inner = clip;
        if (view.clipsToBounds())
            inner = clip ? intersect(*clip, box) : box;
        for (const auto &lpSub : view.subviews()) {
            const vrxViewState &s = lpSub->presentation();
            if (lpSub->isHidden() || s.fAlpha <= 0)
                continue;
            const vrxRect sub = lpSub->bounds();
            const vrxTransform toCentre =
                vrxTransform::translation(-(sub.origin.x + s.size.width / 2), -(sub.origin.y + s.size.height / 2));
            const vrxTransform toParent =
                vrxTransform::translation(s.center.x, s.center.y).after(s.transform.after(toCentre));
            this->view(*lpSub, toScreen.after(toParent), inner);
        }
        _owners.pop_back();
    }

private:
    /** A box as far as it shows (none where a view cuts it away). */
    void addBox(const std::string &szName, const textfit::Rect &box, const std::optional<textfit::Rect> &clip,
                uintptr_t nOwner) {
        const textfit::Rect shown = clip ? intersect(box, *clip) : box;
        if (!shown.empty())
            _screen.boxes.push_back(textfit::Box{szName, shown, nOwner});
    }

    /** A text of a label or button: its whole extent (each line as wide as it measures, where
     *  the alignment puts it, the lines centred in the height). */
    void text(const std::string &szText, const vrxTextStyle &style, float fDrawnSize, const vrxRect &bounds,
              const vrxTransform &toScreen, const std::optional<textfit::Rect> &clip, const char *lpszRoom) {
        const textfit::Rect box = toRect(toScreen.applyToRect(bounds));
        // A label that a view cuts away whole (on a page scrolled out of sight) is not shown.
        if (szText.empty() || bounds.size.width <= 0 || (clip && intersect(box, *clip).empty()))
            return;
        vrxTextStyle drawn = style;
        drawn.font.fSize = fDrawnSize;
        std::vector<std::string> lines;
        if (style.nLines == 1 || style.lineBreak == vrxLineBreak::CLIP)
            lines = {szText};
        else
            lines = vrxText::breakLines(szText, drawn, bounds.size.width, style.nLines);
        const float fLine = vrxText::lineHeight(drawn.font);
        float y = bounds.origin.y + (bounds.size.height - fLine * static_cast<float>(lines.size())) / 2;
        textfit::Text text;
        text.szText = szText;
        bool bFirst = true;
        for (const std::string &szLine : lines) {
            const float w = vrxText::measure(szLine, drawn.font).width;
            float x = bounds.origin.x;
            if (style.alignment == vrxTextAlignment::CENTER)
                x += (bounds.size.width - w) / 2;
            else if (style.alignment == vrxTextAlignment::RIGHT)
                x += bounds.size.width - w;
            const textfit::Rect line = toRect(toScreen.applyToRect(vrxRect::make(x, y, w, fLine)));
            text.ink = bFirst ? line
                              : textfit::Rect{std::min(text.ink.x1, line.x1), std::min(text.ink.y1, line.y1),
                                              std::max(text.ink.x2, line.x2), std::max(text.ink.y2, line.y2)};
            bFirst = false;
            y += fLine;
        }
        text.room = textfit::Box{clip ? std::string(lpszRoom) + " in its clipping view" : lpszRoom,
                                 clip ? intersect(box, *clip) : box, _owners.back()};
        text.owners = _owners;
        text.fZoom = style.font.fSize > 0 ? fDrawnSize / style.font.fSize : 1;
        _screen.texts.push_back(std::move(text));
    }

    textfit::Screen &_screen;
    std::vector<uintptr_t> _owners;
};

} // namespace

void addViews(textfit::Screen &screen, const vrxView &root) {
    if (root.isHidden() || root.presentation().fAlpha <= 0)
        return;
    const vrxRect bounds = root.bounds();
    Walk(screen).view(root, vrxTransform::translation(-bounds.origin.x, -bounds.origin.y), std::nullopt);
}

std::vector<std::string> faultsOnEveryPage(const std::string &szScreen, const std::string &szLanguage,
                                           const vrxView &root, vrxScrollView &strip,
                                           const std::function<void()> &lpSettle,
                                           const textfit::LanguageTexts *lpLanguage) {
    std::vector<std::string> faults;
    const float fPageWidth = strip.frame().size.width;
    const int32_t nPages = fPageWidth > 0 ? static_cast<int32_t>(strip.contentSize().width / fPageWidth + 0.5f) : 0;
    for (int32_t nPage = 0; nPage < std::max(nPages, 1); nPage++) {
        strip.setContentOffset({nPage * fPageWidth, 0}, false);
        if (lpSettle)
            lpSettle();
        textfit::Screen screen;
        screen.szName = szScreen + ", page " + std::to_string(nPage + 1) + " of its games";
        screen.szLanguage = szLanguage;
        addViews(screen, root);
        if (screen.texts.empty())
            faults.push_back(screen.szName + " in " + szLanguage + ": no text shows");
        for (std::string &szFault : textfit::judge(screen))
            faults.push_back(std::move(szFault));
        if (lpLanguage)
            for (std::string &szFault : textfit::textsNotIn(screen, *lpLanguage))
                faults.push_back(std::move(szFault));
    }
    return faults;
}

} // namespace vrxtextfit
