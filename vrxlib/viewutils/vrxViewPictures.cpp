// Image views of the library's zips' pictures and buttons of the bundle's pictures.

#include "vrxViewUtils.h"

#include "KImage.h"
#include "KQRN.h"
#include "ZipLoaderVM.h"
#include "vrxButton.h"
#include "vrxDevice.h"
#include "vrxFile.h"
#include "vrxImage.h"
#include "vrxImageView.h"

namespace {

/** No picture of the bundle's is larger than this. */
constexpr size_t kMaxPictureFileSize = 16u << 20;

/** The bundle's picture "<folder>/<name>.png"; null, with a log line, when it cannot be had. */
std::shared_ptr<vrxImage> bundlePicture(const std::string &szFolder, const std::string &szName) {
    // An empty folder adds no slash: folder "ui" and name "ok" give "ui/ok.png", an empty folder
    // gives "ok.png".
    const std::string szResource = (szFolder.empty() ? "" : szFolder + "/") + szName + ".png";
    std::string szBytes, szWhy;
    if (vrxFile::readWhole(vrxDevice::bundlePath(szResource), kMaxPictureFileSize, szBytes, szWhy) !=
        vrxFile::vrxRead::kRead) {
        KQRN::logMessage("vrxlib: no button picture %s (%s)", szResource.c_str(), szWhy.c_str());
        return nullptr;
    }
    return vrxImage::fromBytes(reinterpret_cast<const uint8_t *>(szBytes.data()), szBytes.size());
}

} // namespace

std::shared_ptr<vrxImageView> vrxViewUtils::createViewFromImage(const ZipLoaderVM &zip, const std::string &szName) {
    const vrxZipPicture picture = vrxutils::loadImageFromZipFile(zip, szName);
    if (!picture)
        return nullptr;
    // The KImage belongs to picture and is freed when this method returns; the view keeps the
    // vrxImage made from it.
    std::shared_ptr<vrxImage> lpImage = vrxImage::fromKImage(*picture.lpImage);
    if (!lpImage)
        return nullptr;
    auto lpView = std::make_shared<vrxImageView>(lpImage);
    // Set before the frame below, which takes imageSize() as the picture's size in points: 200
    // pixels at scale 2 are meant to cover 100 points.
    lpView->setImageScale(picture.fScale);
    lpView->setContentMode(vrxContentMode::TOP_LEFT);
    lpView->setBackgroundColor(vrxColor::clear());
    lpView->setFrame({{0, 0}, lpView->imageSize()});
    return lpView;
}

std::shared_ptr<vrxImageView> vrxViewUtils::createViewFromImage(const ZipLoaderVM &zip, const std::string &szName,
                                                                float x, float y, uint32_t nAnchor) {
    // setPos works from the size of the view's frame, so the frame must be set first; the overload
    // above does that. A null view is passed on unplaced.
    std::shared_ptr<vrxImageView> lpView = createViewFromImage(zip, szName);
    if (lpView)
        setPos(*lpView, x, y, nAnchor);
    return lpView;
}

std::shared_ptr<vrxButton> vrxViewUtils::createButton(const std::string &szPicture, const std::string &szPressedPicture,
                                                      const std::string &szFolder) {
    auto lpButton = std::make_shared<vrxButton>();
    std::shared_ptr<vrxImage> lpNormal = bundlePicture(szFolder, szPicture);
    // lpNormal may be null here. The button is still built and returned, so the caller gets a
    // button even when no picture could be loaded.
    lpButton->setBackgroundImage(vrxControlState::NORMAL, lpNormal);
    if (!szPressedPicture.empty()) {
        std::shared_ptr<vrxImage> lpPressed = bundlePicture(szFolder, szPressedPicture);
        lpButton->setBackgroundImage(vrxControlState::HIGHLIGHTED, lpPressed);
        lpButton->setBackgroundImage(vrxControlState::SELECTED, lpPressed);
    }
    // This goes by the name, not by the loaded picture: a pressed name whose file is missing turns
    // the darkening off as well.
    lpButton->setAdjustsImageWhenHighlighted(szPressedPicture.empty());
    // Only the normal picture sizes the button; a pressed picture of another size does not change
    // the frame.
    if (lpNormal)
        lpButton->setFrame(vrxRect::make(0, 0, static_cast<float>(lpNormal->width()), static_cast<float>(lpNormal->height())));
    return lpButton;
}
