#pragma once
// A fresh installation for each test of the publisher library: the user state folder and the
// bundle folder in temporary folders, the settings store dropped when the sandbox is made and
// when it goes, so that the store reads its file anew (restart() is a new process).

#include "KMiscTools.h"
#include "TestSupport.h"
#include "vrxDevice.h"
#include "vrxPlist.h"
#include "vrxsettings.h"

#include <string>
#include <vector>

namespace vrxtest {

class SettingsSandbox {
public:
    SettingsSandbox() {
        orvtest::setEnv("XDG_DATA_HOME", _state.path());
        KMiscTools::setGameFolder(_bundle.path().c_str());
        vrxsettings::resetSharedInstance();
    }
    ~SettingsSandbox() { vrxsettings::resetSharedInstance(); }
    SettingsSandbox(const SettingsSandbox &) = delete;
    SettingsSandbox &operator=(const SettingsSandbox &) = delete;

    /** What a new process would find: the store read from its file again. */
    static void restart() { vrxsettings::resetSharedInstance(); }

    /** The store's file as it is on the disk now, read without the store (which would wait for
     *  its saves first); null when there is none or it cannot be read. */
    static vrxValue onDisk() {
        const std::vector<uint8_t> bytes = orvtest::readFile(vrxDevice::documentsPath(vrxsettings::kSettingsFileName));
        vrxValue value;
        return vrxPlist::fromBinary(std::string(bytes.begin(), bytes.end()), value) ? value : vrxValue();
    }

    orvtest::SavedEnv _savedDataHome{"XDG_DATA_HOME"};
    orvtest::TempDir _state, _bundle;
};

} // namespace vrxtest
