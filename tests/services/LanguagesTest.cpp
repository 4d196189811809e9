// The device languages from the locale environment, as plain codes that may go into a file name.

#include "KSysiPhone.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

// The four variables stand in their order of precedence, and codes holds the expected answer in
// list order.
struct LanguageCase {
    const char *lpszName;
    const char *lpszLanguage;
    const char *lpszLcAll;
    const char *lpszLcMessages;
    const char *lpszLang;
    std::vector<std::string> codes;
};

// A null value removes the variable while "" sets it empty, so a case can test both;
// emptyFallsThrough needs the latter.
void setOrUnset(const char *lpszName, const char *lpszValue) {
    if (lpszValue)
        orvtest::setEnv(lpszName, lpszValue);
    else
        unsetenv(lpszName);
}

std::vector<std::string> deviceLanguages() {
    std::vector<std::string> codes;
    // The list ends with a null pointer, so an empty list gives an empty vector.
    for (const char **lpList = KSysiPhone::getDeviceLanguages(); *lpList; lpList++)
        codes.push_back(*lpList);
    return codes;
}

class Languages : public testing::TestWithParam<LanguageCase> {};

// All four variables are written in each case, so neither the caller's environment nor an earlier
// case can leak in.
TEST_P(Languages, FromTheEnvironment) {
    const LanguageCase &c = GetParam();
    setOrUnset("LANGUAGE", c.lpszLanguage);
    setOrUnset("LC_ALL", c.lpszLcAll);
    setOrUnset("LC_MESSAGES", c.lpszLcMessages);
    setOrUnset("LANG", c.lpszLang);
    EXPECT_EQ(deviceLanguages(), c.codes);
}

// GoogleTest needs unique names of letters, digits or underscores here.
std::string languageCaseName(const testing::TestParamInfo<LanguageCase> &caseInfo) {
    return caseInfo.param.lpszName;
}

// An entry with a foreign character is dropped whole: "fr;rm" gives no "fr". The region survives
// for en_GB but not for en_US, and repeats stay, hence "en" twice.
INSTANTIATE_TEST_SUITE_P(
    Environment, Languages,
    testing::Values(LanguageCase{"colonList", "fr:de", "it_IT.UTF-8", nullptr, nullptr, {"fr", "de"}},
                    LanguageCase{"lcAllWithEncoding", nullptr, "fr_FR.UTF-8", "de_DE", "es_ES", {"fr"}},
                    LanguageCase{"emptyFallsThrough", "", "", "de_DE@euro", "es_ES", {"de"}},
                    LanguageCase{"langOnly", nullptr, nullptr, nullptr, "sv_SE.UTF-8", {"sv"}},
                    LanguageCase{"britishEnglish", "en_GB:en_US:en", nullptr, nullptr, nullptr, {"en-GB", "en", "en"}},
                    LanguageCase{"posixLocale", nullptr, nullptr, nullptr, "C.UTF-8", {}},
                    LanguageCase{"nothingSet", nullptr, nullptr, nullptr, nullptr, {}},
                    LanguageCase{"onlyLettersPass", "../etc:fr;rm:x/y:nl::ja", nullptr, nullptr, nullptr, {"nl", "ja"}}),
    languageCaseName);

TEST(LanguageList, KeepsSixtyThreeCodes) {
    std::string list;
    // The first letter changes fastest: i = 0 gives "aa", i = 62 gives "kc", the 63rd and last
    // code kept.
    for (int i = 0; i < 70; i++)
        list += std::string(list.empty() ? "" : ":") + static_cast<char>('a' + i % 26) + static_cast<char>('a' + i / 26);
    orvtest::setEnv("LANGUAGE", list);
    std::vector<std::string> codes = deviceLanguages();
    // Stops here on a wrong count, as front() and back() need a non-empty vector.
    ASSERT_EQ(codes.size(), 63u);
    EXPECT_EQ(codes.front(), "aa");
    EXPECT_EQ(codes.back(), "kc");
}

TEST(LanguageList, DropsTheCodeThatOverflowsTheBuffer) {
    // Eight codes of 60 letters take 488 of the 512 bytes; the ninth does not fit.
    std::string code(60, 'q');
    std::string list = code;
    // Ten codes in all, so two are left out.
    for (int i = 0; i < 9; i++)
        list += ":" + code;
    orvtest::setEnv("LANGUAGE", list);
    EXPECT_EQ(deviceLanguages().size(), 8u);
}

} // namespace
