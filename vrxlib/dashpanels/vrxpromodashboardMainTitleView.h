#pragma once
// The dashboard's title panel: the game's title and icon, the play (or resume) button and, on
// the windowed dashboard, the main-menu button. Its views come from the dashboard's layout file
// (connectOutlets); the buttons' actions are playbuttonclick and mmbuttonclick. Main thread only.

#include "vrxView.h"

#include <memory>
#include <string>

class ZipLoaderVM;
class vrxButton;
class vrxControl;
class vrxImageView;
class vrxLabel;
class vrxLayout;

class vrxpromodashboardMainTitleView : public vrxView {
public:
    explicit vrxpromodashboardMainTitleView(const vrxRect &frame = {});

    /** Takes the outlets "background", "title", "icon", "playbutton" and "mmbutton" from a
     *  layout as vrxpromodashboardGameIconsView::connectOutlets does. */
    void connectOutlets(const vrxLayout &layout, const std::string &szPanel);

    /** Keeps the dashboard's two zips (not owned: they outlive the panel), sets the title's text
     *  and loads the pictures. */
    void start(const ZipLoaderVM *lpResources, const ZipLoaderVM *lpGamespecific);
    /** The panel's pictures and button titles (the skin's buttons when the dashboard is
     *  skinned); a missing picture keeps the layout's. */
    void loadImages();

    void playbuttonclick(vrxControl &sender);
    void mmbuttonclick(vrxControl &sender);

    std::shared_ptr<vrxImageView> background;
    std::shared_ptr<vrxLabel> title;
    std::shared_ptr<vrxButton> icon;
    std::shared_ptr<vrxButton> playbutton;
    std::shared_ptr<vrxButton> mmbutton;

private:
    const ZipLoaderVM *_lpResources = nullptr;
    const ZipLoaderVM *_lpGamespecific = nullptr;
};
