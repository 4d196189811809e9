#pragma once
// A picture of one of the dashboard's zips for its views.

#include <memory>
#include <string>

class ZipLoaderVM;
class vrxImage;

/** The zip's picture of that name (its device variant, "png" then "jpg"); null without a zip,
 *  without a name or when the zip has no such picture. */
std::shared_ptr<vrxImage> vrxpromodashboardPicture(const ZipLoaderVM *lpZip, const std::string &szName);
