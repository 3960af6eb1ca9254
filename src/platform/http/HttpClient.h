// Plain HTTP GET and HTML form POSTs for the few places that talk to a web
// page themselves. A call blocks until the answer or a failure, so callers
// run it off the main thread (HttpRequestJob.h). Implementations must allow
// calls from several threads at once.
#pragma once

#include <chrono>
#include <cstddef>
#include <string>
#include <vector>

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
    // A POST of `form` (already encoded, FormEncoding.h) as
    // application/x-www-form-urlencoded; the reply is read as by get().
    virtual HttpResponse postForm(const std::string& url, const std::string& form,
                                  std::size_t maxBodyBytes, std::chrono::milliseconds timeout) = 0;
};

}  // namespace platform
