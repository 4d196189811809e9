#pragma once
// The bundle's information dictionary ("Info.plist" in the bundle folder, XML or binary) and
// the four switches the shell reads from it.

#include <string>

class KBundleInfo {
public:
    /** Reads the dictionary of the bundle folder; false (and no keys) when it is missing or is
     *  not a dictionary. Called once at launch; main thread. */
    static bool load();
    /** Reads a dictionary from a file (tests). */
    static bool loadFile(const char *lpszPath);
    static bool exists();
    /** The string value of a key; false when the key is missing or not a string, or when its text
     *  holds a zero byte (a damaged file: one log line). */
    static bool getInfoString(const char *lpszKey, std::string &szValue);
    /** A switch is on when its value is a string equal to "yes", in any case. */
    static bool isSwitchOn(const char *lpszKey);
    static void clear();
};
