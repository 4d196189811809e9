#pragma once
// A real headless game window for the registry: the fade picture, sound on the null device and
// a sleep that only yields, so that screens run as fast as the machine draws.

#include "GGameFixture.h"
#include "HeadlessWindow.h"

#include <memory>

namespace ggametest {

class ScreenFixture : public GGameFixture {
protected:
    void SetUp() override;
    void TearDown() override;
    /** Mounts the build's generated data set as the bundle. */
    void mountBundle();

    std::unique_ptr<orvtest::HeadlessWindow> _lpWindow;
};

/** A picture file of w x h pixels in the codec named by the format id (KImageHandler ids). */
std::string encodedPicture(int32_t nFormat, uint32_t nWidth, uint32_t nHeight);

} // namespace ggametest
