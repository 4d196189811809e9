/*
 * Runs the real program as a child process for a test, reads its window back as frames and drives
 * it with xdotool. A frame is measured in coordinates of an 800x600 game picture, whatever the
 * window's size, and the free functions work out brightness, colours and button places from it.
 * The tests launch and find the window first, then act and poll: grab() reads a frame, a condition
 * judges it, and keepLast() stores the final frame, a step and, on failure, the text that explains
 * it. The window size that clicks are scaled by is refreshed with each frame that could be read.
 * The steps and logs gathered on the way are printed when the test has failed.
 */
#include "DesktopGame.h"

#include "Correlation.h"
#include "KImageWriter.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <thread>
#include <utility>

namespace desktoptest {

namespace {

/** How long a helper (xdotool) may take. */
constexpr double kHelperSeconds = 20;
/** The program's window: found within this time of its start. */
constexpr double kWindowSeconds = 60;
// The pause between two looks at the window, used where the caller gives no interval of its own.
constexpr double kPollSeconds = 0.2;
/** A click or a key whose screen stays this long was not taken. */
constexpr double kClickAnswerSeconds = 6;
/** The lines of the game's log that a failed test prints. */
constexpr size_t kLogLines = 40;

using Clock = std::chrono::steady_clock;

/** The last nLines lines of a text, ending in a line break. */
std::string lastLines(const std::string &szText, size_t nLines) {
    // Starts at the closing line break, or at the end where there is none, so that this break is
    // not counted as a line. With "a\nb\nc\n" and two lines it starts at 5, steps back to the
    // breaks at 3 and 1, and the result is "b\nc\n".
    size_t nStart = szText.empty() || szText.back() != '\n' ? szText.size() : szText.size() - 1;
    // A start of 0 has to end the search by hand: 0 - 1 would wrap to the largest size_t and make
    // rfind search from the end again.
    for (size_t n = 0; n < nLines && nStart != std::string::npos; n++)
        nStart = nStart == 0 ? std::string::npos : szText.rfind('\n', nStart - 1);
    // npos means the text has no more than the lines asked for, so it is returned whole.
    const std::string szLines = nStart == std::string::npos ? szText : szText.substr(nStart + 1);
    return szLines.empty() || szLines.back() == '\n' ? szLines : szLines + "\n";
}

double brightness(uint32_t nPixel) { return (channel(nPixel, 0) + channel(nPixel, 1) + channel(nPixel, 2)) / 3.0; }

/** Calls fn(pixel) for the window pixels under a game rectangle, one per game pixel. */
template <typename Fn> void forEachPixel(const Frame &frame, const Box &box, Fn fn) {
    // The box is half open: x2 and y2 are left out. A box without area makes no call, which is why
    // the callers check their count before they divide.
    for (double y = box.y1; y < box.y2; y++)
        for (double x = box.x1; x < box.x2; x++)
            fn(frame.at(x, y));
}

/** A name that can be a file's. */
std::string fileNameOf(const std::string &szName) {
    std::string szFile = szName;
    // The cast matters, since isalnum is undefined for a negative char, as the bytes of UTF-8 text
    // can be. "story page/2" becomes "story-page-2"; a name that is already clean comes back
    // unchanged.
    for (char &c : szFile)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_'))
            c = '-';
    return szFile;
}

} // namespace

double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Channel 0 is the lowest byte of the pixel; the colour tests read channels 0, 1 and 2 as red,
// green and blue.
int32_t channel(uint32_t nPixel, int32_t n) { return static_cast<int32_t>((nPixel >> (8 * n)) & 0xFF); }

// The largest scale at which the whole 800x600 picture fits. A 1920x1080 window gives min(2.4,
// 1.8) = 1.8, with bars left and right.
double Frame::scale() const { return std::min(nWidth / 800.0, nHeight / 600.0); }

// Takes the window pixel under the middle of a game pixel, past the bars that centre the picture.
// At 1920x1080 the left bar is 240 wide, so (400, 300) reads window pixel (960, 540). Points
// outside are clamped to the border; the frame must not be empty, as there would be no pixel to
// clamp to.
uint32_t Frame::at(double x, double y) const {
    const double fScale = scale();
    const double fLeft = (nWidth - 800 * fScale) / 2, fTop = (nHeight - 600 * fScale) / 2;
    const int32_t px = std::clamp(static_cast<int32_t>(fLeft + (x + 0.5) * fScale), 0, nWidth - 1);
    const int32_t py = std::clamp(static_cast<int32_t>(fTop + (y + 0.5) * fScale), 0, nHeight - 1);
    return pixels[static_cast<size_t>(py) * nWidth + px];
}

double meanBrightness(const Frame &frame, const Box &box) {
    double fSum = 0, n = 0;
    forEachPixel(frame, box, [&](uint32_t c) {
        fSum += brightness(c);
        n++;
    });
    return n > 0 ? fSum / n : 0;
}

// The share, from 0 to 1, of pixels strictly brighter than fLevel; a box without pixels gives 0.
double inkShare(const Frame &frame, const Box &box, double fLevel) {
    double nInk = 0, n = 0;
    forEachPixel(frame, box, [&](uint32_t c) {
        nInk += brightness(c) > fLevel ? 1 : 0;
        n++;
    });
    return n > 0 ? nInk / n : 0;
}

// The mean is taken over single channels, hence 3 added to the count for each pixel, and lies
// between 0 and 255. Both frames are sampled in game coordinates, so their windows may differ in
// size.
double meanDifference(const Frame &a, const Frame &b, const Box &box) {
    double fSum = 0, n = 0;
    for (double y = box.y1; y < box.y2; y++)
        for (double x = box.x1; x < box.x2; x++) {
            const uint32_t p = a.at(x, y), q = b.at(x, y);
            for (int32_t i = 0; i < 3; i++)
                fSum += std::abs(channel(p, i) - channel(q, i));
            n += 3;
        }
    return n > 0 ? fSum / n : 0;
}

// Pairs the brightness of the two frames at the same game pixel, so colour differences of equal
// brightness do not count.
double correlation(const Frame &a, const Frame &b, const Box &box) {
    orvtest::Correlation correlation;
    for (double y = box.y1; y < box.y2; y++)
        for (double x = box.x1; x < box.x2; x++)
            correlation.add(brightness(a.at(x, y)), brightness(b.at(x, y)));
    return correlation.value();
}

void meanColor(const Frame &frame, const Box &box, double rgb[3]) {
    double fSum[3] = {}, n = 0;
    forEachPixel(frame, box, [&](uint32_t c) {
        for (int32_t i = 0; i < 3; i++)
            fSum[i] += channel(c, i);
        n++;
    });
    for (int32_t i = 0; i < 3; i++)
        rgb[i] = n > 0 ? fSum[i] / n : 0;
}

// The largest difference in one channel, not a sum: (10, 20, 30) and (13, 10, 30) are 10 apart.
double colorDistance(const double a[3], const double b[3]) {
    double fMost = 0;
    for (int32_t i = 0; i < 3; i++)
        fMost = std::max(fMost, std::abs(a[i] - b[i]));
    return fMost;
}

// A blue-green of middling brightness: green and blue close together and both well above red. (50,
// 140, 150) passes; a grey fails, since its green does not exceed its red by more than 45.
bool isButtonFace(uint32_t nPixel) {
    const int32_t r = channel(nPixel, 0), g = channel(nPixel, 1), b = channel(nPixel, 2);
    return r < 100 && g >= 90 && g <= 200 && b >= 100 && b <= 215 && g - r > 45 && b - r > 55 && std::abs(g - b) < 30;
}

std::vector<Point> buttonsIn(const Frame &frame, const Box &box) {
    // Button faces on a grid of 2 game pixels, joined into regions across the gaps that a label's
    // letters cut into a face (narrower than the gap between two buttons); a region as large as
    // a small button's face at least is a button.
    constexpr double kStep = 2;
    // Counted in cells of 2 by 2 game pixels, so 120 cells stand for 480 square game pixels of
    // face.
    constexpr int32_t kLeast = 120;
    // Also in cells: a face cell joins another up to 7 columns, or 14 game pixels, to its side.
    constexpr int32_t kLetterGap = 7;
    const int32_t nColumns = static_cast<int32_t>((box.x2 - box.x1) / kStep);
    const int32_t nRows = static_cast<int32_t>((box.y2 - box.y1) / kStep);
    if (nColumns <= 0 || nRows <= 0)
        return {};
    // A cell is 0 for no face, 1 for a face not yet in a region and 2 for one already taken.
    std::vector<int8_t> cells(static_cast<size_t>(nColumns) * nRows);
    for (int32_t j = 0; j < nRows; j++)
        for (int32_t i = 0; i < nColumns; i++)
            cells[static_cast<size_t>(j) * nColumns + i] =
                isButtonFace(frame.at(box.x1 + i * kStep, box.y1 + j * kStep)) ? 1 : 0;
    std::vector<Point> buttons;
    std::vector<std::pair<int32_t, int32_t>> stack;
    for (int32_t j0 = 0; j0 < nRows; j0++)
        for (int32_t i0 = 0; i0 < nColumns; i0++) {
            if (cells[static_cast<size_t>(j0) * nColumns + i0] != 1)
                continue;
            double fX = 0, fY = 0;
            int32_t nCells = 0;
            // A flood fill with a stack of its own instead of recursion. The sums of the columns
            // and rows gathered on the way give the region's centre.
            stack.assign(1, {i0, j0});
            cells[static_cast<size_t>(j0) * nColumns + i0] = 2;
            while (!stack.empty()) {
                // Copied, not referenced: the pop and the later pushes would leave a reference
                // into the stack dangling.
                const auto [i, j] = stack.back();
                stack.pop_back();
                fX += i;
                fY += j;
                nCells++;
                // The reach is wide sideways but only one row up or down, so letters are bridged
                // while buttons stacked with a clear row between them stay apart.
                for (int32_t nj = std::max(j - 1, 0); nj <= std::min(j + 1, nRows - 1); nj++)
                    for (int32_t ni = std::max(i - kLetterGap, 0); ni <= std::min(i + kLetterGap, nColumns - 1); ni++) {
                        int8_t &cell = cells[static_cast<size_t>(nj) * nColumns + ni];
                        if (cell == 1) {
                            // Marked when pushed, not when popped, so that a cell seen from
                            // several neighbours is stacked and counted once.
                            cell = 2;
                            stack.emplace_back(ni, nj);
                        }
                    }
            }
            // The mean cell index is turned back into game pixels: in a box that starts at x =
            // 310, a mean column of 45 gives 310 + 45 * 2 = 400. Smaller regions are dropped.
            if (nCells >= kLeast)
                buttons.push_back({box.x1 + fX / nCells * kStep, box.y1 + fY / nCells * kStep});
        }
    // The regions were found row by row, so they are sorted for the callers to count buttons from
    // left to right.
    std::sort(buttons.begin(), buttons.end(), [](const Point &a, const Point &b) { return a.x < b.x; });
    return buttons;
}

// "command -v" is built into the shell, hence the run through sh. Both a zero exit and a printed
// path or name are asked for.
bool onPath(const char *lpszTool) {
    std::string szOutput;
    return orvtest::runToEnd({"sh", "-c", std::string("command -v ") + lpszTool}, &szOutput, kHelperSeconds) == 0 &&
           !szOutput.empty();
}

// An empty text means the tests can run; otherwise it is the reason they cannot. A reason handed
// over in the environment comes before the checks made here.
std::string whyNotRunnable() {
    const char *lpszMissing = std::getenv("ORV_DESKTOP_MISSING");
    if (lpszMissing && *lpszMissing)
        return lpszMissing;
    const char *lpszDisplay = std::getenv("ORV_DESKTOP_DISPLAY");
    // A DISPLAY alone is not enough: the pointer and keys are driven for the whole display, so it
    // must be declared as one of the tests' own.
    if (!lpszDisplay || std::string(lpszDisplay) != "xvfb" || !std::getenv("DISPLAY"))
        return "not on a virtual display of its own: run it through ctest, or as tests/desktop/under-xvfb <program>";
    if (!onPath("xdotool"))
        return "xdotool is not installed (scripts/install-deps installs it)";
    return "";
}

DesktopGame::DesktopGame(std::string szLanguage, std::string szDataHome, std::string szArtefacts)
    : _szLanguage(std::move(szLanguage)), _szDataHome(std::move(szDataHome)), _szArtefacts(std::move(szArtefacts)) {
    // Made before the launch, since the program's output and the frames are written into it. A
    // folder that already exists is kept, with its files.
    std::filesystem::create_directories(_szArtefacts);
}

DesktopGame::~DesktopGame() {
    // The state folder goes with the test: its log is kept among the artefacts (none when the
    // program wrote none, rather than an earlier run's).
    std::error_code error;
    // The overloads that take an error code report a failed copy or removal through it instead of
    // throwing, which a destructor must not do.
    if (!std::filesystem::copy_file(stateLog(), _szArtefacts + "/log.txt",
                                    std::filesystem::copy_options::overwrite_existing, error))
        std::filesystem::remove(_szArtefacts + "/log.txt", error);
    // Comes after the copy, because report() reads the log from the artefacts and not from the
    // state folder.
    if (::testing::Test::HasFailure())
        std::cout << report() << std::flush;
}

std::string DesktopGame::report() const {
    std::ostringstream text;
    text.precision(1);
    text << std::fixed << "[ desktop  ] the " << _szLanguage << " run's frames and logs are in " << _szArtefacts
         << "\n[ desktop  ] its steps:";
    // Reads, for example, "main-menu 3.2 s, story-page 66.0 s (never shown), and then the test's
    // own checks".
    for (const Step &step : _steps)
        text << " " << step.szWhat << " " << step.fSeconds << " s"
             << (step.nAgain > 0 ? " (pressed again " + std::to_string(step.nAgain) + "x)" : "")
             << (step.bShown ? "," : " (never shown),");
    if (_steps.empty())
        text << " none,";
    text << " and then the test's own checks\n";
    for (const char *lpszLog : {"log.txt", "program.log"}) {
        const std::string szLog = orvtest::readText(_szArtefacts + "/" + lpszLog);
        if (!szLog.empty())
            text << "[ desktop  ] the end of " << _szArtefacts << "/" << lpszLog << ":\n"
                 << lastLines(szLog, kLogLines);
    }
    return text.str();
}

std::string DesktopGame::framePath(const std::string &szName) const {
    return _szArtefacts + "/" + fileNameOf(szName) + ".png";
}

// Starts the process without waiting for its window; start() builds on it and adds the wait.
bool DesktopGame::launch() {
    orvtest::ChildProcess::Options options;
    // Removed so that the caller's session cannot choose another video driver, a Wayland display
    // or a locale: xdotool needs an X11 window, and LANGUAGE below sets the language under test.
    options.unset = {"SDL_VIDEODRIVER", "WAYLAND_DISPLAY", "LC_ALL", "LC_MESSAGES", "LANG"};
    options.set = {orvtest::sanitizerOptionsWithoutLeakCheck(), "XDG_DATA_HOME=" + _szDataHome,
                   "LANGUAGE=" + _szLanguage, "ALSOFT_DRIVERS=null"};
    options.set.insert(options.set.end(), _environment.begin(), _environment.end());
    options.szOutput = options.szErrors = _szArtefacts + "/program.log";
    // Forgets the window of an earlier launch, so that start() searches for the new one.
    _szWindow.clear();
    // The launcher's words come before the program, as in taskset -c 2,3 and then the program.
    // start() looks for the window by the child's process id, so a launcher has to replace itself
    // with the program, as taskset does.
    std::vector<std::string> argv = _launcher;
    argv.push_back(ORV_PROGRAM);
    if (!_program.start(argv, options)) {
        _szFailure = "the program did not start";
        return false;
    }
    return true;
}

bool DesktopGame::start() {
    if (!launch())
        return false;
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(kWindowSeconds);
    // Ends with the window found, the program gone or the time up; the check after the loop tells
    // the last two apart.
    while (_szWindow.empty() && _program.isRunning() && std::chrono::steady_clock::now() < end) {
        std::string szWindows;
        // The search prints one window id to a line, and the first is taken. It fails as long as
        // no window matches, which just means another round.
        if (xdotool({"search", "--pid", std::to_string(_program.pid())}, &szWindows))
            std::istringstream(szWindows) >> _szWindow;
        if (_szWindow.empty())
            sleep(kPollSeconds);
    }
    if (_szWindow.empty()) {
        _szFailure = _program.isRunning() ? "the program's window never showed" : "the program ended at its start";
        return false;
    }
    std::string szGeometry;
    xdotool({"getwindowgeometry", "--shell", _szWindow}, &szGeometry);
    std::istringstream lines(szGeometry);
    for (std::string szLine; std::getline(lines, szLine);) {
        // The offsets 6 and 7 are the lengths of the prefixes: "WIDTH=800" is read from its
        // seventh character and gives 800.
        if (szLine.rfind("WIDTH=", 0) == 0)
            _nWidth = std::atoi(szLine.c_str() + 6);
        else if (szLine.rfind("HEIGHT=", 0) == 0)
            _nHeight = std::atoi(szLine.c_str() + 7);
    }
    // The size has to be known before the first moveTo(), which scales by it.
    if (_nWidth <= 0 || _nHeight <= 0) {
        _szFailure = "the program's window has no size";
        return false;
    }
    // Keys go where the pointer is: on the window, which takes the keyboard.
    moveTo({400, 300});
    xdotool({"windowfocus", _szWindow});
    return true;
}

int DesktopGame::quit(double fSeconds) { return _program.terminate(fSeconds); }

int DesktopGame::closeWindow(double fSeconds) {
    // Asks the window to close, where quit() ends the process itself. It needs the window id that
    // start() finds.
    if (!_reader.close(_szWindow)) {
        _szFailure = "the close message could not be sent to the window " + _szWindow;
        return -1;
    }
    return _program.wait(fSeconds);
}

orvtest::StartUpQuit DesktopGame::quitDuringStartUp(double fExitSeconds) {
    return orvtest::quitDuringStartUp(_program, stateLog(), fExitSeconds, kWindowSeconds);
}

// Below the folder that launch() hands to the program as XDG_DATA_HOME.
std::string DesktopGame::stateLog() const { return _szDataHome + "/Quillmoor Games/Orvalune HD/log.txt"; }

Frame DesktopGame::grab(const std::string &szName) {
    Frame frame; // left empty when the window cannot be read
    // The window's size as it is now, which the clicks go by: a window manager may resize it.
    if (_reader.read(_szWindow, frame.nWidth, frame.nHeight, frame.pixels)) {
        _nWidth = frame.nWidth;
        _nHeight = frame.nHeight;
    }
    // Without a name no file is written, so the polling loops can grab many frames without leaving
    // an image for each.
    if (!szName.empty())
        keep(frame, fileNameOf(szName));
    return frame;
}

void DesktopGame::keep(const Frame &frame, const std::string &szFile) {
    std::vector<unsigned char> png;
    // A frame that could not be read, or that does not encode, writes no file.
    if (!frame.empty() &&
        KImageWriter::encodePng(reinterpret_cast<const unsigned char *>(frame.pixels.data()),
                                static_cast<uint32_t>(frame.nWidth), static_cast<uint32_t>(frame.nHeight), false, png))
        orvtest::writeFile(_szArtefacts + "/" + szFile + ".png", png.data(), png.size());
}

bool DesktopGame::waitFor(const std::string &szWhat, const std::function<bool(const Frame &)> &lpCondition,
                          double fSeconds, Frame *lpFrame, double fPollSeconds) {
    const auto start = Clock::now();
    const auto end = start + std::chrono::duration<double>(fSeconds);
    Frame frame;
    bool bHolds = false;
    // The window is looked at once at least, even with a time of 0. The clock is read after the
    // pause, so a wait may run over its limit by about one round.
    do {
        frame = grab();
        // An empty frame is kept from the condition, which may read pixels. The condition may also
        // act on the game, as the first-click test does when it clicks again.
        bHolds = !frame.empty() && lpCondition(frame);
        if (!bHolds)
            sleep(fPollSeconds > 0 ? fPollSeconds : kPollSeconds);
    } while (!bHolds && _program.isRunning() && Clock::now() < end);
    keepLast(frame, szWhat, bHolds, secondsSince(start));
    if (lpFrame)
        *lpFrame = frame;
    return bHolds;
}

bool DesktopGame::actUntil(const std::string &szWhat, const std::function<void(const Frame &)> &lpAct,
                           const Condition &lpBefore, const Condition &lpDone, double fSeconds,
                           const char *lpszWhyAgain, Frame *lpFrame) {
    const auto start = Clock::now();
    const auto end = start + std::chrono::duration<double>(fSeconds);
    Frame frame = grab();
    // The first press comes at once, without asking lpBefore, and gets the frame as grab() left
    // it, even an empty one.
    lpAct(frame);
    auto acted = Clock::now();
    bool bDone = false;
    int32_t nAgain = 0;
    while (!bDone && _program.isRunning() && Clock::now() < end) {
        sleep(kPollSeconds);
        frame = grab();
        bDone = !frame.empty() && lpDone(frame);
        // Pressed again only when a reason is given, the old screen still shows and more than 6 s
        // have passed since the last press. A screen that is merely slow to change is thus not
        // pressed twice in a row; a null reason means a single press.
        if (lpszWhyAgain && !bDone && !frame.empty() && lpBefore(frame) &&
            secondsSince(acted) > kClickAnswerSeconds) {
            lpAct(frame);
            acted = Clock::now();
            nAgain++;
        }
    }
    if (nAgain > 0)
        std::cout << "[ desktop  ] " << szWhat << ": pressed again " << nAgain << " time" << (nAgain > 1 ? "s" : "")
                  << " (" << lpszWhyAgain << ")" << std::endl;
    // Has to come before the lines below: it adds the step that _steps.back() then refers to and
    // writes the failure text that is extended. With two further presses that text ends in ";
    // pressed 3 times".
    keepLast(frame, szWhat, bDone, secondsSince(start));
    _steps.back().nAgain = nAgain;
    if (!bDone)
        _szFailure += "; pressed " + std::to_string(1 + nAgain) + " time" + (nAgain > 0 ? "s" : "");
    if (lpFrame)
        *lpFrame = frame;
    return bDone;
}

bool DesktopGame::clickUntil(const std::string &szWhat, const std::function<Point(const Frame &)> &lpWhere,
                             const Condition &lpBefore, const Condition &lpDone, double fSeconds, Frame *lpFrame) {
    // The place is worked out anew for each press from the latest frame, so a button that has
    // moved is still hit.
    return actUntil(szWhat, [&](const Frame &frame) { click(lpWhere(frame)); }, lpBefore, lpDone, fSeconds,
                    kClickMissed, lpFrame);
}

bool DesktopGame::keyUntil(const std::string &szWhat, const std::string &szKey, const Condition &lpBefore,
                           const Condition &lpDone, double fSeconds, const char *lpszWhyAgain, Frame *lpFrame) {
    return actUntil(szWhat, [&](const Frame &) { key(szKey); }, lpBefore, lpDone, fSeconds, lpszWhyAgain, lpFrame);
}

bool DesktopGame::clickUntil(const std::string &szWhat, const Point &where, const Condition &lpBefore,
                             const Condition &lpDone, double fSeconds, Frame *lpFrame) {
    // The lambda picks the overload above; it ignores the frame and returns the same point each
    // time.
    return clickUntil(szWhat, [where](const Frame &) { return where; }, lpBefore, lpDone, fSeconds, lpFrame);
}

void DesktopGame::toWindow(const Point &point, int32_t &x, int32_t &y) const {
    // The same scale and bars as in Frame::at(), but from the size last read from the window. At
    // 1920x1080 the point (400, 300) goes to (240 + 720, 540) = (960, 540).
    const double fScale = std::min(_nWidth / 800.0, _nHeight / 600.0);
    x = static_cast<int32_t>((_nWidth - 800 * fScale) / 2 + point.x * fScale);
    y = static_cast<int32_t>((_nHeight - 600 * fScale) / 2 + point.y * fScale);
}

void DesktopGame::moveTo(const Point &point) {
    int32_t x = 0, y = 0;
    toWindow(point, x, y);
    xdotool({"mousemove", "--window", _szWindow, std::to_string(x), std::to_string(y)});
}

void DesktopGame::click(const Point &point, int32_t nButton) {
    int32_t x = 0, y = 0;
    toWindow(point, x, y);
    // Move and press go in one xdotool run, so the pointer is already in place when the button
    // goes down.
    xdotool({"mousemove", "--window", _szWindow, std::to_string(x), std::to_string(y), "click",
             std::to_string(nButton)});
}

// No window is named, so the key goes to whichever has the keyboard; start() gives it to the game.
void DesktopGame::key(const std::string &szKey) { xdotool({"key", szKey}); }

void DesktopGame::sleep(double fSeconds) { std::this_thread::sleep_for(std::chrono::duration<double>(fSeconds)); }

void DesktopGame::keepLast(const Frame &frame, const std::string &szWhat, bool bShown, double fSeconds) {
    // A step that failed is stored as "story-page-never.png", apart from the image of one that was
    // shown.
    const std::string szName = fileNameOf(szWhat) + (bShown ? "" : "-never");
    keep(frame, szName);
    _steps.push_back({szWhat, fSeconds, bShown});
    // A step that was shown leaves an earlier failure text as it is.
    if (bShown)
        return;
    std::ostringstream text;
    text.precision(1);
    text << std::fixed << "waited " << fSeconds << " s in vain for " << szWhat
         << (_program.isRunning() ? "" : ": the program ended") << "; the last frame read back is "
         << (frame.empty() ? "none: the window could not be read" : framePath(szName));
    _szFailure = text.str();
}

bool DesktopGame::xdotool(const std::vector<std::string> &arguments, std::string *lpOutput) {
    std::vector<std::string> argv = {"xdotool"};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    // The arguments are passed as a list and not through a shell, so they need no quoting. True
    // means exit code 0 within the helper's time.
    return orvtest::runToEnd(argv, lpOutput, kHelperSeconds) == 0;
}

} // namespace desktoptest
