#pragma once
// The game's way to the report server: HTTPS GET and POST against one base address. Requests
// run in the background; their results are handed back on the main thread when the engine
// pumps the client (once per frame, before the update hooks), so a result always arrives in a
// later frame than its request. WebClient does the transfers with libcurl, FakeWebClient
// answers from a script in tests.

#include <functional>
#include <string>

#include "engine/platform/WebRequest.h"

namespace gh {

// Called on the main thread, inside Pump(), when a request has ended.
using WebCallback = std::function<void(const WebResponse&)>;

class IWebClient {
public:
    virtual ~IWebClient() = default;

    // Starts a request. The returned operation becomes done, and `onDone` runs, at a later
    // Pump(); both happen exactly once unless the client is destroyed first, which abandons
    // every request still under way without calling back. Main thread only.
    virtual WebRequestHandle Send(WebRequestInfo info, WebCallback onDone = {}) = 0;

    // Hands the results that have arrived since the last pump to their operations and
    // callbacks. Results of requests sent from a callback wait for the next pump. Returns
    // how many requests were completed. Main thread only.
    virtual int Pump() = 0;

    // Requests sent and not yet handed back.
    virtual int PendingCount() const = 0;

    WebRequestHandle Get(std::string path, WebCallback onDone = {});
    WebRequestHandle Post(std::string path, std::string body, WebHeaders headers = {},
                          WebCallback onDone = {});
};

}  // namespace gh
