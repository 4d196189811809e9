#pragma once
// One request of vrxHttpClient while it is in flight: its libcurl handle, the response being
// received (status line, headers, body under the cap) and what the client has still to deliver.
// libcurl's callbacks only record here; the client runs the caller's callbacks afterwards, out
// of libcurl's reach, so that a callback may cancel or start requests. Used by the client only.

#include "vrxHttpClient.h"
#include "vrxHttpHead.h"

#include <curl/curl.h>

#include <string>

class vrxHttpTransfer {
public:
    vrxHttpTransfer(int32_t nId, const vrxHttpRequest &request, vrxHttpHandlers handlers);
    ~vrxHttpTransfer();
    vrxHttpTransfer(const vrxHttpTransfer &) = delete;
    vrxHttpTransfer &operator=(const vrxHttpTransfer &) = delete;

    /** Sends the request for szUrl through lpMulti, the response state cleared; false, with
     *  the reason in the result, when libcurl cannot take it. */
    bool startHop(CURLM *lpMulti, const std::string &szUrl);
    /** Takes the handle out of the multi handle (a finished or abandoned hop). */
    void detach();
    /** The target of the redirect the last hop answered, resolved against its URL; empty when
     *  it cannot be read. */
    std::string redirectTarget() const;
    /** Ends the request with an error (or with success for NONE), filling the result; the body
     *  joins it when onDone is due (takeBody). */
    void finish(vrxHttpError nError, const std::string &szErrorText);
    /** Ends the request after libcurl finished its hop with nCode. */
    void finishFromCode(CURLcode nCode);
    /** Moves the body into the result of a request that succeeded. */
    void takeBody();

    const int32_t _nId;
    const vrxHttpRequest _request;
    const vrxHttpHandlers _handlers;
    /** When the request gives up, on the run loop's clock; 0: never. */
    double _fDeadline = 0;
    std::string _szUrl;
    int32_t _nRedirects = 0;

    // Filled by libcurl's callbacks during a hop.
    vrxHttpHead _head;
    /** The hop's response is a redirect: its body is not read. */
    bool _bRedirect = false;
    bool _bBodyTooLarge = false;
    std::string _szBody;

    // What the client has still to deliver.
    bool _bHeadPending = false;
    /** Body bytes before this offset have gone to onData. */
    size_t _nDataDelivered = 0;
    /** libcurl ended the hop with this code. */
    bool _bHopDone = false;
    CURLcode _nHopCode = CURLE_OK;
    bool _bFinished = false;
    vrxHttpResponse _result;

private:
    static size_t onHeaderLine(char *lpData, size_t nSize, size_t nCount, void *lpTransfer);
    static size_t onBodyBytes(char *lpData, size_t nSize, size_t nCount, void *lpTransfer);
    void clearHop();
    /** Makes room for the body a final response declares (within the cap). */
    void reserveDeclaredLength();

    CURL *_lpEasy = nullptr;
    CURLU *_lpUrl = nullptr;
    CURLM *_lpMulti = nullptr;
    char _szCurlError[CURL_ERROR_SIZE] = {};
};
