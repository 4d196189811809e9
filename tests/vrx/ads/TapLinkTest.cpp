// What a tapped banner does with its ad's link, by a table: the game's action links, the
// affiliate network's links with the banner's tracking part (greedy, escaped), web pages, and
// every other link left alone.

#include "vrxadsTapLink.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr const char *kHost = "click.example.net";
constexpr const char *kBundle = "com.quillmoor.orvalunehd";
constexpr const char *kAdId = "com.quillmoor.marbletide_hd";

struct TapCase {
    const char *lpszLink;
    vrxadsTapKind kind;
    const char *lpszText;
};

TEST(TapLink, EachKindOfLinkByATable) {
    const TapCase cases[] = {
        {"action:menu/credits", vrxadsTapKind::ACTION, "menu/credits"},
        {"ACTION:x", vrxadsTapKind::ACTION, "x"},
        // The tracking part replaces everything from the first "&u1=" to the last "&".
        {"https://click.example.net/c?id=7&u1=old&sub=2&go=3", vrxadsTapKind::AFFILIATE,
         "https://click.example.net/c?id=7&u1=adbanner0orvalunehd0marbletide&go=3"},
        {"https://click.example.net/c?id=7&u1=&", vrxadsTapKind::AFFILIATE,
         "https://click.example.net/c?id=7&u1=adbanner0orvalunehd0marbletide&"},
        {"http://CLICK.example.net:8080/c?id=7", vrxadsTapKind::AFFILIATE, "http://CLICK.example.net:8080/c?id=7"},
        {"https://click.example.net/c?id=7&u1=old", vrxadsTapKind::AFFILIATE, "https://click.example.net/c?id=7&u1=old"},
        // Only the host counts, not a user part or a query naming it.
        {"https://click.example.net@store.example.org/?&u1=a&", vrxadsTapKind::WEB,
         "https://click.example.net@store.example.org/?&u1=a&"},
        {"https://store.example.org/?h=click.example.net&u1=a&", vrxadsTapKind::WEB,
         "https://store.example.org/?h=click.example.net&u1=a&"},
        {"https://store.example.org/game", vrxadsTapKind::WEB, "https://store.example.org/game"},
        // Anything but http and https is left alone.
        {"itms-apps://store.example.org/app/1", vrxadsTapKind::NONE, ""},
        {"file:///etc/passwd", vrxadsTapKind::NONE, ""},
        {"javascript:alert(1)", vrxadsTapKind::NONE, ""},
        {"https://store.example.org/a b", vrxadsTapKind::NONE, ""},
        {"", vrxadsTapKind::NONE, ""},
    };
    for (const TapCase &c : cases) {
        SCOPED_TRACE(c.lpszLink);
        const vrxadsTapTarget target = vrxadsTapTargetOf(c.lpszLink, kHost, kBundle, kAdId);
        EXPECT_EQ(target.kind, c.kind);
        EXPECT_EQ(target.szText, c.lpszText);
    }
}

TEST(TapLink, WithoutAClickHostNoLinkIsRewritten) {
    const vrxadsTapTarget target = vrxadsTapTargetOf("https://click.example.net/c?&u1=old&", "", kBundle, kAdId);
    EXPECT_EQ(target.kind, vrxadsTapKind::WEB);
    EXPECT_EQ(target.szText, "https://click.example.net/c?&u1=old&");
}

TEST(TapLink, TheTrackingValuesAreEscaped) {
    EXPECT_EQ(vrxadsTrackingPart("com.quillmoor.orvalunehd", "com.quillmoor.marbletide_hd_2"),
              "&u1=adbanner0orvalunehd0marbletide&");
    EXPECT_EQ(vrxadsTrackingPart("orv&hd=1", "game one#2"), "&u1=adbanner0orv%26hd%3D10game%20one%232&");
    EXPECT_EQ(vrxadsTrackingPart("", ""), "&u1=adbanner00&");
}

} // namespace
