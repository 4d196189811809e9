// The judgement of a screen's texts (see TextFitJudge.h).

#include "TextFitJudge.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>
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

/** Game pixels as a fault line shows them. */
std::string pixels(float fPixels) {
    char sz[32];
    snprintf(sz, sizeof(sz), "%.1f game pixels", fPixels);
    return sz;
}

std::string asked(float fClearance) {
    char sz[32];
    snprintf(sz, sizeof(sz), " (%.0f asked)", fClearance);
    return sz;
}

/** What is wrong with a text's ink in a box that holds it ("" when nothing): it lies inside it,
 *  and kFrameClearance game pixels clear of the edge of a framed one, or as far as the face's
 *  kind asks, centred from top to bottom on it (the room it keeps on such a face is printed). */
std::string roomFault(const Screen &screen, const Text &text, const Box &box) {
    const Rect &ink = text.ink, &room = box.rect;
    const std::string szRoom = box.szName + " " + describe(room);
    // How far the ink keeps inside its room on its closest side (below 0: out of it).
    const float fKept = std::min({ink.x1 - room.x1, room.x2 - ink.x2, ink.y1 - room.y1, room.y2 - ink.y2});
    if (!box.bFramed)
        return fKept < -kInkTolerance ? "inks " + describe(ink) + " out of its " + szRoom : "";
    const float fPixels = fKept / screen.fGamePixel;
    const float fClearance = box.lpKind ? box.lpKind->fClearance : kFrameClearance;
    if (fPixels < fClearance - kRoomRounding) {
        const std::string szWhy =
            box.lpKind ? std::string(" (a ") + box.lpKind->lpszName + ": " + box.lpKind->lpszWhy + ")" : "";
        return "inks " + describe(ink) +
               (fKept < 0 ? " out of its " : ", " + pixels(fPixels) + " from the edge of its ") + szRoom +
               asked(fClearance) + szWhy;
    }
    if (!box.lpKind)
        return "";
    const float fAbove = (ink.y1 - room.y1) / screen.fGamePixel, fBelow = (room.y2 - ink.y2) / screen.fGamePixel;
    printf("%s in %s: \"%s\" keeps %.1f game pixels above and %.1f below its ink, %.1f on its sides, on its %s "
           "(a %s)\n",
           screen.szName.c_str(), screen.szLanguage.c_str(), printable(text.szText).c_str(), fAbove, fBelow,
           std::min(ink.x1 - room.x1, room.x2 - ink.x2) / screen.fGamePixel, szRoom.c_str(), box.lpKind->lpszName);
    if (std::fabs(fAbove - fBelow) > box.lpKind->fCentring + kRoomRounding) {
        char szApart[96];
        snprintf(szApart, sizeof(szApart), ": %.1f game pixels above it, %.1f below (%.1f apart at most)", fAbove,
                 fBelow, box.lpKind->fCentring);
        return "inks " + describe(ink) + " off the middle of its " + szRoom + szApart;
    }
    return "";
}

/** The framed boxes beside a text in its row, the nearest on each side (a box that overlaps its
 *  ink from top to bottom and lies to its left or right without crossing it; not its own). */
std::vector<const Box *> framedBesides(const Text &text, const std::vector<Box> &boxes) {
    const Box *lpLeft = nullptr, *lpRight = nullptr;
    const Rect &ink = text.ink;
    for (const Box &box : boxes) {
        if (!box.bFramed || isOwner(text, box.nOwner) || ink.overlapY(box.rect) <= kInkTolerance ||
            ink.overlapX(box.rect) > kInkTolerance)
            continue;
        const Box *&lpNearest = box.rect.x1 >= ink.x1 ? lpRight : lpLeft;
        if (!lpNearest || ink.overlapX(box.rect) > ink.overlapX(lpNearest->rect))
            lpNearest = &box;
    }
    std::vector<const Box *> besides;
    for (const Box *lpBox : {lpLeft, lpRight})
        if (lpBox)
            besides.push_back(lpBox);
    return besides;
}

/** What is wrong with a text's ink beside a framed box in its row: it keeps kFrameClearance from
 *  it, as from a frame ("" when it does). The room it keeps is printed. */
std::string besideFault(const Screen &screen, const Text &text, const Box &box) {
    const Rect &ink = text.ink;
    const float fPixels = -ink.overlapX(box.rect) / screen.fGamePixel;
    // A caption stands before its box: how far its ink's middle lies below the box's middle
    // (above: below 0).
    const bool bCaption = box.bCaptioned && box.rect.x1 >= ink.x2;
    const float fLow = ((ink.y1 + ink.y2) - (box.rect.y1 + box.rect.y2)) / 2 / screen.fGamePixel;
    char szMiddle[96] = "";
    if (bCaption)
        snprintf(szMiddle, sizeof(szMiddle), ", its ink's middle %.1f game pixels %s the box's", std::fabs(fLow),
                 fLow < 0 ? "above" : "below");
    printf("%s in %s: \"%s\" keeps %s from %s beside it%s\n", screen.szName.c_str(), screen.szLanguage.c_str(),
           printable(text.szText).c_str(), pixels(fPixels).c_str(), box.szName.c_str(), szMiddle);
    if (fPixels < kFrameClearance - kRoomRounding)
        return "inks " + describe(ink) + ", " + pixels(fPixels) + " from " + box.szName + " " + describe(box.rect) +
               " beside it" + asked(kFrameClearance);
    if (bCaption && std::fabs(fLow) > kCaptionCentring + kRoomRounding) {
        char szApart[96];
        snprintf(szApart, sizeof(szApart), " (%.0f apart at most)", kCaptionCentring);
        return "inks " + describe(ink) + " off the middle of " + box.szName + " " + describe(box.rect) + szMiddle +
               szApart;
    }
    return "";
}

/** What is wrong with the gap between a text's ink and what it names after it on its line ("" when
 *  nothing): it is a word's gap, from kLeastWordGap of its font's space to kWidestWordGap spaces.
 *  The gap is printed. */
std::string namedFault(const Screen &screen, const Text &text, const Box &named) {
    const float fGap = named.rect.x1 - text.ink.x2;
    const float fSpaces = text.fSpace > 0 ? fGap / text.fSpace : 0;
    printf("%s in %s: \"%s\" stands %s from %s, %.2f of its spaces\n", screen.szName.c_str(),
           screen.szLanguage.c_str(), printable(text.szText).c_str(), pixels(fGap / screen.fGamePixel).c_str(),
           named.szName.c_str(), fSpaces);
    if (fSpaces >= kLeastWordGap && fSpaces <= kWidestWordGap)
        return "";
    char szSpaces[160];
    snprintf(szSpaces, sizeof(szSpaces), ", %.2f of its font's %.1f-pixel spaces (%.1f to %.0f asked)", fSpaces,
             text.fSpace, kLeastWordGap, kWidestWordGap);
    return "inks " + describe(text.ink) + " " + pixels(fGap / screen.fGamePixel) + " before " + named.szName + " " +
           describe(named.rect) + " that it names" + szSpaces;
}

/** What is wrong with a window, one line a fault: it lies kFrameClearance inside its area's edges
 *  and off what it leaves in sight. The room it keeps is printed. */
std::vector<std::string> windowFaults(const Screen &screen, const Window &window) {
    std::vector<std::string> out;
    const Rect &r = window.rect, &area = window.area.rect;
    const std::string szWhere = screen.szName + " in " + screen.szLanguage + ": " + window.szName + " " + describe(r);
    const struct {
        const char *lpszEdge;
        float fKept;
    } edges[] = {
        {"left", r.x1 - area.x1}, {"top", r.y1 - area.y1}, {"right", area.x2 - r.x2}, {"bottom", area.y2 - r.y2}};
    const auto closest = std::min_element(std::begin(edges), std::end(edges),
                                          [](const auto &a, const auto &b) { return a.fKept < b.fKept; });
    printf("%s keeps %s from the %s edge of %s\n", szWhere.c_str(), pixels(closest->fKept / screen.fGamePixel).c_str(),
           closest->lpszEdge, window.area.szName.c_str());
    for (const auto &edge : edges) {
        const float fPixels = edge.fKept / screen.fGamePixel;
        if (fPixels < kFrameClearance - kRoomRounding)
            out.push_back(szWhere + (fPixels < 0 ? " runs out past the " : " keeps " + pixels(fPixels) + " from the ") +
                          edge.lpszEdge + " edge of " + window.area.szName + " " + describe(area) +
                          asked(kFrameClearance));
    }
    for (const Box &box : window.leaves)
        if (crosses(r, box.rect))
            out.push_back(szWhere + " covers " + box.szName + " " + describe(box.rect));
    return out;
}

} // namespace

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
            for (const Box *lpBox : framedBesides(text, screen.boxes))
                if (const std::string szFault = besideFault(screen, text, *lpBox); !szFault.empty())
                    fault(text, szFault);
            if (text.named)
                if (const std::string szFault = namedFault(screen, text, *text.named); !szFault.empty())
                    fault(text, szFault);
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
    for (const Window &window : screen.windows)
        for (std::string &szFault : windowFaults(screen, window))
            out.push_back(std::move(szFault));
    return out;
}

} // namespace textfit
