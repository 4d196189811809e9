#pragma once
// Which addresses the publisher library may reach. Every endpoint is https, with its certificate
// checked; plain http is accepted only for a loopback address (127.0.0.0/8, ::1, "localhost"),
// which is what the tests' own server listens on. A redirect never goes from https to http, and
// never from a loopback address to any other host. URLs are read by libcurl's own parser, the
// same one that makes the request, so what is checked is what is reached.

#include <string>
#include <string_view>

/** True for "localhost", an IPv4 address of 127.0.0.0/8 in dotted form and "::1" (brackets
 *  allowed). */
bool vrxIsLoopbackHost(std::string_view szHost);

/** Null when a request may go to the URL; else why it may not (for the log). */
const char *vrxUrlRefusal(const std::string &szUrl);

/** Null when a redirect from szFrom to szTo may be followed; else why it may not. */
const char *vrxRedirectRefusal(const std::string &szFrom, const std::string &szTo);
