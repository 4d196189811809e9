#pragma once
// Draws a view tree over the game's finished frame with the engine's pictures and batch: each
// view picture becomes an engine picture of the window the first time it is drawn (kept while
// the image lives and the window stays), and the quads of one picture in a row go out in one
// batch. The tree's pictures are gathered first and then drawn, each as its inked parts only
// (vrxImage::inkedRects), and each one round the opaque core of a later upright picture shown at
// full opacity (vrxImage::opaqueCore), which would cover it there: the pixels left out are those
// that would only have received clear texels or been covered. Points map into the game's screen
// as vrxScreenMap says. Main thread only.

#include "vrxCanvas.h"
#include "vrxScreenMap.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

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
    /** Draws every picture whole, its clear and covered parts too (for comparing the drawings). */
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
    /** A cut in game units: left, top, right, bottom. */
    struct Cut {
        float x1, y1, x2, y2;
        bool isEmpty() const { return x2 <= x1 || y2 <= y1; }
        bool operator==(const Cut &) const = default;
    };
    /** A picture to draw: its corners on the game screen, colour and cut. */
    struct Drawing {
        std::shared_ptr<vrxImage> lpImage;
        vrxPoint corners[4];
        float r, g, b, a;
        std::optional<Cut> cut;
    };

    KGraphic *pictureOf(const std::shared_ptr<vrxImage> &lpImage);
    void drawAll();
    /** Where a drawing surely hides what lies under it, in whole game units; empty: nowhere. */
    Cut coverOf(const Drawing &drawing) const;
    void drawPicture(const Drawing &drawing);
    void cutTo(const std::optional<Cut> &cut);
    void flush();
    void dropUnused();

    KWindow *_lpWindow = nullptr;
    vrxScreenMap _map;
    float _fGameWidth = 0, _fGameHeight = 0;
    std::vector<Drawing> _drawings;
    std::optional<Cut> _cut;
    std::unique_ptr<KBatch> _lpBatch;
    KGraphic *_lpBatchGraphic = nullptr;
    std::unordered_map<const vrxImage *, Picture> _pictures;
    std::shared_ptr<vrxImage> _lpWhite;
    bool _bWholePictures = false;
};
