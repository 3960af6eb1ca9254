/*
 * Both get() and postForm() go through answer(), which notes the request, waits while answers are
 * held, sleeps for the set delay and only then copies out the current answer. One mutex guards all
 * the fields. One condition variable wakes both held requests and callers of waitForRequests(), so
 * each notification goes to all waiters.
 */
#include "platform/http/InProcessHttpClient.h"

#include <thread>
#include <utility>

namespace platform {

InProcessHttpClient::InProcessHttpClient() {
    fail();
}

void InProcessHttpClient::respond(int status, std::string body) {
    std::lock_guard lock(mutex_);
    answer_ = HttpResponse{true, status, std::move(body), {}};
}

void InProcessHttpClient::fail(std::string error) {
    std::lock_guard lock(mutex_);
    answer_ = HttpResponse{false, 0, {}, std::move(error)};
}

void InProcessHttpClient::setDelay(std::chrono::milliseconds delay) {
    std::lock_guard lock(mutex_);
    delay_ = delay;
}

void InProcessHttpClient::hold() {
    std::lock_guard lock(mutex_);
    held_ = true;
}

void InProcessHttpClient::release() {
    {
        std::lock_guard lock(mutex_);
        held_ = false;
    }
    changed_.notify_all();
}

int InProcessHttpClient::requestCount() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

std::string InProcessHttpClient::lastUrl() const {
    std::lock_guard lock(mutex_);
    return lastUrl_;
}

std::string InProcessHttpClient::lastForm() const {
    std::lock_guard lock(mutex_);
    return lastForm_;
}

HttpResponse InProcessHttpClient::postForm(const std::string& url, const std::string& form,
                                           std::size_t maxBodyBytes,
                                           std::chrono::milliseconds timeout) {
    (void)timeout;
    return answer(url, form, maxBodyBytes);
}

void InProcessHttpClient::waitForRequests(int count) const {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return requests_ >= count; });
}

HttpResponse InProcessHttpClient::get(const std::string& url, std::size_t maxBodyBytes,
                                      std::chrono::milliseconds) {
    return answer(url, {}, maxBodyBytes);
}

HttpResponse InProcessHttpClient::answer(const std::string& url, const std::string& form,
                                         std::size_t maxBodyBytes) {
    std::chrono::milliseconds delay;
    {
        std::unique_lock lock(mutex_);
        ++requests_;
        lastUrl_ = url;
        lastForm_ = form;
        // Counted and announced before the wait, so waitForRequests() can return while this
        // request is still held.
        changed_.notify_all();
        changed_.wait(lock, [&] { return !held_; });
        delay = delay_;
    }
    // Slept without the lock, so the setters and other requests go on meanwhile. The answer is
    // read afterwards, so a respond() made during the hold or the delay still counts for this
    // request.
    if (delay.count() > 0) std::this_thread::sleep_for(delay);
    std::lock_guard lock(mutex_);
    HttpResponse out = answer_;
    // A body over the limit is cut, not refused: 10 bytes with a limit of 4 gives the first 4.
    if (out.body.size() > maxBodyBytes) out.body.resize(maxBodyBytes);
    return out;
}

}  // namespace platform
