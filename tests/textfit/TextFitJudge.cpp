// The judgement of a screen's texts (see TextFitJudge.h).

#include "TextFitJudge.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>

namespace textfit {

namespace {

/** Two texts on one line closer than this share of the lower one's height run together (less
 *  than a narrow space apart), or closer than the smallest gap. */
constexpr float kTextGapShare = 0.2f, kSmallestTextGap = 2;

std::string describe(const Rect &r) {
    char sz[96];
    snprintf(sz, sizeof(sz), "(%.0f, %.0f)-(%.0f, %.0f)", r.x1, r.y1, r.x2, r.y2);
    return sz;
}

bool isOwner(const Text &text, uintptr_t nOwner) {
    return nOwner && std::find(text.owners.begin(), text.owners.end(), nOwner) != text.owners.end();
}

bool crosses(const Rect &ink, const Rect &box) {
    return ink.overlapX(box) > kInkTolerance && ink.overlapY(box) > kInkTolerance;
}

/** Two inks on one line that touch or overlap, or two lines whose inks overlap. */
bool runTogether(const Rect &a, const Rect &b) {
    const float fGap = std::max(kSmallestTextGap, kTextGapShare * std::min(a.y2 - a.y1, b.y2 - b.y1));
    return a.overlapY(b) > kInkTolerance && a.overlapX(b) > -fGap;
}

float sizeOf(const Text &text) { return text.fSize > 0 ? text.fSize : text.fZoom; }

/** A text as a fault line shows it: a control character (a symbol of the font's, such as the
 *  player's play mark) as its code. */
std::string printable(const std::string &szText) {
    std::string out;
    for (const char c : szText) {
        if (static_cast<unsigned char>(c) >= 0x20) {
            out += c;
            continue;
        }
        char sz[8];
        snprintf(sz, sizeof(sz), "\\x%02X", static_cast<unsigned>(static_cast<unsigned char>(c)));
        out += sz;
    }
    return out;
}

/** Whether a text holds anything but blanks (line breaks among them). */
bool hasSomethingToShow(const std::string &szText) { return szText.find_first_not_of(" \t\r\n^") != std::string::npos; }

/** Ink read back lies on the drawable's pixels; a room's edge may not. */
constexpr float kRoomRounding = 0.01f;

/** The small buttons: the bar's menu button (102 by 30) and the tutorial bubbles' OK and Skip
 *  buttons (124 by 30). The layout fixes their height, 30, and their labels: the small font at
 *  zoom 1 (Skip at 0.8 in German and 0.9 in Swedish and Dutch), text offset (-2, 0). The face
 *  inside the brass rim of the small button strip is 22.4 pixels high at that height, and the
 *  labels' letters are centred on it from their capitals' tops to their descenders' feet: capitals
 *  alone (16 pixels high) keep 1.7 to 2.5 pixels from the rim, a descender or an accent (20) and
 *  the Japanese syllables (21) about one or less. A rim thin enough to give them 3 pixels would
 *  no longer read as one. */
constexpr const char *kBarMenu = "102 by 30 button's face", *kBubbleButton = "124 by 30 button's face";
constexpr const char *kSmallButton = "a small button 30 high, its label in the small font at its size";
constexpr const char *kBars = "the level's and the minigame's bar", *kBubbles = "the tutorial bubbles";

/** Texts that keep less than kFrameClearance from their frames because their screen's layout
 *  fixes their place, size and font, and nothing left free to choose gives them more; each with
 *  the least room it keeps. */
constexpr FrameException kFrameExceptions[] = {
    {kBars, kBarMenu, "Menu", 1.5f, kSmallButton},
    {kBars, kBarMenu, "Menü", 1.5f, kSmallButton},
    {kBars, kBarMenu, "Meny", 0.5f, kSmallButton},
    {kBars, kBarMenu, "Menú", 0, kSmallButton},
    {kBars, kBarMenu, "\u30e1\u30cb\u30e5\u30fc", 1.5f, kSmallButton},
    {kBubbles, kBubbleButton, "OK", 1.5f, kSmallButton},
    {kBubbles, kBubbleButton, "Skip", 0.5f, kSmallButton},
    {kBubbles, kBubbleButton, "Passer", 1.5f, kSmallButton},
    {kBubbles, kBubbleButton, "Salta", 1.5f, kSmallButton},
    {kBubbles, kBubbleButton, "Saltar", 1.5f, kSmallButton},
    {kBubbles, kBubbleButton, "Auslassen", 2, kSmallButton},
    {kBubbles, kBubbleButton, "Overslaan", 2, kSmallButton},
    {kBubbles, kBubbleButton, "\u30b9\u30ad\u30c3\u30d7", 0, kSmallButton},
};

const FrameException *exceptionFor(const Text &text, const Box &room) {
    for (const FrameException &exception : kFrameExceptions)
        if (room.szName == exception.lpszRoom && text.szText == exception.lpszText)
            return &exception;
    return nullptr;
}

/** What is wrong with a text's ink in a box that holds it ("" when nothing): it lies inside it,
 *  and kFrameClearance game pixels clear of the edge of a framed one (or as far as its exception
 *  keeps it, which is printed). */
std::string roomFault(const Screen &screen, const Text &text, const Box &box) {
    const Rect &ink = text.ink, &room = box.rect;
    const std::string szRoom = box.szName + " " + describe(room);
    // How far the ink keeps inside its room on its closest side (below 0: out of it).
    const float fKept = std::min({ink.x1 - room.x1, room.x2 - ink.x2, ink.y1 - room.y1, room.y2 - ink.y2});
    if (!box.bFramed)
        return fKept < -kInkTolerance ? "inks " + describe(ink) + " out of its " + szRoom : "";
    const float fPixels = fKept / screen.fGamePixel;
    if (fPixels >= kFrameClearance - kRoomRounding)
        return "";
    char szKept[64];
    snprintf(szKept, sizeof(szKept), "%.1f game pixels", fPixels);
    if (const FrameException *lpKept = exceptionFor(text, box); lpKept && fPixels >= lpKept->fLeastRoom - kRoomRounding) {
        printf("%s in %s: \"%s\" keeps %s from the edge of its %s, as its layout fixes: %s\n", screen.szName.c_str(),
               screen.szLanguage.c_str(), printable(text.szText).c_str(), szKept, szRoom.c_str(), lpKept->lpszWhy);
        return "";
    }
    char szAsked[32];
    snprintf(szAsked, sizeof(szAsked), " (%.0f asked)", kFrameClearance);
    return "inks " + describe(ink) + (fKept < 0 ? " out of its " : ", " + std::string(szKept) + " from the edge of its ") +
           szRoom + szAsked;
}

} // namespace

std::span<const FrameException> frameExceptions() { return kFrameExceptions; }


float Rect::overlapX(const Rect &o) const { return std::min(x2, o.x2) - std::max(x1, o.x1); }
float Rect::overlapY(const Rect &o) const { return std::min(y2, o.y2) - std::max(y1, o.y1); }

std::vector<std::string> judge(const Screen &screen) {
    std::vector<std::string> out;
    const std::string szWhere = screen.szName + " in " + screen.szLanguage + ": \"";
    auto fault = [&](const Text &text, const std::string &szWhat) {
        out.push_back(szWhere + printable(text.szText) + "\" " + szWhat);
    };

    std::map<std::string, const Text *> smallest;
    for (const Text &text : screen.texts)
        if (!text.szSizeGroup.empty()) {
            auto [it, bNew] = smallest.emplace(text.szSizeGroup, &text);
            if (sizeOf(text) < sizeOf(*it->second))
                it->second = &text;
        }

    for (size_t i = 0; i < screen.texts.size(); i++) {
        const Text &text = screen.texts[i];
        if (text.ink.empty() && hasSomethingToShow(text.szText))
            fault(text, "inks nothing (nothing of it stands out from what it is drawn on)");
        if (!text.ink.empty()) {
            const Rect &ink = text.ink;
            for (const std::optional<Box> &box : {text.room, text.frame})
                if (box)
                    if (const std::string szFault = roomFault(screen, text, *box); !szFault.empty())
                        fault(text, szFault);
            // A thing drawn in many boxes (balls along a track) is named once, where first crossed.
            std::set<std::string> crossed;
            for (const Box &box : screen.boxes)
                if (!isOwner(text, box.nOwner) && crosses(ink, box.rect) && crossed.insert(box.szName).second)
                    fault(text, "inks " + describe(ink) + " across " + box.szName + " " + describe(box.rect));
            for (size_t j = i + 1; j < screen.texts.size(); j++) {
                const Text &other = screen.texts[j];
                if (other.ink.empty() || (text.nParagraph && text.nParagraph == other.nParagraph))
                    continue;
                if (runTogether(ink, other.ink))
                    fault(text,
                          "inks " + describe(ink) + " into \"" + printable(other.szText) + "\" " + describe(other.ink));
            }
        }
        if (text.fZoom < text.fNominalZoom * kLegibleShare - 1e-4f) {
            char sz[96];
            snprintf(sz, sizeof(sz), "is drawn at zoom %.3f, below %.0f%% of its %.3f", text.fZoom, kLegibleShare * 100,
                     text.fNominalZoom);
            fault(text, sz);
        }
        if (text.fSqueeze > kLetterOverlapShare) {
            char sz[96];
            snprintf(sz, sizeof(sz), "has letters merging (one covers %.0f%% of its neighbour's stroke)",
                     text.fSqueeze * 100);
            fault(text, sz);
        }
        if (!text.szCut.empty())
            fault(text, "is cut " + text.szCut);
        if (text.fWordGap < kLeastWordGap) {
            char sz[96];
            snprintf(sz, sizeof(sz), "has its words run together (%.0f%% of its font's space)", text.fWordGap * 100);
            fault(text, sz);
        }
        if (text.szSizeGroup.empty())
            continue;
        const Text &least = *smallest[text.szSizeGroup];
        if (sizeOf(text) > sizeOf(least) * (1 + kSiblingSizeTolerance) + 1e-4f) {
            char szSizes[128];
            snprintf(szSizes, sizeof(szSizes), " is at %.2f (%.0f%% of it)", sizeOf(least),
                     100 * sizeOf(least) / sizeOf(text));
            char szOwn[64];
            snprintf(szOwn, sizeof(szOwn), "is drawn at size %.2f where its sibling \"", sizeOf(text));
            const std::string szGroup = text.szSizeGroup.substr(0, text.szSizeGroup.find('#'));
            fault(text, szOwn + printable(least.szText) + "\" among " + szGroup + szSizes);
        }
    }
    return out;
}

} // namespace textfit
