#pragma once
// What the ad package's tests share: a fresh installation (Documents and the bundle folder in
// temporary folders), English as the player's language, the run loop owned by the test, no held
// package and arc4random back after each test; packages made as zip archives in memory or in
// files, from a rules text and pictures.

#include "KNotificationCenter.h"
#include "KRunLoop.h"
#include "TestSupport.h"
#include "VrxSettingsSandbox.h"
#include "VrxZipBuilder.h"
#include "ZipLoaderVM.h"
#include "vrxDevice.h"
#include "vrxadPackage.h"
#include "vrxadPackageManager.h"

#include "KImageWriter.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace adtest {

/** A PNG file of one colour (words as KImage holds them). */
inline std::string pngOf(uint32_t nWidth, uint32_t nHeight, uint32_t nWord) {
    const std::vector<uint32_t> words(static_cast<size_t>(nWidth) * nHeight, nWord);
    std::vector<unsigned char> file;
    EXPECT_TRUE(KImageWriter::encodePng(reinterpret_cast<const unsigned char *>(words.data()), nWidth, nHeight, true, file));
    return std::string(file.begin(), file.end());
}

/** "rules.json" with these times and the members of "ads" given as JSON text. */
inline std::string rulesText(const std::string &szAds, int nDisplay = 20, int nBetween = 10, int nTransition = 0) {
    return "{\"rules\": {\"0\": {\"display_length\": " + std::to_string(nDisplay) + ", \"time_between_ads\": " +
           std::to_string(nBetween) + ", \"transition_time\": " + std::to_string(nTransition) + ", \"ads\": {" + szAds + "}}}}";
}

/** One ad's member of "ads": a picture ad of that weight, with more members when given. */
inline std::string adText(const std::string &szName, int64_t nWeight, const std::string &szMore = std::string()) {
    return "\"" + szName + "\": {\"identifier\": \"com.example." + szName + "\", \"type\": \"vrx\", \"weight\": " +
           std::to_string(nWeight) + (szMore.empty() ? "" : ", " + szMore) + "}";
}

/** The archive's bytes: "rules.json" (left out when null) and the other entries. */
inline std::string packageBytes(const char *szRules, const std::map<std::string, std::string> &entries = {}) {
    vrxtest::ZipBuilder builder;
    if (szRules)
        builder.add(vrxadPackage::kRulesFileName, szRules);
    for (const auto &[szName, szBytes] : entries)
        builder.add(szName, szBytes);
    return builder.build();
}

/** A package read from bytes held in memory. */
inline std::shared_ptr<vrxadPackage> packageOf(const std::string &szBytes) {
    return vrxadPackage::initFromLoader(
        ZipLoaderVM::initFromMapping(vrxZipMapping::copyBytes(szBytes.data(), szBytes.size()), "test package"));
}
inline std::shared_ptr<vrxadPackage> packageOfRules(const std::string &szRules) {
    return packageOf(packageBytes(szRules.c_str()));
}

class AdPackageTest : public ::testing::Test {
protected:
    void SetUp() override {
        orvtest::setEnv("LANGUAGE", "en");
        KRunLoop::reset();
        KNotificationCenter::reset();
        KRunLoop::claimMainThread();
        vrxadPackageManager::resetSharedInstance();
    }
    void TearDown() override {
        vrxadPackageManager::resetSharedInstance();
        vrxadPackage::setDefaultRandomSource(nullptr);
        KRunLoop::reset();
        KNotificationCenter::reset();
    }

    /** The bytes written into the Documents folder under that name; its path. */
    std::string writeDocument(const std::string &szName, const std::string &szBytes) {
        const std::string szPath = vrxDevice::documentsPath(szName);
        EXPECT_TRUE(orvtest::writeFile(szPath, szBytes));
        return szPath;
    }
    /** The bytes written into the bundle folder as its ad package. */
    void writeBundlePackage(const std::string &szBytes) {
        EXPECT_TRUE(orvtest::writeFile(_sandbox._bundle.file(vrxadPackageManager::kBundlePackageName), szBytes));
    }

    orvtest::SavedEnv _savedLanguage{"LANGUAGE"};
    vrxtest::SettingsSandbox _sandbox;
};

} // namespace adtest
