#pragma once
// Query strings of the publisher library's requests: members in the order they are added, every
// key and value percent-escaped, so that a value taken from a setting or a server's answer
// cannot add members of its own or break the URL.

#include <string>
#include <string_view>

/** Percent-escapes everything but letters, digits and "-._~" (RFC 3986's unreserved
 *  characters), in upper-case hexadecimal. */
std::string vrxUrlEscape(std::string_view szText);

/** An affiliate link with its tracking part in place, greedy: from the first "&u1=" to the last
 *  "&" after it, both included; the link unchanged when it has none. */
std::string vrxReplaceTrackingPart(const std::string &szLink, const std::string &szPart);

class vrxQuery {
public:
    /** Appends "key=value", escaped, after an "&" when members came before. */
    vrxQuery &add(std::string_view szKey, std::string_view szValue);
    /** The query without its "?"; empty when nothing was added. */
    const std::string &str() const { return _szQuery; }
    bool empty() const { return _szQuery.empty(); }

private:
    std::string _szQuery;
};
