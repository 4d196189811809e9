// The dashboard's connecting panel.

#include "vrxpromodashboardLoadingView.h"

#include "vrxButton.h"
#include "vrxLabel.h"
#include "vrxStrings.h"
#include "vrxpromodashboardOutlets.h"
#include "vrxutils.h"

// Puts the texts on the connecting panel and passes a tap on cancel to vrxutils, which keeps track
// of the link being opened. setup fills only views already taken from the layout, so
// connectOutlets has to run first.
vrxpromodashboardLoadingView::vrxpromodashboardLoadingView(const vrxRect &frame) : vrxView(frame) {}

void vrxpromodashboardLoadingView::connectOutlets(const vrxLayout &layout, const std::string &szPanel) {
    messagetext = vrxpromodashboardOutlet<vrxLabel>(layout, *this, szPanel, "messagetext");
    cancelbutton = vrxpromodashboardOutlet<vrxButton>(layout, *this, szPanel, "cancelbutton");
}

void vrxpromodashboardLoadingView::setup() {
    // Each view is tested by itself, so a layout without one still gets the other's text.
    if (messagetext)
        messagetext->setText(vrxStrings::stringFromKey("vrxpromodashboard/connecting"));
    if (cancelbutton)
        cancelbutton->setTitle(vrxControlState::NORMAL, vrxStrings::stringFromKey("vrxpromodashboard/cancel"));
}

void vrxpromodashboardLoadingView::action_cancel_button(vrxControl &) { vrxutils::cancelCurrentLinkshareURL(); }
