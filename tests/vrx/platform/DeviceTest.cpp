// The device and installation facts: the bundle's names agree with the Info.plist the build
// made, the game's state folder and the Documents folder in it are made in the XDG data folder,
// and the languages follow the environment.

#include "KBundleInfo.h"
#include "TestSupport.h"
#include "vrxDevice.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>
#include <vector>

namespace {

bool isFolder(const std::string &szPath) {
    struct stat info = {};
    return stat(szPath.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

TEST(VrxDevice, BundleNamesAreThoseOfTheBuiltInfoPlist) {
    ASSERT_TRUE(KBundleInfo::loadFile(ORV_BUNDLE_DIR "/Info.plist"));
    const struct {
        const char *lpszKey;
        const char *lpszConstant;
    } names[] = {
        {"CFBundleIdentifier", vrxDevice::bundleIdentifier()},
        {"CFBundleName", vrxDevice::bundleName()},
        {"CFBundleVersion", vrxDevice::bundleVersion()},
    };
    for (const auto &name : names) {
        std::string szValue;
        EXPECT_TRUE(KBundleInfo::getInfoString(name.lpszKey, szValue)) << name.lpszKey;
        EXPECT_EQ(szValue, name.lpszConstant) << name.lpszKey;
    }
    KBundleInfo::clear();
}

TEST(VrxDevice, DocumentsLieInTheUserStateFolder) {
    orvtest::TempDir dir;
    orvtest::SavedEnv saved("XDG_DATA_HOME");
    orvtest::setEnv("XDG_DATA_HOME", dir.path());
    const std::string szExpected = dir.path() + "/Quillmoor Games/Orvalune HD/Documents";
    EXPECT_EQ(vrxDevice::stateFolder(), dir.path() + "/Quillmoor Games/Orvalune HD");
    EXPECT_EQ(vrxDevice::documentsFolder(), szExpected);
    EXPECT_TRUE(isFolder(szExpected));
    EXPECT_EQ(vrxDevice::documentsPath("vrxlib_settings_0.plist"), szExpected + "/vrxlib_settings_0.plist");

    // A file where a folder must be: no Documents, nothing written anywhere else.
    orvtest::TempDir blocked;
    ASSERT_TRUE(orvtest::writeFile(blocked.file("Quillmoor Games"), "a file"));
    orvtest::setEnv("XDG_DATA_HOME", blocked.path());
    EXPECT_EQ(vrxDevice::stateFolder(), "");
    EXPECT_EQ(vrxDevice::documentsFolder(), "");
    EXPECT_EQ(vrxDevice::documentsPath("x"), "");
}

TEST(VrxDevice, LanguagesFollowTheEnvironment) {
    orvtest::SavedEnv language("LANGUAGE"), all("LC_ALL"), messages("LC_MESSAGES"), lang("LANG");
    for (const char *lpszName : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"})
        unsetenv(lpszName);
    EXPECT_EQ(vrxDevice::preferredLanguages(), std::vector<std::string>{"en"}) << "none named: English";
    orvtest::setEnv("LANGUAGE", "fr_FR:de:en_GB");
    EXPECT_EQ(vrxDevice::preferredLanguages(), (std::vector<std::string>{"fr", "de", "en-GB"}));
}

} // namespace
