// The layout reader's tree: classes, outlets, subviews, and the limits of a file.

#include "vrxLayout.h"

#include "vrxButton.h"
#include "vrxImageView.h"
#include "vrxLabel.h"
#include "vrxLayoutProperties.h"
#include "vrxPageControl.h"
#include "vrxScrollView.h"

#include "vrxJson.h"

#include "KQRN.h"

// Builds a view tree from a parsed layout, parents before children. read parses the text,
// fromValue checks the top value and runs one Reader over it, and node makes each view, applies
// its properties, records its outlet and then descends into its subviews. Mistakes are logged with
// the place in the tree and cost only the part concerned. The Reader holds references, so the
// layout and the context must outlive it.
class vrxLayout::Reader {
public:
    Reader(vrxLayout &layout, const vrxLayoutContext &context) : _layout(layout), _context(context) {}

    // Null means that this node and everything below it are dropped; the caller goes on with the
    // next one. In szWhere, "root/2/0" is the first subview of the root's third.
    std::shared_ptr<vrxView> node(const vrxValue &value, int32_t nDepth, const std::string &szWhere) {
        if (!value.is_object()) {
            KQRN::logMessage("vrxLayout: %s is no object; left out", szWhere.c_str());
            return nullptr;
        }
        // The count runs over the whole tree while the depth follows one branch, with the root at
        // 1. Testing before the view is made bounds both the recursion and the number of views.
        if (_nViews >= kMaxViews || nDepth > kMaxDepth) {
            KQRN::logMessage("vrxLayout: %s is past the layout's limits; left out", szWhere.c_str());
            return nullptr;
        }
        _nViews++;
        vrxRect frame;
        if (const vrxValue *lpFrame = vrxValues::member(value, "frame"); lpFrame && !vrxLayoutRect(*lpFrame, frame))
            KQRN::logMessage("vrxLayout: %s has a bad frame; it is left empty", szWhere.c_str());
        const vrxValue *lpClass = vrxValues::member(value, "class");
        std::shared_ptr<vrxView> lpView = make(lpClass ? vrxValues::toText(*lpClass, "vrxView") : "vrxView", frame,
                                               szWhere);
        vrxApplyLayoutNode(*lpView, value, _context, szWhere);
        takeOutlet(value, lpView, szWhere);

        if (const vrxValue *lpSubs = vrxValues::member(value, "subviews")) {
            if (!lpSubs->is_array()) {
                KQRN::logMessage("vrxLayout: %s has subviews that are no list; left out", szWhere.c_str());
            } else {
                size_t i = 0;
                for (const vrxValue &sub : *lpSubs) {
                    if (std::shared_ptr<vrxView> lpSub = node(sub, nDepth + 1, szWhere + "/" + std::to_string(i)))
                        lpView->addSubview(lpSub);
                    // Counts rejected entries too, so the paths in the log match the positions in
                    // the list.
                    i++;
                }
            }
        }
        return lpView;
    }

private:
    // The context's classes are asked first and may thus replace a built-in name; an empty maker,
    // or one that returns null, falls through to the built-in ones. An unknown name still gives a
    // plain view, since node uses the result without a null check.
    std::shared_ptr<vrxView> make(const std::string &szClass, const vrxRect &frame, const std::string &szWhere) {
        if (auto it = _context.classes.find(szClass); it != _context.classes.end() && it->second)
            if (std::shared_ptr<vrxView> lpView = it->second(frame))
                return lpView;
        if (szClass == "vrxView")
            return std::make_shared<vrxView>(frame);
        if (szClass == "vrxImageView")
            return std::make_shared<vrxImageView>(frame, nullptr);
        if (szClass == "vrxLabel")
            return std::make_shared<vrxLabel>(frame);
        if (szClass == "vrxButton")
            return std::make_shared<vrxButton>(frame);
        if (szClass == "vrxScrollView")
            return std::make_shared<vrxScrollView>(frame);
        if (szClass == "vrxPageControl")
            return std::make_shared<vrxPageControl>(frame);
        KQRN::logMessage("vrxLayout: %s has the unknown class \"%s\"; it is a plain view", szWhere.c_str(),
                         szClass.c_str());
        return std::make_shared<vrxView>(frame);
    }

    void takeOutlet(const vrxValue &value, const std::shared_ptr<vrxView> &lpView, const std::string &szWhere) {
        const vrxValue *lpName = vrxValues::member(value, "outlet");
        if (!lpName)
            return;
        const std::string szName = vrxValues::toText(*lpName);
        if (szName.empty()) {
            KQRN::logMessage("vrxLayout: %s has an outlet that is no name; left out", szWhere.c_str());
            return;
        }
        // emplace leaves an existing entry alone. As a view is recorded before its subviews, a
        // parent wins a name over its descendants.
        if (!_layout._outlets.emplace(szName, lpView).second)
            KQRN::logMessage("vrxLayout: %s names the outlet \"%s\" again; the first is kept", szWhere.c_str(),
                             szName.c_str());
    }

    vrxLayout &_layout;
    const vrxLayoutContext &_context;
    size_t _nViews = 0;
};

vrxLayout vrxLayout::fromValue(const vrxValue &value, const vrxLayoutContext &context) {
    vrxLayout layout;
    if (!value.is_object()) {
        KQRN::logMessage("vrxLayout: the layout is no object");
        return layout;
    }
    Reader reader(layout, context);
    layout._lpRoot = reader.node(value, 1, "root");
    return layout;
}

vrxLayout vrxLayout::read(std::string_view szText, const vrxLayoutContext &context) {
    vrxValue value;
    std::string szWhy;
    if (!vrxJson::parse(szText, value, &szWhy, kMaxTextSize)) {
        // A text that does not parse, or exceeds the size limit given to the parser, ends here
        // with a default layout: no node is read and no outlet recorded.
        KQRN::logMessage("vrxLayout: not a layout: %s", szWhy.c_str());
        return {};
    }
    return fromValue(value, context);
}
