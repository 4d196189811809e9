#pragma once
// What the library knows of the device and the installation it runs on. The device is a tablet
// whose screen is 768 by 1024 pixels at scale 1, held in landscape (the game runs in nothing
// else). The application's identifier, name and version are constants of the build, the same
// that the bundle's Info.plist names. The library's "Documents" folder is a folder of the user
// state folder; its bundle resources lie in the bundle folder beside Info.plist. Any thread.

#include <cstdint>
#include <string>
#include <vector>

namespace vrxDevice {

/** The library's version, sent to the publisher's services as eight lower-case hexadecimal
 *  digits ("01000b01"). */
constexpr uint32_t kLibraryVersion = 0x01000b01;

/** The device is a tablet; the library's views, layouts and variants are the tablet's. */
constexpr bool kIsTablet = true;

/** The interface orientation the library lays its views out for: 4, landscape, what the game
 *  passes to the ad controller. */
constexpr int32_t kInterfaceOrientation = 4;

/** The screen's size in pixels, smaller side first (portrait), and its scale (pixels a point). */
constexpr int32_t kScreenPixelsWide = 768;
constexpr int32_t kScreenPixelsHigh = 1024;
constexpr float kScreenScale = 1.0f;

/** The application's bundle identifier ("CFBundleIdentifier"), name ("CFBundleName") and
 *  version ("CFBundleVersion"). */
const char *bundleIdentifier();
const char *bundleName();
const char *bundleVersion();

/** The path of a resource at the top of the bundle folder (no folder, no type). */
std::string bundlePath(const std::string &szResource);
/** The bundle's resource of exactly that name when it is a file there, else the name itself as
 *  a path: the library's readers take either. */
std::string resourceOrPath(const std::string &szNameOrPath);

/** The user state folder of the game ("Quillmoor Games/Orvalune HD" in the XDG data folder),
 *  made when missing; empty, with a log line, when there is none. */
std::string stateFolder();
/** The library's "Documents" folder, made (with the user state folder) when missing; empty, with
 *  a log line, when there is no user state folder. */
std::string documentsFolder();
/** The path of a file in the "Documents" folder; empty when there is none. */
std::string documentsPath(const std::string &szName);

/** The user's preferred language codes, most preferred first ("fr", "en-GB"): the device's
 *  languages, or "en" alone when the environment names none. */
std::vector<std::string> preferredLanguages();

} // namespace vrxDevice
