#pragma once
// The head of one HTTP answer as libcurl hands it over, a line at a time: the status line, the
// header lines and the blank line that ends them (after an informational answer, a status line
// comes again and starts over). Kept apart from libcurl so that what a server sends is read by
// plain code over bytes; the client's transfers hold one per hop. Also the redirect's target
// resolved against the URL that answered it.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class vrxHttpHead {
public:
    /** The most bytes one head may hold: its status line and every header line. */
    static constexpr size_t kMaxBytes = 64 * 1024;

    /** Reads one line as it came (its line end included); false once the head holds more than
     *  kMaxBytes, and from then on. */
    bool takeLine(std::string_view szLine);
    /** Forgets everything: a new hop begins. */
    void clear() { *this = vrxHttpHead(); }

    /** The status of the last status line; 0 when none came or it was unreadable. */
    int32_t status() const { return _nStatus; }
    const std::vector<std::pair<std::string, std::string>> &headers() const { return _headers; }
    /** The blank line after a final status (200 and up) came. */
    bool isDone() const { return _bDone; }
    /** Done, with a redirect status and a Location. */
    bool isRedirect() const;
    bool isTooLarge() const { return _bTooLarge; }

    /** The first header of that name (compared without regard to case); null when none. */
    const std::string *header(std::string_view szName) const;
    /** The Content-Length when it is a plain decimal number; none otherwise. */
    std::optional<uint64_t> declaredLength() const;

private:
    int32_t _nStatus = 0;
    std::vector<std::pair<std::string, std::string>> _headers;
    size_t _nBytes = 0;
    bool _bDone = false;
    bool _bTooLarge = false;
};

/** The status of a status line ("HTTP/1.1 404 Not Found", "HTTP/2 200"); 0 when unreadable. */
int32_t vrxHttpStatusOf(std::string_view szLine);

/** The first header of that name in a list, compared without regard to case; null when none. */
const std::string *vrxHttpFindHeader(const std::vector<std::pair<std::string, std::string>> &headers,
                                     std::string_view szName);

/** A plain decimal number (digits only, no sign or space, within 64 bits); none otherwise. */
std::optional<uint64_t> vrxHttpDecimal(std::string_view szText);

/** A redirect's Location read against the URL of the hop that answered it (a relative one
 *  included), as one absolute URL; empty when either cannot be read. */
std::string vrxHttpRedirectTarget(const std::string &szFrom, const std::string &szLocation);
