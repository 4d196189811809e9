#pragma once
// Finds, holds and drops the current ad package: a downloaded package waiting in the Documents
// folder once it has shown that it can serve (vrxadPackage::servingFault), else the package last
// installed, else the bundle's own "vrxads_bundlepackage.zip". The updater writes the waiting
// package and its settings; the ad controller and the dashboard take the package from here and
// release it when a new one has arrived.
//
// Loading happens on the main thread only; any thread may read the held package.

#include <memory>
#include <mutex>
#include <string>

class vrxadPackage;

class vrxadPackageManager {
public:
    static constexpr const char *kBundlePackageName = "vrxads_bundlepackage.zip";
    /** Settings: the current downloaded package's file name in Documents and its version; a
     *  downloaded and verified package waiting to become current, and its version. */
    static constexpr const char *kPackageKey = "package";
    static constexpr const char *kVersionKey = "version";
    static constexpr const char *kTempFileKey = "current_tempfile";
    static constexpr const char *kTempVersionKey = "tempfile_version";

    /** The one manager, made on first use. */
    static vrxadPackageManager &getSharedInstance();

    /** The held package (null when none), replaced or dropped under the manager's lock. */
    std::shared_ptr<vrxadPackage> getPackage();
    void setPackage(std::shared_ptr<vrxadPackage> lpPackage);
    void clearPackage();

    /** The held package; on the main thread the current one is loaded when none is held. Off the
     *  main thread nothing is loaded. */
    static std::shared_ptr<vrxadPackage> findPackage();
    /** Drops the held package; the next findPackage loads the current one anew. Whoever still
     *  holds the old package or one of its ads keeps it alive. */
    static void releasePackage();

    /** The tag filter of the package findPackage gives; each rebuilds its weighted list. */
    static void addTag(const std::string &szTag);
    static void removeTag(const std::string &szTag);
    static void clearAllTags();

    /** Drops the held package (tests; a new process). */
    static void resetSharedInstance();

private:
    vrxadPackageManager() = default;

    static std::shared_ptr<vrxadPackage> loadCurrentPackage();

    std::mutex _lock;
    std::shared_ptr<vrxadPackage> _sharedPackage;
};
