#pragma once
// The publisher's services endpoint, a setting of the library (empty by default). While it is
// empty the network parts stay idle: they ask here before every request and make none, and the
// log says so once for the whole run ("no publisher endpoint set"), so that the game never
// waits on a server that does not exist.

#include "vrxQuery.h"

#include <string>
#include <string_view>

class vrxEndpoint {
public:
    /** True when the setting names an endpoint; the first call that finds it empty logs "no
     *  publisher endpoint set". Any thread. */
    static bool isSet(const std::string &szEndpoint);
    /** The URL of a service on the endpoint: the setting, one "/", the path, then "?" and the
     *  query when it has members ("https://host/api" and "ad_link.php" give
     *  "https://host/api/ad_link.php?..."). Empty (and the log line) when no endpoint is set. */
    static std::string url(const std::string &szEndpoint, std::string_view szPath, const vrxQuery &query = vrxQuery());
    /** Lets the next empty setting log again (tests). */
    static void resetLog();
};
