#pragma once
// What a tapped banner does with its ad's link ("appstore_url"), decided apart from the view so
// that every kind of link is checked by a table:
// - "action:REST" is the game's own: the banner posts its notice with REST and opens nothing;
// - a web link on the affiliate network's click host (a setting; empty: none) is opened through
//   the link opener after its tracking part, from the first "&u1=" to the last "&", is replaced
//   by "&u1=adbanner0G0A&", G the last part of the application's identifier and A the ad's
//   identifier's last part up to its first "_", both URL-escaped;
// - any other http or https link is a web page;
// - anything else (another scheme, no link, spaces) is left alone.

#include <string>

enum class vrxadsTapKind { NONE, ACTION, AFFILIATE, WEB };

struct vrxadsTapTarget {
    vrxadsTapKind kind = vrxadsTapKind::NONE;
    /** The action's text, or the address to open. */
    std::string szText;
};

/** The tracking part a banner puts into an affiliate link. */
std::string vrxadsTrackingPart(const std::string &szBundleIdentifier, const std::string &szAdIdentifier);

/** What a tap on a banner of that link does; szClickHost is the affiliate network's click host. */
vrxadsTapTarget vrxadsTapTargetOf(const std::string &szLink, const std::string &szClickHost,
                                  const std::string &szBundleIdentifier, const std::string &szAdIdentifier);
