// The system views of the tablet: without a song player and a picker installed, the song picker
// answers "unavailable" at once (the desktop's own: SongListTest.cpp); the text fields are found
// by their system field; the accelerometer is unavailable. (Web pages and mails:
// DesktopServicesTest.cpp.)

#include "KSysiPhone.h"
#include "KSysiPhoneTextField.h"
#include "SoundTestKit.h"

#include <gtest/gtest.h>

namespace {

TEST(SongPicker, IsUnavailableAndAnswersNeutrally) {
    soundtest::LogCapture log;
    EXPECT_FALSE(KSysiPhone::isSongPickerAvailable());
    EXPECT_EQ(KSysiPhone::songPickerSelectList("Pick songs"), 0);
    EXPECT_EQ(log.count("iPhone: song picker unavailable"), 1);
    KSysiPhone::songPickerStart();
    KSysiPhone::songPickerSetVolume(150);
    EXPECT_EQ(KSysiPhone::songPickerGetStatus(), 0);
    EXPECT_EQ(KSysiPhone::songPickerGetVolume(), 0);

    char szTitle[4] = "abc", szArtist[4] = "abc", szAlbum[4] = "abc";
    KSysiPhone::songPickerGetCurrentItemName(szTitle, szArtist, szAlbum, 0);
    EXPECT_STREQ(szTitle, "abc"); // size 0: untouched
    KSysiPhone::songPickerGetCurrentItemName(szTitle, szArtist, szAlbum, 1);
    EXPECT_STREQ(szTitle, "");
    EXPECT_STREQ(szArtist, "");
    EXPECT_STREQ(szAlbum, "");
}

TEST(Accelerometer, IsUnavailableAndSaysSoOnce) {
    soundtest::LogCapture log;
    EXPECT_FALSE(KSysiPhone::isAccelerometerAvailable());
    EXPECT_FALSE(KSysiPhone::isAccelerometerAvailable());
    EXPECT_LE(log.count("iPhone: accelerometer unavailable"), 1);
}

TEST(TextFields, AreFoundByTheirSystemField) {
    int nSysField = 0;
    int nOtherField = 0;
    EXPECT_EQ(KSysiPhoneTextField::getInstanceFromUITextField(&nSysField), nullptr);
    {
        KSysiPhoneTextField field(&nSysField, 10, 10, 200, 40, 16, 10, nullptr);
        EXPECT_EQ(KSysiPhoneTextField::getInstanceFromUITextField(&nSysField), &field);
        EXPECT_EQ(KSysiPhoneTextField::getInstanceFromUITextField(&nOtherField), nullptr);
        EXPECT_EQ(field.getMaxChars(), 10);
        KSysiPhoneTextField::updateAll();
    }
    EXPECT_EQ(KSysiPhoneTextField::g_lTextFields._nCount, 0);
}

} // namespace
