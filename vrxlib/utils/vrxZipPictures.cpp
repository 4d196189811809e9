// Pictures out of the library's zips, at the scale the caller starts from.

#include "vrxutils.h"

#include "KImage.h"
#include "ZipLoaderVM.h"

vrxZipPicture vrxutils::loadImageFromZipFile(const ZipLoaderVM &zip, const std::string &szName, float fScale) {
    vrxZipPicture picture = zip.fileAsImage(szName);
    if (picture && picture.fScale == 1.0f)
        picture.fScale = fScale;
    return picture;
}
