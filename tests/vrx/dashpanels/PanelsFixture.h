#pragma once
// The dashboard panels' tests: the view kit's fixture, the dashboard's string table in English,
// zips of pictures and files made in the test, and the dashboard's calls recorded (the links
// opened, continue and main menu) with the offers' wall clock tied to the run loop's fake clock.

#include "ViewsFixture.h"

#include "vrxValue.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

class ZipLoaderVM;

namespace vrxtest {

/** A PNG file of one colour (a picture word: bytes red, green, blue, alpha). */
std::string pngOf(uint32_t nWidth, uint32_t nHeight, uint32_t nRGBA);
/** A zip reader of these entries (name to bytes). */
std::shared_ptr<const ZipLoaderVM> zipOf(const std::map<std::string, std::string> &entries);

class PanelsFixture : public ViewsFixture {
protected:
    /** The wall clock when the fake clock starts: 2026-06-01 12:00:00 UTC. */
    static constexpr int64_t kStartSeconds = 1780315200;

    /** The notification centre is emptied before the test's panels are made (they observe the
     *  application's notices from birth). */
    PanelsFixture();
    void SetUp() override;
    void TearDown() override;

    /** The current ad package the panels find (null: none). */
    std::shared_ptr<const ZipLoaderVM> _lpPackage;
    bool _bWindowed = false;
    bool _bSkinned = false;
    /** "url place name" of each link opened; "continue" and "mainmenu" of each message. */
    std::vector<std::string> _calls;

    /** The panels then take the ad package manager's current package instead of _lpPackage. */
    void useThePackageManager();
    /** The package manager holds a package of these entries. */
    void holdPackage(const std::map<std::string, std::string> &entries);

    /** Seconds since 1970 of the wall clock the panels read now. */
    int64_t wallNow() const;

private:
    void installHooks(bool bOwnPackage);
};

/** A date as the publisher's files write it ("2026-06-01 12:00:00 GMT"). */
std::string dateText(int64_t nSeconds);

} // namespace vrxtest
