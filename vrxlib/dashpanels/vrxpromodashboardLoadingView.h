#pragma once
// The dashboard's connecting panel, shown while an affiliate link takes long to open: a message
// and a cancel button that stops the link being opened. Its views come from the dashboard's
// layout file (connectOutlets); the button's action is action_cancel_button. Main thread only.

#include "vrxView.h"

#include <memory>
#include <string>

class vrxButton;
class vrxControl;
class vrxLabel;
class vrxLayout;

class vrxpromodashboardLoadingView : public vrxView {
public:
    explicit vrxpromodashboardLoadingView(const vrxRect &frame = {});

    /** Takes the outlets "messagetext" and "cancelbutton" from a layout as
     *  vrxpromodashboardGameIconsView::connectOutlets does. */
    void connectOutlets(const vrxLayout &layout, const std::string &szPanel);

    /** The message "vrxpromodashboard/connecting" and the button's title
     *  "vrxpromodashboard/cancel". */
    void setup();
    /** Cancels the affiliate link being opened. */
    void action_cancel_button(vrxControl &sender);

    std::shared_ptr<vrxLabel> messagetext;
    std::shared_ptr<vrxButton> cancelbutton;
};
