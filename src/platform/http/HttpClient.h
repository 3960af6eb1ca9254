// Plain HTTP GET for the few places that fetch a page themselves. A call
// blocks until the answer or a failure, so callers run it off the main
// thread. Implementations must allow calls from several threads at once.
#pragma once

#include <chrono>
#include <cstddef>
#include <string>

namespace platform {

struct HttpResponse {
    // False when no HTTP answer came at all (address, network, time-out).
    bool received = false;
    int status = 0;
    std::string body;   // at most the requested number of bytes
    std::string error;  // why nothing was received
};

class HttpClient {
public:
    virtual ~HttpClient() = default;
    // Reads at most maxBodyBytes of the body and drops the rest.
    virtual HttpResponse get(const std::string& url, std::size_t maxBodyBytes,
                             std::chrono::milliseconds timeout) = 0;
};

}  // namespace platform
