// Makes the fuzz targets' seeds at build time: files of the data set taken out of the bundle's
// "data_ipad.gpk" through the game's own package reader, and files made by the project's own
// writers (the package and zip writers, the tar builder of the resource tests, the sound tests'
// encoders, the options, players and saved-game writers), so that the seeds follow the formats
// as the project writes them. Usage: fuzz_seeds BUNDLE_DIR OUT_DIR; writes OUT_DIR/<target>/.

#include "FuzzGuardedFile.h"
#include "GApp.h"
#include "GGame.h"
#include "GOptions.h"
#include "GOptionsFile.h"
#include "GPKPack.h"
#include "GPlayersFile.h"
#include "GResourceArchiveVRX.h"
#include "GSavedGameFile.h"
#include "KImage.h"
#include "KQRN.h"
#include "MD5File.h"
#include "ResourceFixtures.h"
#include "SavedGameSamples.h"
#include "SoundTestKit.h"
#include "TestSupport.h"
#include "VrxZipBuilder.h"
#include "ZipLoaderVM.h"
#include "vrxAnalytics.h"
#include "vrxAnalyticsLog.h"
#include "vrxJson.h"
#include "vrxSaveThread.h"

#include <plist/plist.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

// Root of the seed tree. main sets it before the first put(), which joins the target and the seed
// name under it, as in OUT_DIR/fuzz_tar/entries.tar.
std::string g_szOut;
// Failures are collected here rather than ending the run: a helper prints what went wrong, sets
// this and carries on with empty data, so one run reports every problem. Nothing sets it back to
// false, and main turns it into the exit status.
bool g_bFailed = false;

void put(const std::string &szTarget, const std::string &szName, const void *lpData, size_t nSize) {
    if (!orvtest::writeFile(g_szOut + "/" + szTarget + "/" + szName, lpData, nSize)) {
        fprintf(stderr, "fuzz_seeds: cannot write %s/%s\n", szTarget.c_str(), szName.c_str());
        g_bFailed = true;
    }
}

// Bytes that could not be read arrive here empty, their failure already recorded, and go on as a
// write of zero bytes.
void put(const std::string &szTarget, const std::string &szName, const std::vector<uint8_t> &bytes) {
    put(szTarget, szName, bytes.data(), bytes.size());
}

// The length comes from size(), so zips, tars and pictures held in a string keep their zero bytes.
void put(const std::string &szTarget, const std::string &szName, const std::string &szText) {
    put(szTarget, szName, szText.data(), szText.size());
}

// The first part is taken by value and serves as the result, so the caller's own vector stays as
// it was.
std::vector<uint8_t> joined(std::vector<uint8_t> first, const std::vector<uint8_t> &second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

// An empty file counts as one that could not be read, so this is only for files that must have
// content. A caller that can accept an empty or missing file uses orvtest::readFile directly.
std::vector<uint8_t> fileBytes(const std::string &szPath) {
    std::vector<uint8_t> bytes = orvtest::readFile(szPath);
    if (bytes.empty()) {
        fprintf(stderr, "fuzz_seeds: cannot read %s\n", szPath.c_str());
        g_bFailed = true;
    }
    return bytes;
}

/** Files of the data set, by their names inside the package. */
class DataSet {
public:
    // A constructor has no result to return, so a package that does not open is only noted in
    // g_bFailed, and main goes on to the seeds that do not need it.
    explicit DataSet(const std::string &szBundle) {
        if (_package.openArchive((szBundle + "/data_ipad.gpk").c_str(), 0, nullptr) != K_RES_OK) {
            fprintf(stderr, "fuzz_seeds: no data set in %s\n", szBundle.c_str());
            g_bFailed = true;
        }
    }

    // loadFile hands over a new[] array through lpData. It is copied into the vector and freed
    // here, so callers never own a raw buffer. A missing name gives an empty vector.
    std::vector<uint8_t> file(const std::string &szName) {
        unsigned char *lpData = nullptr;
        uint32_t nSize = 0;
        if (!_package.loadFile(szName.c_str(), lpData, nSize)) {
            fprintf(stderr, "fuzz_seeds: the data set has no %s\n", szName.c_str());
            g_bFailed = true;
            return {};
        }
        std::vector<uint8_t> bytes(lpData, lpData + nSize);
        delete[] lpData;
        return bytes;
    }

    /** Copies data set files into a target's seeds under their own base names. */
    void copy(const std::string &szTarget, std::initializer_list<const char *> names) {
        // Folders are dropped: "data/config/level1.ini" becomes the seed "level1.ini". Two paths
        // of one target must therefore differ in their last part, or they would share a seed name.
        for (const char *lpszName : names)
            put(szTarget, std::filesystem::path(lpszName).filename().string(), file(lpszName));
    }

private:
    // Opened once in the constructor and kept open as long as the object lives, since each file()
    // call reads from it.
    GResourceArchiveVRX _package;
};

void archiveSeeds(const std::string &szScratch) {
    // The entries pair stored and deflated data with plain and locked ones. The password must stay
    // the one FuzzZip opens its archive with, or the locked entries would no longer lead the
    // fuzzer into decrypted data.
    const std::vector<restest::ZipItem> items = {{"a.txt", "stored text", false},
                                                 {"data/b.txt", std::string(300, 'b') + "deflated", true},
                                                 {"data/sub/", "", false},
                                                 {"secret.txt", "locked text", true, "fuzz"},
                                                 {"plain-secret.txt", "locked, stored", false, "fuzz"}};
    const std::string szZip = szScratch + "/seed.zip";
    if (!restest::writeZip(szZip, items)) {
        fprintf(stderr, "fuzz_seeds: cannot write a zip\n");
        g_bFailed = true;
    }
    // The writer only works on a path, so the archive is read back from the scratch folder. The
    // same bytes then seed three targets: both zip readers and, behind a name line, the registry.
    const std::vector<uint8_t> zip = fileBytes(szZip);
    put("fuzz_zip", "entries.zip", zip);
    put("fuzz_vrx_zip", "tool.zip", zip); // deflated, encrypted and folder entries

    restest::TarBuilder tar;
    // Tar data is held in 512-byte blocks, so the 700 bytes of "data/b.txt" take two blocks, the
    // second one padded.
    tar.file("a.txt", "first file").folder("data").file("data/b.txt", std::string(700, 'b'));
    // The long name has 120 + 9 = 129 characters, more than the 100 a tar header's name field
    // holds, so it travels in a record of its own ahead of the file it renames. The header's own
    // name, "ignored", should not be the one a reader reports.
    tar.longName(std::string(120, 'l') + "/long.txt").file("ignored", "long named");
    tar.header({"c.txt", "prefix/folder", '0', true, "", false}, "with a prefix");
    tar.header({"d.txt", "", '0', false, "", false}, "GNU magic");
    tar.finish();
    put("fuzz_tar", "entries.tar", tar.bytes());

    // Each source pairs a name inside the package with a file on disk. Only the paths are kept
    // here, so the files must be written before the loop below calls writePackage.
    const std::vector<GPKPack::Source> sources = {{"a.txt", szScratch + "/a.txt"},
                                                  {"data/config/level1.ini", szScratch + "/level1.ini"},
                                                  {"data/empty.txt", szScratch + "/empty.txt"}};
    orvtest::writeFile(szScratch + "/a.txt", "first file of a package");
    orvtest::writeFile(szScratch + "/level1.ini", "[assets]\nbackground=1\n");
    orvtest::writeFile(szScratch + "/empty.txt", "");
    // Every package version gets a seed of its own, built from the same sources, so that the
    // reader's branch for each format starts from a valid file.
    for (int32_t nVersion = 1; nVersion <= 3; nVersion++) {
        const std::string szPackage = szScratch + "/seed" + std::to_string(nVersion) + ".gpk";
        std::string szError;
        if (!GPKPack::writePackage(szPackage, nVersion, sources, szError)) {
            fprintf(stderr, "fuzz_seeds: %s\n", szError.c_str());
            g_bFailed = true;
        }
        const std::vector<uint8_t> package = fileBytes(szPackage);
        put("fuzz_package", "version" + std::to_string(nVersion) + ".gpk", package);
        // A registry seed is a file name, a line feed and then the archive's bytes. The name must
        // be one the archive holds, such as "a.txt" here and in the zip or "data/b.txt" in the
        // tar, for the lookup to succeed.
        if (nVersion == 3)
            put("fuzz_registry", "package.txt", joined({'a', '.', 't', 'x', 't', '\n'}, package));
    }
    put("fuzz_registry", "zip.txt", joined({'a', '.', 't', 'x', 't', '\n'}, zip));
    put("fuzz_registry", "tar.txt", "data/b.txt\n" + tar.bytes());
}

/** The publisher library's files as it reads them: a string table, and a resource zip as its
 *  packer writes it (stored, flat, device variants, JSON, a picture, a sound, a folder). */
void vrxSeeds() {
    // One entry holds texts with a bracketed placeholder and another holds numbers where texts are
    // usual, so lookups meet both kinds of value. The languages also differ between entries, which
    // makes some lookups miss.
    const std::string szTable = R"({"alert_title": {"en": "Rate [app_name]", "fr": "Notez [app_name]"},)"
                                R"( "days_until_prompt": {"en": 3, "de": 4}, "": {"en": ""}})";
    put("fuzz_vrx_strings", "vrxrating.vrxstrings", szTable);

    KImage image;
    // The array must hold width times height pixels, here 2 * 2 = 4.
    image.setPixels(2, 2, true, new uint32_t[4]{0xFF0000FFu, 0x8000FF00u, 0u, 0xFFFFFFFFu}, false);
    unsigned char *lpPng = nullptr;
    uint32_t nPng = 0;
    if (!image.encodeImage(K_IMAGE_PNG, lpPng, nPng, 0)) {
        fprintf(stderr, "fuzz_seeds: cannot write a picture\n");
        g_bFailed = true;
    }
    // Pointer and length are both needed: a PNG has a zero byte right after its 8-byte signature,
    // where a plain C string would end. The encoder's buffer is freed only after this copy.
    const std::string szPng(reinterpret_cast<char *>(lpPng), nPng);
    delete[] lpPng;
    // The sound's length is given as 16 because its literal has zero bytes inside and would
    // otherwise stop after 5. Its RIFF header announces 0x24 = 36 more bytes but only 8 follow, so
    // the sound reader meets a file that ends inside its format chunk.
    const std::string szZip = vrxtest::ZipBuilder()
                                  .add("vrxsplash.vrxstrings", szTable)
                                  .add("logo-landscape~ipad.png", szPng)
                                  .add("promo.json", R"({"games": [{"name": "a", "url": "https://example.org/"}]})")
                                  .addFolder("art")
                                  .add("art/frame.png", szPng, 0, "extra")
                                  .add("boom.wav", std::string("RIFF\x24\0\0\0WAVEfmt ", 16))
                                  .build();
    put("fuzz_vrx_zip", "resources.zip", szZip);
}

/** An entry of one of the bundle's zips. */
std::string zipEntry(const std::string &szBundle, const char *lpszZip, const char *lpszName) {
    const std::unique_ptr<ZipLoaderVM> lpZip = ZipLoaderVM::initFromZipFile(szBundle + "/" + lpszZip);
    // A zip that did not open is turned into empty data, so the one test below covers both a
    // missing zip and a missing entry.
    const vrxZipData data = lpZip ? lpZip->fileAddress(lpszName) : vrxZipData();
    if (!data.getBytes()) {
        fprintf(stderr, "fuzz_seeds: %s has no %s\n", lpszZip, lpszName);
        g_bFailed = true;
        return std::string();
    }
    // The bytes are copied while lpZip is still alive, so the result does not depend on the
    // loader, which is destroyed on return.
    return std::string(reinterpret_cast<const char *>(data.getBytes()), data.getSize());
}

std::string fileText(const std::string &szPath) {
    const std::vector<uint8_t> bytes = fileBytes(szPath);
    return std::string(bytes.begin(), bytes.end());
}

/** An answer as a server sends it: status line, headers, blank line, body. */
std::string answer(const char *lpszStatus, const std::string &szHeaders, const std::string &szBody) {
    // The headers must each end with their own line break, because Content-Length follows them
    // directly. The length is counted from the body, so a body of "{}" gives 2 and always agrees.
    // Seeds that need a missing or false length are written out by hand instead.
    return std::string("HTTP/1.1 ") + lpszStatus + "\r\n" + szHeaders + "Content-Length: " +
           std::to_string(szBody.size()) + "\r\n\r\n" + szBody;
}

/** The publisher library's files of the bundle, as its readers meet them: its zips, string
 *  tables, layouts, branding list, ad package and the answers that carry them. */
void bundleVrxSeeds(const std::string &szBundle) {
    for (const char *lpszZip : {"vrxads_bundlepackage.zip", "vrxads_resources.zip", "vrxbranding_resources.zip",
                                "vrxpromodashboard_resources.zip", "vrxpromodashboard_gamespecific.zip",
                                "vrxsplash_resources.zip"})
        put("fuzz_vrx_zip", lpszZip, fileBytes(szBundle + "/" + lpszZip));
    // The prefix keeps the bundle's "vrxrating.vrxstrings" apart from the handmade table that
    // vrxSeeds() puts under that very name in the same target.
    for (const char *lpszTable : {"vrxrating.vrxstrings", "vrxsplash.vrxstrings", "vrxsplash_gamespecific.vrxstrings"})
        put("fuzz_vrx_strings", std::string("bundle-") + lpszTable, fileBytes(szBundle + "/" + lpszTable));
    // These two tables lie inside the dashboard's zip and not beside it in the bundle, so they are
    // taken out with zipEntry.
    for (const char *lpszTable : {"vrxpromodashboard.vrxstrings", "vrxmoregames.vrxstrings"})
        put("fuzz_vrx_strings", lpszTable, zipEntry(szBundle, "vrxpromodashboard_resources.zip", lpszTable));

    for (const char *lpszLayout : {"vrxpromodashboard-ipad.json", "vrxpromodashboardSkinned-ipad.json",
                                   "vrxpromodashboardMoreGames-ipad.json"}) {
        const std::string szLayout = zipEntry(szBundle, "vrxpromodashboard_resources.zip", lpszLayout);
        put("fuzz_vrx_dashboard_layout", lpszLayout, szLayout);
        put("fuzz_vrx_layout", lpszLayout, szLayout);
    }
    put("fuzz_vrx_branding", "branding.json", zipEntry(szBundle, "vrxbranding_resources.zip", "branding.json"));

    const std::vector<uint8_t> package = fileBytes(szBundle + "/vrxads_bundlepackage.zip");
    put("fuzz_vrx_package_check", "vrxads_bundlepackage.zip", package);
    put("fuzz_vrx_package_check", "no-rules.zip", fileBytes(szBundle + "/vrxbranding_resources.zip"));

    const std::string szPromo = zipEntry(szBundle, "vrxpromodashboard_resources.zip", "promo.png");
    const std::string szAnswer = R"({"basepath": "https://promo.example/art/", "image": "promo.png", "pic_time": 1780315200,)"
                                 R"( "link": "https://links.example/click?id=3"})";
    put("fuzz_vrx_moregames", "answer.json", szAnswer);
    put("fuzz_vrx_moregames", "promo.png", szPromo);

    const std::string szSettings = fileText(szBundle + "/vrxads_default_settings.json");
    put("fuzz_vrx_http_head", "settings-answer", answer("200 OK", "Content-Type: application/json\r\n", szSettings));
    // An interim 100 answer has a head but no body, so the reader has to pass over it and take the
    // status and headers of the 200 answer behind it.
    put("fuzz_vrx_http_head", "package-after-continue",
        "HTTP/1.1 100 Continue\r\n\r\n" +
            answer("200 OK", "Content-Type: application/zip\r\n", std::string(package.begin(), package.end())));
    // This head has no reason phrase, lower-case header names and no Content-Length, so nothing in
    // it tells where the picture ends.
    put("fuzz_vrx_http_head", "picture-http2", "HTTP/2 200\r\ncontent-type: image/png\r\n\r\n" + szPromo);
    put("fuzz_vrx_http_head", "redirect-absolute",
        answer("302 Found", "Location: https://cdn.example/vrxads_download_7.zip\r\n", ""));
    // The Location has a lower-case name, spaces around its value, a step up to the parent folder,
    // a query and a fragment, all of which the reader must cope with in one line.
    put("fuzz_vrx_http_head", "redirect-relative", answer("301 Moved Permanently", "location:  ../promo/next?a=1#top \r\n", ""));
    // Nine bytes are promised and two are sent, the case of a connection that closes too early.
    put("fuzz_vrx_http_head", "short-body", std::string("HTTP/1.1 200 OK\r\nContent-Length: 9\r\n\r\n{}"));

    // Each line is resolved against the address reached before it: a full address, then a path on
    // the same host, then another host with the scheme kept, and last a query alone that keeps the
    // path.
    put("fuzz_vrx_redirects", "store-chain",
        "https://track.example/r?to=store\n/app/orvalune?ref=quill\n//store.example/app/17\n?lang=fr#reviews\n");
    // The second line would leave https, so the chain has to end there and the third line is never
    // followed.
    put("fuzz_vrx_redirects", "refused", "https://track.example/r\nhttp://plain.example/\nhttps://never.example/\n");
}

/** Analytics logs as the reporting client writes them: a session with events and an error, one
 *  cut mid-line by another hand, and one near its bound. */
void analyticsSeeds(const std::string &szScratch) {
    // Set before the log is first touched, so that the log is made in the scratch folder and not
    // among the user's own data. The setting stays in force for the rest of the process.
    setenv("XDG_DATA_HOME", (szScratch + "/state").c_str(), 1);
    vrxAnalyticsLog::reset();
    vrxAnalytics::startSession("fuzz-key");
    vrxAnalytics::logEvent("Level completed", {{"Level", "3"}, {"Score", "12800"}});
    vrxAnalytics::logEvent("Ünïcode \"quoted\" name");
    vrxAnalytics::logError("save", "the saved game could not be written", "disk full");
    // The log is saved through the save thread, so each read of the file waits for drain();
    // without it the text could lack the latest events.
    vrxSaveThread::drain();
    const std::string szLog = fileText(vrxAnalyticsLog::path());
    put("fuzz_vrx_analytics_log", "session.log", szLog);
    // Seven bytes off the end take the last line's ending with them and leave that line
    // incomplete.
    put("fuzz_vrx_analytics_log", "cut-mid-line.log", szLog.substr(0, szLog.size() - 7));
    // As many taps as fit within 200 bytes of the bound (their lines are all as long), saved at once.
    const auto tap = [] { vrxAnalytics::logEvent("Tap", {{"where", std::string(120, 'w')}}); };
    tap();
    vrxSaveThread::drain();
    // The first tap is saved alone to measure its line: the file's size now, less its size before.
    const size_t nLine = fileText(vrxAnalyticsLog::path()).size() - szLog.size();
    // nSize counts the tap already saved, and another is added only if 200 bytes would still be
    // free after it. With a log of 1000, lines of 200 and a bound of 2000, it starts at 1200, adds
    // three taps and stops at 1800. The loop advances by nLine, so it relies on the measured line
    // not being empty.
    for (size_t nSize = szLog.size() + nLine; nSize + nLine + 200 <= vrxAnalyticsLog::kMaxSize; nSize += nLine)
        tap();
    vrxSaveThread::drain();
    put("fuzz_vrx_analytics_log", "near-full.log", fileText(vrxAnalyticsLog::path()));
    vrxAnalytics::reset();
    vrxAnalyticsLog::reset();
}

void soundSeeds(DataSet &data) {
    data.copy("fuzz_ogg_sample", {"data/sfx/click.ogg"});
    put("fuzz_ogg_sample", "tone.ogg", soundtest::oggTone(440, 2000));
    put("fuzz_ogg_stream", "tone.ogg", soundtest::oggTone(440, 6000));
    put("fuzz_mp3_stream", "tone.mp3", soundtest::mp3Tone(440, 6000));
    put("fuzz_wav_sample", "mono16.wav", soundtest::toneWav(440, soundtest::kRate, 500));
    // These 300 bytes serve both files below: 150 frames of two 8-bit channels, or 100 single
    // samples of 24 bits. The count should stay a multiple of 2 and of 3. The cast keeps the low
    // byte, so the ramp wraps: 37 * 7 = 259 becomes 3.
    std::vector<uint8_t> samples(300);
    for (size_t i = 0; i < samples.size(); i++)
        samples[i] = static_cast<uint8_t>(i * 7);
    put("fuzz_wav_sample", "stereo8.wav",
        soundtest::riffImage({soundtest::wavFormatChunk(2, 22050, 8), soundtest::wavChunk("data", samples)}));
    // The data chunk comes before the format that explains it, so a reader must remember where it
    // was. The LIST chunk has an odd length of 5, which RIFF rounds up with a padding byte;
    // skipping only 5 would misplace the next chunk.
    put("fuzz_wav_sample", "data-first-24.wav",
        soundtest::riffImage({soundtest::wavChunk("LIST", {'I', 'N', 'F', 'O', 1}), soundtest::wavChunk("data", samples),
                              soundtest::wavFormatChunk(1, 8000, 24)}));
}

void plistSeeds(const std::string &szBundle) {
    const std::vector<uint8_t> xml = fileBytes(szBundle + "/Info.plist");
    put("fuzz_plist", "Info.plist", xml);
    plist_t lpRoot = nullptr;
    // The bundle's file has to be in XML form. If it does not parse, lpRoot stays null, the
    // conversion is skipped and lpBinary stays null too, so the single test of lpBinary reports
    // either failure.
    plist_from_xml(reinterpret_cast<const char *>(xml.data()), static_cast<uint32_t>(xml.size()), &lpRoot);
    char *lpBinary = nullptr;
    uint32_t nBinary = 0;
    if (lpRoot)
        plist_to_bin(lpRoot, &lpBinary, &nBinary);
    if (!lpBinary) {
        fprintf(stderr, "fuzz_seeds: the bundle's Info.plist does not convert\n");
        g_bFailed = true;
    } else {
        put("fuzz_plist", "binary.plist", lpBinary, nBinary);
        // The library allocated both results and each has its own release call: this one for the
        // binary text, plist_free for the tree.
        plist_to_bin_free(lpBinary);
    }
    if (lpRoot)
        plist_free(lpRoot);
}

void storedFileSeeds() {
    GOptions options;
    put("fuzz_options", "options.ini", GOptionsFile::format(options));

    // The player table is shared by the whole game, so it is reset first and the fields set below
    // are the only ones that differ from a fresh table.
    GGame::resetPlayers();
    snprintf(GGame::_player[0].szName, sizeof(GGame::_player[0].szName), "%s", "Player");
    snprintf(GGame::_player[1].szName, sizeof(GGame::_player[1].szName), "%s", "Ünïcode name");
    GGame::_player[1].nScore[0] = 4200;
    GGame::_nActivePlayer = 1;
    GPlayersImage players;
    // Clears padding and unused bytes before the record is filled, so that they hold no leftover
    // memory and the seed comes out the same at each build. seal() comes last, once the record is
    // complete.
    memset(static_cast<void *>(&players), 0, sizeof(players));
    GPlayersFile::fill(players.record);
    GPlayersFile::seal(players);
    put("fuzz_players", "players.dat", &players, sizeof(players));

    // A patch is a 32-bit offset, a length byte and the bytes (FuzzSupport's applyPatches).
    put("fuzz_players_sealed", "no-patch", "");
    // Nine bytes: offset 16 with its low byte first, length 4, then 31 as a 32-bit number.
    put("fuzz_players_sealed", "active-player", std::vector<uint8_t>{16, 0, 0, 0, 4, 31, 0, 0, 0});
    // At offset 24 comes a run of 255 bytes, the most a length byte can express, with no zero
    // among them to end the name.
    put("fuzz_players_sealed", "long-name",
        joined({24, 0, 0, 0, 255}, std::vector<uint8_t>(255, 'n')));

    auto lpLevel = std::make_unique<GState>();
    auto lpMinigame = std::make_unique<GMinigameState>();
    persisttest::makeLevel(*lpLevel, 1);
    persisttest::makeMinigame(*lpMinigame, 1);
    auto lpImage = std::make_unique<GSavedGameImage>();
    // Must come before fill(), which is given the channel name from GApp.
    GApp::setChannel("fuzz channel");
    GSavedGameFile::fill(lpImage->record, *lpLevel, *lpMinigame, GApp::_szChannelName);
    GSavedGameFile::seal(*lpImage);
    put("fuzz_saved_game", "under-way.gam", lpImage.get(), sizeof(*lpImage));
    put("fuzz_saved_game_sealed", "no-patch", "");
    // Taken from the structures rather than written as a number, so the patch still hits the level
    // number when fields before it change.
    const uint32_t nLevelAt = static_cast<uint32_t>(offsetof(GSavedGame, level) + offsetof(GState, nLevel));
    // The offset is split low byte first: 300, for instance, would give 44, 1, 0, 0. Then come the
    // length 4 and the level number 111 as 32 bits.
    put("fuzz_saved_game_sealed", "level-number",
        std::vector<uint8_t>{static_cast<uint8_t>(nLevelAt), static_cast<uint8_t>(nLevelAt >> 8),
                             static_cast<uint8_t>(nLevelAt >> 16), static_cast<uint8_t>(nLevelAt >> 24), 4, 111, 0, 0,
                             0});
}

/** A profile's guarded files as MD5File writes them: the bundle's default profile, one with more
 *  in it, and the default with its first copy gone. */
void guardedFileSeeds(const std::string &szBundle, const std::string &szScratch) {
    const std::vector<uint8_t> defaultProfile = fileBytes(szBundle + "/default_userprofile.json");
    const vrxValue played = {{"name", "Ünïcode name"}, {"levels_completed", 31}, {"scores", {1200, 0, 45.5}},
                             {"options", {{"music", 0}, {"sounds", 1}}}};
    const std::string szPath = szScratch + "/profile_1.json";
    // Writes the text through MD5File and reads the three resulting files back into memory. Each
    // call uses the same path and replaces the files of the last one, which is harmless because
    // the result holds copies.
    auto guarded = [&](const std::string &szData) {
        orvfuzz::GuardedFiles files;
        if (!MD5File::writeToFile(szPath, szData)) {
            fprintf(stderr, "fuzz_seeds: cannot write a guarded file\n");
            g_bFailed = true;
        }
        // Does not use fileBytes, so a file that is missing or empty gives an empty string with no
        // report of its own.
        auto read = [&](const char *lpszEnding) {
            const std::vector<uint8_t> bytes = orvtest::readFile(szPath + lpszEnding);
            return std::string(bytes.begin(), bytes.end());
        };
        files.bDigests = files.bFirst = files.bSecond = true;
        files.szDigests = read(".md5");
        files.szFirst = read(".a");
        files.szSecond = read(".b");
        return files;
    };
    orvfuzz::GuardedFiles files = guarded(std::string(defaultProfile.begin(), defaultProfile.end()));
    put("fuzz_vrx_profile", "default-profile", orvfuzz::joinGuardedFiles(files));
    // The flag says whether the file exists, which an empty text alone could not tell from an
    // empty file. The digests stay complete, so the second copy can still be checked against the
    // second half of them.
    files.bFirst = false;
    files.szFirst.clear();
    put("fuzz_vrx_profile", "second-copy-only", orvfuzz::joinGuardedFiles(files));
    put("fuzz_vrx_profile", "played-profile", orvfuzz::joinGuardedFiles(guarded(vrxJson::toText(played))));
}

} // namespace

int main(int argc, char **argv) {
    if (argc != 3) {
        fprintf(stderr, "usage: fuzz_seeds BUNDLE_DIR OUT_DIR\n");
        return 2;
    }
    KQRN::enableLog("/dev/null", "fuzz_seeds", "1", false);
    const std::string szBundle = argv[1];
    g_szOut = argv[2];
    // Deletes everything under OUT_DIR, so seeds of an earlier run that are no longer made do not
    // linger. The folder passed in must therefore hold nothing else.
    std::filesystem::remove_all(g_szOut);
    // Declared here so that it outlives all the makers below that are given its path.
    orvtest::TempDir scratch;

    DataSet data(szBundle);
    data.copy("fuzz_ini", {"data/config/worlds.ini", "data/config/leveltable.ini", "data/config/level10.ini"});
    data.copy("fuzz_level_file", {"data/config/level1.ini", "data/config/level10.ini", "data/config/level12.ini",
                                  "data/config/menu.ini"});
    data.copy("fuzz_level_table", {"data/config/leveltable.ini"});
    data.copy("fuzz_worlds", {"data/config/worlds.ini"});
    data.copy("fuzz_upgrades", {"data/config/upgrades_device.ini"});
    data.copy("fuzz_path", {"data/config/launcherdef.fpt", "data/config/level1.fpt", "data/config/level10.fpt"});
    data.copy("fuzz_language", {"data/english.lng", "data/french.lng", "data/japanese.lng"});
    soundSeeds(data);
    archiveSeeds(scratch.path());
    plistSeeds(szBundle);
    storedFileSeeds();
    vrxSeeds();
    guardedFileSeeds(szBundle, scratch.path());
    bundleVrxSeeds(szBundle);
    analyticsSeeds(scratch.path());
    // 1 means that at least one seed is missing or incomplete, even though the others were
    // written; 2, above, means wrong usage.
    return g_bFailed ? 1 : 0;
}
