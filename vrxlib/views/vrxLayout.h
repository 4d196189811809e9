#pragma once
// Layout files: a view tree described in JSON, read through the library's JSON reader. Each node
// is an object naming its class ("class": one of the kit's, or one its owner makes), its outlet
// name ("outlet"), its "frame" [x, y, width, height] in its superview's points, what it shows
// (pictures by name, texts, colours), the owner's actions it calls ("actions": control event to
// action name, "OnClose:") and its "subviews", back to front:
//
//   {"class": "vrxView", "outlet": "view", "frame": [0, 0, 1024, 768], "subviews": [
//     {"class": "vrxImageView", "outlet": "backgroundImageView", "frame": [0, 0, 1024, 768],
//      "image": "background.png"},
//     {"class": "vrxButton", "outlet": "closeButton", "frame": [960, 10, 54, 54],
//      "images": {"normal": "close_up.png", "highlighted": "close_down.png"},
//      "actions": {"touchUpInside": "OnClose:"}}]}
//
// Node keys for every view: "hidden", "alpha", "tag", "interaction", "clips", "background"
// ("#RRGGBB" or "#RRGGBBAA"). Image views: "image". Labels: "text", "font" {"size", "bold"},
// "textColor", "alignment" ("left", "center", "right"), "lines", "shadowColor", "shadowOffset"
// [x, y]. Buttons: "images", "titles", "titleColors" (each by state: "normal", "highlighted",
// "selected", "disabled"), "font", "titleInsets" [left, right], "enabled", "selected". Scroll views: "paging",
// "contentSize" [w, h], "scrollEnabled". Page controls: "pages", "currentPage". Controls:
// "actions" by event ("touchDown", "touchUpInside", "touchUpOutside", "touchCancel",
// "valueChanged").
//
// The reader makes what it can of a damaged file: a node that is no object, a value of the wrong
// kind or out of range, an unknown action or a missing picture is left out with a log line; an
// unknown class is made a plain view; a second outlet of a name already taken keeps the first.
// Only a text that is no JSON or whose top is no object gives no tree. Main thread only.

#include "vrxControl.h"

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "vrxValue.h"

class vrxImage;
class vrxView;

/** What a layout needs of its owner. */
struct vrxLayoutContext {
    /** A picture by file name (the owner's zips); null when there is none. */
    std::function<std::shared_ptr<vrxImage>(const std::string &szName)> lpPictures;
    /** The owner's actions by name. */
    std::map<std::string, vrxControl::Action> actions;
    /** The owner's own view classes by name, each made at a frame. */
    std::map<std::string, std::function<std::shared_ptr<vrxView>(const vrxRect &frame)>> classes;
};

class vrxLayout {
public:
    /** Views in one file, at most; the rest is left out. */
    static constexpr size_t kMaxViews = 2000;
    /** Subviews inside one another, at most. */
    static constexpr int32_t kMaxDepth = 24;
    /** The largest layout text. */
    static constexpr size_t kMaxTextSize = 1u << 20;

    /** Reads a layout text; root() is null when it gives no tree. */
    static vrxLayout read(std::string_view szText, const vrxLayoutContext &context);
    /** Reads a parsed layout. */
    static vrxLayout fromValue(const vrxValue &value, const vrxLayoutContext &context);

    const std::shared_ptr<vrxView> &root() const { return _lpRoot; }
    const std::map<std::string, std::shared_ptr<vrxView>> &outlets() const { return _outlets; }
    /** An outlet of a class (or one derived from it); null when absent or of another class. */
    template <class T> std::shared_ptr<T> outlet(const std::string &szName) const {
        auto it = _outlets.find(szName);
        return it == _outlets.end() ? nullptr : std::dynamic_pointer_cast<T>(it->second);
    }

private:
    class Reader;

    std::shared_ptr<vrxView> _lpRoot;
    std::map<std::string, std::shared_ptr<vrxView>> _outlets;
};
