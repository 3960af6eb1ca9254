// HTTP without a network, for tests and offline runs: every request gets the
// answer set last (a status and a body, or a failure). Answers can be held
// back until released, so a test decides when the worker thread gets its
// answer while the main thread keeps running frames; a fixed delay is there
// for hand-made desktop runs. Thread-safe.
#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>

#include "platform/http/HttpClient.h"

namespace platform {

class InProcessHttpClient : public HttpClient {
public:
    // Defaults to a failure: nothing answers until told.
    InProcessHttpClient();

    void respond(int status, std::string body);
    void fail(std::string error = "no network");
    void setDelay(std::chrono::milliseconds delay);
    // While held, requests wait inside get() until release().
    void hold();
    void release();

    int requestCount() const;
    std::string lastUrl() const;
    // The form of the last POST ("" when the last request was a GET).
    std::string lastForm() const;
    // Blocks the caller until `count` requests have been made (tests use it
    // to know a worker is waiting on the held answer).
    void waitForRequests(int count) const;

    HttpResponse get(const std::string& url, std::size_t maxBodyBytes,
                     std::chrono::milliseconds timeout) override;
    HttpResponse postForm(const std::string& url, const std::string& form, std::size_t maxBodyBytes,
                          std::chrono::milliseconds timeout) override;

private:
    HttpResponse answer(const std::string& url, const std::string& form, std::size_t maxBodyBytes);

    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    HttpResponse answer_;
    std::chrono::milliseconds delay_{0};
    bool held_ = false;
    int requests_ = 0;
    std::string lastUrl_;
    std::string lastForm_;
};

}  // namespace platform
