// The picture of the OpenGL ES framebuffer: read back as RGBA bytes, which every ES version
// can give, and turned upright (the framebuffer's rows run bottom to top).

#include "vrxutils.h"

#include "KImage.h"
#include "KQRN.h"

#include <GLES2/gl2.h>

#include <cstring>
#include <memory>

std::unique_ptr<KImage> vrxutils::createImageFromOpenGLView() {
    while (glGetError() != GL_NO_ERROR) {
        // Errors of earlier calls are not the screenshot's.
    }
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    const GLint w = viewport[2], h = viewport[3];
    if (glGetError() != GL_NO_ERROR || w <= 0 || h <= 0 || !KImage::checkImageSize(w, h, "vrxlib")) {
        KQRN::logMessage("vrxlib: no picture of the OpenGL view (no framebuffer to read)");
        return nullptr;
    }
    const size_t nRow = static_cast<size_t>(w) * 4;
    std::unique_ptr<unsigned char[]> rows(new unsigned char[nRow * static_cast<size_t>(h)]);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(viewport[0], viewport[1], w, h, GL_RGBA, GL_UNSIGNED_BYTE, rows.get());
    if (glGetError() != GL_NO_ERROR) {
        KQRN::logMessage("vrxlib: no picture of the OpenGL view (the framebuffer cannot be read)");
        return nullptr;
    }
    uint32_t *lpPixels = new uint32_t[static_cast<size_t>(w) * static_cast<size_t>(h)];
    for (GLint y = 0; y < h; y++)
        memcpy(lpPixels + static_cast<size_t>(y) * static_cast<size_t>(w), rows.get() + static_cast<size_t>(h - 1 - y) * nRow, nRow);
    auto lpImage = std::make_unique<KImage>();
    lpImage->setPixels(static_cast<uint32_t>(w), static_cast<uint32_t>(h), true, lpPixels, false);
    return lpImage;
}
