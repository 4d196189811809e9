#pragma once
// The real program as a desktop player meets it: the build's bundle program started on the
// virtual X display that the test runs on (xvfb-run), with a user state folder and a language of
// the test's choosing, driven by real mouse and key events (xdotool) and read back frame by frame
// from the display (WindowReader), every frame asked for by name kept as the run's artefact (PNG).
// Points are given on the game's 800 x 600 screen.

#include "ChildProcess.h"
#include "StartUpQuit.h"
#include "WindowReader.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace desktoptest {

/** A point of the game's screen. */
struct Point {
    double x = 0, y = 0;
};

/** A game rectangle: left, top, right, bottom. */
struct Box {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

/** A frame of the program's window; the game's area is the largest 4:3 part in its middle. */
struct Frame {
    int32_t nWidth = 0, nHeight = 0;
    /** Rows from the top, bytes red, green, blue, alpha. */
    std::vector<uint32_t> pixels;

    bool empty() const { return pixels.empty(); }
    /** The window pixel under a game point. */
    uint32_t at(double x, double y) const;
    /** Window pixels to a game pixel. */
    double scale() const;
};

/** A channel of a pixel (0 red, 1 green, 2 blue), 0 to 255. */
int32_t channel(uint32_t nPixel, int32_t n);
/** Mean brightness (0 to 255) over a game rectangle. */
double meanBrightness(const Frame &frame, const Box &box);
/** The share (0 to 1) of a game rectangle's pixels brighter than fLevel (0 to 255): the ink of
 *  a text over its panel, whatever the panel's shading under it. */
double inkShare(const Frame &frame, const Box &box, double fLevel);
/** Mean channel difference (0 to 255) of two frames over a game rectangle. */
double meanDifference(const Frame &a, const Frame &b, const Box &box);
/** The correlation (-1 to 1) of two frames' brightness over a game rectangle: near 1 when they
 *  show the same picture there, even one of them dimmed. */
double correlation(const Frame &a, const Frame &b, const Box &box);
/** The mean colour (red, green, blue, 0 to 255) of a game rectangle. */
void meanColor(const Frame &frame, const Box &box, double rgb[3]);
/** The distance of two colours (the largest channel difference). */
double colorDistance(const double a[3], const double b[3]);

/** The game's buttons: the teal face of its large and small buttons. */
bool isButtonFace(uint32_t nPixel);
/** The centres of the buttons seen in a game rectangle, left to right. */
std::vector<Point> buttonsIn(const Frame &frame, const Box &box);

/** A program of that name is on the PATH. */
bool onPath(const char *lpszTool);

/** The seconds since a moment. */
double secondsSince(std::chrono::steady_clock::time_point start);

/** Why the desktop tests cannot run here (no virtual display of their own, a tool missing); ""
 *  when they can. */
std::string whyNotRunnable();

class DesktopGame {
public:
    /** The program in a language ("en", "ja"), its user state under szDataHome (XDG_DATA_HOME),
     *  its frames and output kept in szArtefacts. */
    DesktopGame(std::string szLanguage, std::string szDataHome, std::string szArtefacts);
    /** In a test that has failed: the steps it took, how long each waited, where its frames are
     *  and the end of the game's log, on the test's output (the log copied among the artefacts). */
    ~DesktopGame();
    DesktopGame(const DesktopGame &) = delete;
    DesktopGame &operator=(const DesktopGame &) = delete;

    /** An entry ("NAME=value") of the program's environment, for the starts after this call. */
    void addEnvironment(std::string szEntry) { _environment.push_back(std::move(szEntry)); }
    /** A program that starts the game (its words before the game's path: "setpriv", ...), for
     *  the starts after this call. */
    void startThrough(std::vector<std::string> launcher) { _launcher = std::move(launcher); }
    /** Starts the program and finds its window; false, with the reason in failure(). */
    bool start();
    /** Starts the program and returns at once, its window not waited for; false, with the
     *  reason in failure(). */
    bool launch();
    /** The desktop's quit (the window manager's close, SIGTERM); the exit status, 128 + SIGKILL
     *  when the program still ran fSeconds later (it is then killed). */
    int quit(double fSeconds = 60);
    /** The desktop's quit during the program's start: its end waited for fExitSeconds from the
     *  later of the quit and the end of the start's library calls, which may take the window's time
     *  to come. */
    orvtest::StartUpQuit quitDuringStartUp(double fExitSeconds);
    /** The window closed as a player closes it (the window manager's close message through the
     *  X server); the exit status, 128 + SIGKILL when the program still ran fSeconds later (it is
     *  then killed), -1 when the message could not be sent. */
    int closeWindow(double fSeconds = 60);
    const std::string &failure() const { return _szFailure; }
    /** The program's window (its X id, decimal), once start() found it. */
    const std::string &window() const { return _szWindow; }
    /** Frames read from now on are the screen under the window (black beyond its edges). */
    void readFromScreen() { _reader.readFromScreen(); }

    /** The window read back now; kept as "<name>.png" among the artefacts when named. */
    Frame grab(const std::string &szName = {});
    /** Reads frames back until the condition holds, at most fSeconds; false (and the reason in
     *  failure(): the step, the seconds it waited and where its last frame is) when it never
     *  did. The last frame read in *lpFrame, kept as "<what>.png" ("<what>-never.png"). Frames
     *  are read fPollSeconds apart (0: the default pace). */
    bool waitFor(const std::string &szWhat, const std::function<bool(const Frame &)> &lpCondition, double fSeconds,
                 Frame *lpFrame = nullptr, double fPollSeconds = 0);

    using Condition = std::function<bool(const Frame &)>;
    /** Clicks at the point that lpWhere finds on the frame read back and waits for lpDone, at
     *  most fSeconds; while the screen the click was meant for (lpBefore) stays for a few seconds
     *  the click was not taken (kClickMissed: it landed while the screen's widgets moved in) and
     *  is made again, each time counted and printed. False (and the reason in failure()) when
     *  lpDone never held; the first frame that showed it in *lpFrame. */
    bool clickUntil(const std::string &szWhat, const std::function<Point(const Frame &)> &lpWhere,
                    const Condition &lpBefore, const Condition &lpDone, double fSeconds, Frame *lpFrame = nullptr);
    bool clickUntil(const std::string &szWhat, const Point &where, const Condition &lpBefore, const Condition &lpDone,
                    double fSeconds, Frame *lpFrame = nullptr);
    /** The same with a key (its X name), pressed once; pressed again while lpBefore stays for a
     *  few seconds only when the caller says why the first press may be missed (lpszWhyAgain),
     *  each time counted and printed with that reason. */
    bool keyUntil(const std::string &szWhat, const std::string &szKey, const Condition &lpBefore,
                  const Condition &lpDone, double fSeconds, const char *lpszWhyAgain, Frame *lpFrame = nullptr);
    /** Why a click of clickUntil may be missed. */
    static constexpr const char *kClickMissed = "a click while the screen's widgets move in is not taken";
    /** Why a key of keyUntil may be missed where the screen it is meant for may still move in. */
    static constexpr const char *kKeyMissed = "a key while the screen's buttons move in is not taken";
    /** Where a frame kept as "<name>.png" is. */
    std::string framePath(const std::string &szName) const;

    /** The mouse moved to a game point, no button changed. */
    void moveTo(const Point &point);
    /** A click of a mouse button (1 left, 3 right) at a game point. */
    void click(const Point &point, int32_t nButton = 1);
    /** A key by its X name ("Escape"). */
    void key(const std::string &szKey);
    static void sleep(double fSeconds);

private:
    /** What a wait asked for, how long it took, whether it came, and how often its press was
     *  made again. */
    struct Step {
        std::string szWhat;
        double fSeconds;
        bool bShown;
        int32_t nAgain = 0;
    };

    /** Does lpAct, then reads frames back until lpDone holds, at most fSeconds; with a reason
     *  (lpszWhyAgain), does it again while lpBefore stays for a few seconds, and prints how often
     *  it did. */
    bool actUntil(const std::string &szWhat, const std::function<void(const Frame &)> &lpAct, const Condition &lpBefore,
                  const Condition &lpDone, double fSeconds, const char *lpszWhyAgain, Frame *lpFrame);
    bool xdotool(const std::vector<std::string> &arguments, std::string *lpOutput = nullptr);
    /** A frame kept among the artefacts as "<file>.png". */
    void keep(const Frame &frame, const std::string &szFile);
    /** The last frame a wait read back kept as "<what>.png", "<what>-never.png" when it did not
     *  show it; the step noted, and the failure told when it did not show. */
    void keepLast(const Frame &frame, const std::string &szWhat, bool bShown, double fSeconds);
    /** The steps so far and the end of the game's log, as the destructor prints them. */
    std::string report() const;
    /** The game's log in its state folder. */
    std::string stateLog() const;
    /** A game point in window pixels. */
    void toWindow(const Point &point, int32_t &x, int32_t &y) const;

    std::string _szLanguage, _szDataHome, _szArtefacts;
    std::vector<std::string> _environment, _launcher;
    std::string _szWindow;
    WindowReader _reader;
    int32_t _nWidth = 0, _nHeight = 0;
    orvtest::ChildProcess _program;
    std::string _szFailure;
    std::vector<Step> _steps;
};

} // namespace desktoptest
