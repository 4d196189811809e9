#pragma once
// The one-time device report: tells the publisher's services, once per installation, that this
// installation runs the game ("udid_check.php" on the services endpoint, with the install id,
// the digest of the bundle's name, its identifier and the library's version), and takes from
// the answer whether the player already signed up for the newsletter
// ("vrxsplash_newsletter_sent"). A delivered report (status 200 and the report's answer,
// vrxReportAnswer.h) is remembered ("haveSentUDID") and never sent again.
//
// Nothing is sent unless the player allowed the install id to be sent (vrxInstallId) and an
// endpoint is set (vrxEndpoint): until then the report does nothing. While the network cannot
// be reached it waits for reachability changes, sending again on each of the first two; after
// that, after a request that failed and after a status 200 whose body is not the report's
// answer (a network portal's page, a body cut short), it gives up until the next start (a
// report that gave up after a request stays, so that later calls in the same run, the
// bridge's and the dashboard manager's, send nothing). Main thread.

#include <cstdint>
#include <memory>
#include <string>

class vrxReachabilityNotifier;
struct vrxHttpResponse;

class udidTrackerClient : public std::enable_shared_from_this<udidTrackerClient> {
public:
    static constexpr const char *kHaveSentKey = "haveSentUDID";
    static constexpr const char *kNewsletterSentKey = "vrxsplash_newsletter_sent";
    static constexpr const char *kServicePath = "udid_check.php";
    /** Sends after a reachability change, at most. */
    static constexpr int32_t kRetries = 2;
    /** Seconds on the run loop's clock before a request is given up. */
    static constexpr double kTimeoutSeconds = 30.0;

    /** Makes the process's one report and sends it, unless it exists already. */
    static void submitUDID();
    /** A report is at work in this process (waiting or sending); one that gave up after a
     *  failed request is not, though it stays. */
    static bool isRunning();
    /** Drops the report without a word (tests, a new process). */
    static void reset();
    /** The bundle name's MD5 digest as 32 upper-case hexadecimal digits: the "title" sent. */
    static std::string titleDigest(const std::string &szBundleName);

    ~udidTrackerClient();
    udidTrackerClient(const udidTrackerClient &) = delete;
    udidTrackerClient &operator=(const udidTrackerClient &) = delete;

    /** Sends the report: nothing when it was delivered or may not be sent; waits when the
     *  network cannot be reached; else makes the request. */
    void send();

private:
    udidTrackerClient() = default;
    void waitForNetwork();
    void onNetworkChanged();
    void onAnswer(const vrxHttpResponse &response);
    /** Waiting for the network or sending. */
    bool isAtWork() const;
    /** Stops waiting and listening, and stays in the process's slot: later calls in this run
     *  find it and do nothing. */
    void giveUp();
    /** Empties the process's slot: the report is over. */
    void finish();

    int32_t _nRetries = kRetries;
    int32_t _nRequestId = 0;
    int32_t _nObserver = 0;
    std::unique_ptr<vrxReachabilityNotifier> _lpNotifier;
};
