#pragma once
// A view that shows a picture, stretched over its bounds or at its own size from the top-left
// corner. Like the tablet's image views it takes no touches unless told to
// (setUserInteractionEnabled).

#include "vrxView.h"

#include <memory>

class vrxImage;

/** How an image view lays its picture out. */
enum class vrxContentMode : int32_t {
    /** Stretched over the bounds. */
    SCALE_TO_FILL = 0,
    /** At its own size in points from the bounds' top-left corner, whatever the bounds' size
     *  (not cut to them unless the view clips). */
    TOP_LEFT,
};

class vrxImageView : public vrxView {
public:
    /** At (0, 0), the picture's size (nothing for no picture). */
    explicit vrxImageView(std::shared_ptr<vrxImage> lpImage = nullptr);
    vrxImageView(const vrxRect &frame, std::shared_ptr<vrxImage> lpImage);

    const std::shared_ptr<vrxImage> &image() const { return _lpImage; }
    void setImage(std::shared_ptr<vrxImage> lpImage) { _lpImage = std::move(lpImage); }
    /** The bounds take the picture's size in points; the centre stays. */
    void sizeToFit();

    vrxContentMode contentMode() const { return _contentMode; }
    void setContentMode(vrxContentMode mode) { _contentMode = mode; }
    /** The picture's pixels a point (a high-resolution picture: 2); 0 or less reads 1. */
    float imageScale() const { return _fImageScale; }
    void setImageScale(float fScale) { _fImageScale = fScale > 0 ? fScale : 1; }
    /** The picture's size in points: its pixels over the image scale; empty without one. */
    vrxSize imageSize() const;

    void drawContent(vrxCanvas &canvas, const vrxRect &bounds) override;

private:
    std::shared_ptr<vrxImage> _lpImage;
    vrxContentMode _contentMode = vrxContentMode::SCALE_TO_FILL;
    float _fImageScale = 1;
};
