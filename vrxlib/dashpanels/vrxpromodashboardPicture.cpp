// Pictures of the dashboard's zips as the view kit's images.

#include "vrxpromodashboardPicture.h"

#include "KImage.h"
#include "ZipLoaderVM.h"
#include "vrxImage.h"
#include "vrxutils.h"

std::shared_ptr<vrxImage> vrxpromodashboardPicture(const ZipLoaderVM *lpZip, const std::string &szName) {
    if (!lpZip || szName.empty())
        return nullptr;
    vrxZipPicture picture = vrxutils::loadImageFromZipFile(*lpZip, szName);
    return picture ? vrxImage::fromKImage(*picture.lpImage) : nullptr;
}
