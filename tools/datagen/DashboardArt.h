#pragma once
// The promotion dashboard's pictures (PNG entries of its two zips), each with its size and
// painter.

#include "Canvas.h"

#include <functional>
#include <string>
#include <vector>

namespace datagen {

struct DashboardPicture {
    std::string name;
    int width, height;
    std::function<Canvas(int width, int height)> paint;
};

/** The library's common pictures; a savings tag "icon_<n>.png" for each value. */
std::vector<DashboardPicture> dashboardResourcePictures(const std::vector<int> &savings);
/** The game's own: its title, its full-screen background and the skinned windowed look. */
std::vector<DashboardPicture> dashboardGamePictures();

} // namespace datagen
