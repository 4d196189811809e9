// The panel classes a dashboard layout file may name.

#include "vrxpromodashboardPanelClasses.h"

#include "MMAnimatedGradientLabel.h"
#include "vrxLayout.h"
#include "vrxpromodashboardGameIconsView.h"
#include "vrxpromodashboardLoadingView.h"
#include "vrxpromodashboardMainTitleView.h"
#include "vrxpromodashboardWeeklyView.h"

namespace {
// Registers a factory under each panel's class name, so that a layout can make the panels by name
// at a node's frame. The template gives the factories one signature, returning the base view type
// whatever the class.
template <class T> std::shared_ptr<vrxView> make(const vrxRect &frame) { return std::make_shared<T>(frame); }
} // namespace

void vrxpromodashboardAddPanelClasses(vrxLayoutContext &context) {
    // A caller that wants its own class under one of these names has to register it before this
    // call, since emplace does not overwrite.
    context.classes.emplace("vrxpromodashboardGameIconsView", make<vrxpromodashboardGameIconsView>);
    context.classes.emplace("vrxpromodashboardMainTitleView", make<vrxpromodashboardMainTitleView>);
    context.classes.emplace("vrxpromodashboardLoadingView", make<vrxpromodashboardLoadingView>);
    context.classes.emplace("vrxpromodashboardWeeklyView", make<vrxpromodashboardWeeklyView>);
    // This label is made through its own initWithCoder, so the template does not fit; the stated
    // return type converts the result to the base view pointer.
    context.classes.emplace("MMAnimatedGradientLabel",
                            [](const vrxRect &frame) -> std::shared_ptr<vrxView> {
                                return MMAnimatedGradientLabel::initWithCoder(frame);
                            });
}
