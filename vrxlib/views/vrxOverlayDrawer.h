#pragma once
// Draws a view tree over the game's finished frame with the engine's pictures and batch: each
// view picture becomes an engine picture of the window the first time it is drawn (kept while
// the image lives and the window stays), and the quads of one picture in a row go out in one
// batch. A picture is drawn as its inked parts only (vrxImage::inkedRects): the pixels left out
// are those that would only have received clear texels. Points map into the game's screen as
// vrxScreenMap says. Main thread only.

#include "vrxCanvas.h"
#include "vrxScreenMap.h"

#include <cstdint>
#include <memory>
#include <unordered_map>

class KBatch;
class KGraphic;
class KWindow;
class vrxImage;

class vrxOverlayDrawer : public vrxCanvas {
public:
    vrxOverlayDrawer();
    ~vrxOverlayDrawer() override;

    /** Draws the tree over the window's frame with the game's default world view. */
    void draw(KWindow &window, vrxView &root);
    /** Drops every engine picture and the batch (the window they were made for is going). */
    void forgetWindow();
    /** How many engine pictures are held (for tests). */
    size_t pictureCount() const { return _pictures.size(); }
    /** Draws every picture as one quad, its clear parts too (for comparing the two drawings). */
    void drawWholePictures(bool bWhole) { _bWholePictures = bWhole; }

    void drawImage(const std::shared_ptr<vrxImage> &lpImage, const vrxRect &rect, const vrxColor &tint) override;
    void fillRect(const vrxRect &rect, const vrxColor &color) override;

protected:
    void setClip(const vrxRect *lpRect) override;

private:
    struct Picture {
        std::weak_ptr<vrxImage> lpImage;
        std::unique_ptr<KGraphic> lpGraphic;
    };

    KGraphic *pictureOf(const std::shared_ptr<vrxImage> &lpImage);
    void flush();
    void dropUnused();

    KWindow *_lpWindow = nullptr;
    vrxScreenMap _map;
    std::unique_ptr<KBatch> _lpBatch;
    KGraphic *_lpBatchGraphic = nullptr;
    std::unordered_map<const vrxImage *, Picture> _pictures;
    std::shared_ptr<vrxImage> _lpWhite;
    bool _bWholePictures = false;
};
