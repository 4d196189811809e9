#include "DesktopTexts.h"

#include "GFontSet.h"
#include "GText.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <memory>
#include <sstream>

namespace desktoptest {

namespace {

/** Ink rows closer than this (game pixels) belong to one line: an accent above its letter. */
constexpr double kLineGap = 3;
/** A line lower than this (game pixels) is a speck, not text. */
constexpr double kLeastLineHeight = 5;
/** The zooms the game may fit a text to. */
constexpr double kLeastZoom = 0.72, kMostZoom = 1.04;
/** How far a word's ink may stray from its width in the font (its first and last letters' sides
 *  aside): game pixels, and a share of the width. */
constexpr double kWordSlack = 4, kWordSlackShare = 0.06;

/** The words of a text as its ink parts them: at spaces (no-break ones too) and at the "^" marker. */
std::vector<std::string> wordsOf(const std::string &szText) {
    std::vector<std::string> words;
    std::string szWord;
    for (size_t i = 0; i < szText.size(); i++) {
        // A no-break space (before French "!" and "?") leaves a gap in the ink like any other.
        const bool bNoBreakSpace = szText.compare(i, 2, "\xC2\xA0") == 0;
        if (szText[i] == ' ' || szText[i] == '^' || bNoBreakSpace) {
            if (!szWord.empty())
                words.push_back(szWord);
            szWord.clear();
            i += bNoBreakSpace ? 1 : 0;
        } else {
            szWord += szText[i];
        }
    }
    if (!szWord.empty())
        words.push_back(szWord);
    return words;
}

/** The runs of a line joined into n words: parted at its n - 1 widest gaps. */
std::vector<InkRun> wordsAmong(const std::vector<InkRun> &runs, size_t n) {
    if (n == 0 || runs.size() < n)
        return {};
    std::vector<size_t> gaps(runs.size() - 1);
    for (size_t i = 0; i < gaps.size(); i++)
        gaps[i] = i;
    std::stable_sort(gaps.begin(), gaps.end(), [&](size_t a, size_t b) {
        return runs[a + 1].x1 - runs[a].x2 > runs[b + 1].x1 - runs[b].x2;
    });
    gaps.resize(n - 1);
    std::sort(gaps.begin(), gaps.end());
    std::vector<InkRun> words;
    size_t nFirst = 0;
    for (size_t nGap : gaps) {
        words.push_back({runs[nFirst].x1, runs[nGap].x2});
        nFirst = nGap + 1;
    }
    words.push_back({runs[nFirst].x1, runs.back().x2});
    return words;
}

/** The gold of the workshop's frames; the cream of the dashboard's button symbols, the white of
 *  their titles. */
bool isGold(uint32_t nPixel) {
    return channel(nPixel, 0) > 150 && channel(nPixel, 0) - channel(nPixel, 2) > 50 && channel(nPixel, 1) > 110;
}
bool isCream(uint32_t nPixel) { return isLightInk(nPixel) && channel(nPixel, 0) - channel(nPixel, 2) > 25; }
bool isWhite(uint32_t nPixel) {
    return channel(nPixel, 2) > 228 && std::abs(channel(nPixel, 0) - channel(nPixel, 2)) < 16;
}

/** Calls fn(x, y, pixel) for every window pixel under a game rectangle. */
template <typename Fn> void forEachWindowPixel(const Frame &frame, const Box &box, Fn fn) {
    const double fStep = 1 / std::max(frame.scale(), 1e-3);
    for (double y = box.y1; y < box.y2; y += fStep)
        for (double x = box.x1; x < box.x2; x += fStep)
            fn(x, y, frame.at(x, y));
}

struct FontDeleter {
    void operator()(GText *lpFont) const { GFontSet::deleteFont(lpFont); }
};

} // namespace

bool isLightInk(uint32_t nPixel) {
    return channel(nPixel, 0) > 160 && channel(nPixel, 1) > 160 && channel(nPixel, 2) > 160;
}

std::vector<InkLine> inkLines(const Frame &frame, const Box &box) {
    // One step a window pixel: the gaps between letters are a pixel or two of it.
    const double fStep = 1 / std::max(frame.scale(), 1e-3);
    std::vector<InkLine> lines;
    bool bInLine = false;
    double fLastInk = -1e9;
    for (double y = box.y1; y < box.y2; y += fStep) {
        bool bInk = false;
        for (double x = box.x1; x < box.x2 && !bInk; x += fStep)
            bInk = isLightInk(frame.at(x, y));
        if (!bInk)
            continue;
        if (!bInLine || y - fLastInk > kLineGap) {
            lines.push_back({y, y, {}});
            bInLine = true;
        }
        lines.back().y2 = y + fStep;
        fLastInk = y;
    }
    std::erase_if(lines, [](const InkLine &line) { return line.y2 - line.y1 < kLeastLineHeight; });
    for (InkLine &line : lines) {
        bool bInRun = false;
        for (double x = box.x1; x < box.x2; x += fStep) {
            bool bInk = false;
            for (double y = line.y1; y < line.y2 && !bInk; y += fStep)
                bInk = isLightInk(frame.at(x, y));
            if (bInk && !bInRun)
                line.runs.push_back({x, x + fStep});
            else if (bInk)
                line.runs.back().x2 = x + fStep;
            bInRun = bInk;
        }
    }
    return lines;
}

std::string languageText(const std::string &szLanguage, const std::string &szEntry) {
    std::ifstream file(std::string(ORV_LANGUAGE_DIR) + "/" + szLanguage + ".lng", std::ios::binary);
    const std::string szKey = "[" + szEntry + "]";
    for (std::string szLine; std::getline(file, szLine);) {
        if (szLine.rfind(szKey, 0) != 0)
            continue;
        std::string szText = szLine.substr(szKey.size());
        szText.erase(0, szText.find_first_not_of(" \t"));
        while (!szText.empty() && (szText.back() == '\r' || szText.back() == ' '))
            szText.pop_back();
        return szText;
    }
    return "";
}

std::string whyNotShown(const Frame &frame, const Box &box, GameFont font, const std::string &szLanguage,
                        const std::string &szText) {
    const std::unique_ptr<GText, FontDeleter> lpFont(GFontSet::makeFont(
        font == GameFont::Big ? GFontSet::kFontBig : GFontSet::kFontSmall, szLanguage.c_str()));
    const auto widthOf = [&](const std::string &szPart) {
        return static_cast<double>(std::max(0.0f, lpFont->getStringWidth(szPart.c_str(), 0, 1, false)));
    };
    const std::vector<std::string> words = wordsOf(szText);
    const std::vector<InkLine> lines = inkLines(frame, box);
    std::ostringstream why;
    why << "\"" << szText << "\" (" << words.size() << " words) is not what the frame shows: ";
    if (words.empty() || lines.empty()) {
        why << (lines.empty() ? "no text there" : "the language has no such text");
        return why.str();
    }
    // Line by line, as many of the text's next words as the line's ink reads as: parted at its
    // widest gaps, each word as wide as the font draws it, all at one zoom.
    size_t nWord = 0;
    for (const InkLine &line : lines) {
        if (nWord == words.size()) {
            why << "a line more at y " << std::lround(line.y1);
            return why.str();
        }
        std::string szMismatch;
        size_t nEnd = nWord;
        for (size_t n = 1; nWord + n <= words.size() && nEnd == nWord; n++) {
            const std::vector<InkRun> seen = wordsAmong(line.runs, n);
            if (seen.empty())
                break;
            double fSeen = 0, fFont = 0;
            for (size_t k = 0; k < n; k++) {
                fSeen += seen[k].x2 - seen[k].x1;
                fFont += widthOf(words[nWord + k]);
            }
            const double fZoom = fSeen / std::max(fFont, 1.0);
            std::ostringstream mismatch;
            if (fZoom < kLeastZoom || fZoom > kMostZoom)
                mismatch << "its " << n << " words at zoom " << fZoom;
            for (size_t k = 0; k < n && mismatch.str().empty(); k++) {
                const double fExpected = widthOf(words[nWord + k]) * fZoom, fWidth = seen[k].x2 - seen[k].x1;
                if (std::abs(fWidth - fExpected) > kWordSlack + kWordSlackShare * fExpected)
                    mismatch << "\"" << words[nWord + k] << "\" " << std::lround(fWidth)
                             << " pixels wide where the font draws it " << std::lround(fExpected);
            }
            if (mismatch.str().empty())
                nEnd = nWord + n;
            else
                szMismatch = mismatch.str();
        }
        if (nEnd == nWord) {
            why << "the line at y " << std::lround(line.y1) << " reads otherwise (" << szMismatch << ")";
            return why.str();
        }
        nWord = nEnd;
    }
    if (nWord != words.size()) {
        why << "its words from \"" << words[nWord] << "\" on are not there";
        return why.str();
    }
    return "";
}

namespace {

/** The light ink over the workshop's description screen, inside its gold frame and on it or
 *  beyond it. */
struct DescriptionInk {
    bool bFrame = false;
    double fLeft = -1, fRight = -1, fLeftmost = 1e9, fRightmost = -1e9;
    int32_t nInside = 0, nOutside = 0;
};

/** Fewer light pixels than this inside the frame are the screen's noise, not a text. */
constexpr int32_t kLeastDescriptionInk = 50;

DescriptionInk descriptionInk(const Frame &frame) {
    // The frame's inner edges along a row above the text, from the screen's middle outwards.
    constexpr double kRow = 270, kMiddle = 620, kReach = 135;
    const double fStep = 1 / std::max(frame.scale(), 1e-3);
    DescriptionInk ink;
    for (double x = kMiddle; x > kMiddle - kReach && ink.fLeft < 0; x -= fStep)
        if (isGold(frame.at(x, kRow)))
            ink.fLeft = x + fStep;
    for (double x = kMiddle; x < kMiddle + kReach && ink.fRight < 0; x += fStep)
        if (isGold(frame.at(x, kRow)))
            ink.fRight = x - fStep;
    ink.bFrame = ink.fLeft >= 0 && ink.fRight >= 0;
    if (!ink.bFrame)
        return ink;
    // The text's ink across the screen, its frame and a little beyond it.
    constexpr double kBeyond = 12, kClear = 2;
    forEachWindowPixel(frame, {ink.fLeft - kBeyond, 262, ink.fRight + kBeyond, 418},
                       [&](double x, double, uint32_t nPixel) {
                           if (!isLightInk(nPixel))
                               return;
                           ink.fLeftmost = std::min(ink.fLeftmost, x);
                           ink.fRightmost = std::max(ink.fRightmost, x);
                           (x > ink.fLeft + kClear && x < ink.fRight - kClear ? ink.nInside : ink.nOutside)++;
                       });
    return ink;
}

} // namespace

bool showsDescriptionText(const Frame &frame) { return descriptionInk(frame).nInside >= kLeastDescriptionInk; }

std::string whyNotInsideTheDescriptionFrame(const Frame &frame) {
    const DescriptionInk ink = descriptionInk(frame);
    if (!ink.bFrame)
        return "the description screen's gold frame is not there";
    std::ostringstream why;
    if (ink.nInside < kLeastDescriptionInk)
        why << "no text inside the frame";
    else if (ink.nOutside > 0)
        why << "the text reaches from x " << std::lround(ink.fLeftmost) << " to " << std::lround(ink.fRightmost)
            << ", the frame's inside from " << std::lround(ink.fLeft) << " to " << std::lround(ink.fRight) << " ("
            << ink.nOutside << " of its pixels on the frame or beyond it)";
    return why.str();
}

std::string whyTitleNotClearOfItsTriangle(const Frame &frame, const Box &button) {
    constexpr double kClear = 2;
    int32_t nTriangle = 0, nTitle = 0;
    double fTriangleRight = -1e9, fTitleLeft = 1e9;
    forEachWindowPixel(frame, button, [&](double x, double, uint32_t nPixel) {
        if (isCream(nPixel)) {
            nTriangle++;
            fTriangleRight = std::max(fTriangleRight, x);
        } else if (isWhite(nPixel)) {
            nTitle++;
            fTitleLeft = std::min(fTitleLeft, x);
        }
    });
    std::ostringstream why;
    if (nTriangle < 30 || nTitle < 30)
        why << (nTriangle < 30 ? "no play triangle" : "no title") << " on the button";
    else if (fTitleLeft < fTriangleRight + kClear)
        why << "the title starts at x " << std::lround(fTitleLeft) << ", the triangle ends at x "
            << std::lround(fTriangleRight);
    return why.str();
}

} // namespace desktoptest
