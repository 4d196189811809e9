#pragma once
// A view that shows a picture stretched over its bounds. Like the tablet's image views it takes
// no touches unless told to (setUserInteractionEnabled).

#include "vrxView.h"

#include <memory>

class vrxImage;

class vrxImageView : public vrxView {
public:
    /** At (0, 0), the picture's size (nothing for no picture). */
    explicit vrxImageView(std::shared_ptr<vrxImage> lpImage = nullptr);
    vrxImageView(const vrxRect &frame, std::shared_ptr<vrxImage> lpImage);

    const std::shared_ptr<vrxImage> &image() const { return _lpImage; }
    void setImage(std::shared_ptr<vrxImage> lpImage) { _lpImage = std::move(lpImage); }
    /** The bounds take the picture's size; the centre stays. */
    void sizeToFit();

    void drawContent(vrxCanvas &canvas, const vrxRect &bounds) override;

private:
    std::shared_ptr<vrxImage> _lpImage;
};
