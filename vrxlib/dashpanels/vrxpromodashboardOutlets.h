#pragma once
// How a dashboard panel finds its views in the dashboard's layout file: the outlet
// "<panel>.<name>" (the panel's outlet name, then the panel's own name for the view), else the
// plain name; taken only when it lies inside the panel and is of the wanted class, so that two
// panels' views of the same name ("title") never cross.

#include "vrxLayout.h"
#include "vrxView.h"

#include <memory>
#include <string>

template <class T>
std::shared_ptr<T> vrxpromodashboardOutlet(const vrxLayout &layout, const vrxView &panel, const std::string &szPanel,
                                           const std::string &szName) {
    for (const std::string &szKey : {szPanel + "." + szName, szName}) {
        std::shared_ptr<T> lpView = layout.outlet<T>(szKey);
        if (lpView && lpView.get() != &panel && lpView->isDescendantOf(&panel))
            return lpView;
    }
    return nullptr;
}
