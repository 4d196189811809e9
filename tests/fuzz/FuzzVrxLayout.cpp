// Fuzz target of the view kit's layout files: the input read as a layout whose owner has every
// picture, two actions and a class of its own; whatever tree it gives is drawn (labels' text
// included), hit-tested over the whole screen and tapped where it takes a touch.

#include "FuzzSupport.h"
#include "FuzzVrxViews.h"

#include "vrxImage.h"
#include "vrxLayout.h"
#include "vrxScreenMap.h"
#include "vrxView.h"

#include <cstdint>
#include <string_view>

namespace {

const vrxLayoutContext &context() {
    static const vrxLayoutContext g_context = [] {
        vrxLayoutContext c;
        auto lpPicture = vrxImage::fromPixels(std::vector<uint32_t>(16, 0xff00ff00u), 4, 4);
        c.lpPictures = [lpPicture](const std::string &) { return lpPicture; };
        c.actions["OnClose:"] = [](vrxControl &control) { control.removeFromSuperview(); };
        c.actions["changePage:"] = [](vrxControl &control) { control.setHidden(!control.isHidden()); };
        c.classes["vrxpromodashboardMainTitleView"] = [](const vrxRect &frame) {
            return std::make_shared<vrxView>(frame);
        };
        return c;
    }();
    return g_context;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *lpData, size_t nSize) {
    orvfuzz::beQuiet();
    const vrxLayout layout = vrxLayout::read(std::string_view(reinterpret_cast<const char *>(lpData), nSize), context());
    if (!layout.root())
        return 0;
    auto lpScreen = std::make_shared<vrxView>(vrxRect::make(0, 0, vrxScreenMap::kWidth, vrxScreenMap::kHeight));
    lpScreen->addSubview(layout.root());
    orvfuzz::drawAndTap(*lpScreen);
    return 0;
}
