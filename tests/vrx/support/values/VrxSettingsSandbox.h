#pragma once
// A fresh installation for each test of the publisher library: the user state folder and the
// bundle folder in temporary folders, the settings store dropped when the sandbox is made and
// when it goes, so that the store reads its file anew (restart() is a new process).

#include "KMiscTools.h"
#include "TestSupport.h"
#include "vrxsettings.h"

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

    orvtest::SavedEnv _savedDataHome{"XDG_DATA_HOME"};
    orvtest::TempDir _state, _bundle;
};

} // namespace vrxtest
