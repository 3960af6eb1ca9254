/*
 * Runs one web request at a time on a detached thread and passes its yes or no to the waiting
 * callbacks from update. The future doubles as the running flag: it becomes valid when a check
 * starts and invalid when update takes the answer. Every failure on the worker ends as an empty
 * page, which lacks the marker and so counts as no connection.
 */
#include "pw/net/InternetCheck.h"

#include <exception>
#include <thread>
#include <utility>

#include "engine/log.h"
#include "engine/ui/input_field.h"
#include "platform/http/HttpClient.h"

namespace pw {

namespace {
// A UTF-8 character takes at most four bytes.
constexpr std::size_t kPeekBytes = InternetCheck::kPeekCharacters * 4;
}  // namespace

// A check already in flight keeps the client and address it was started with.
void InternetCheck::configure(std::shared_ptr<platform::HttpClient> http, std::string address) {
    http_ = std::move(http);
    address_ = std::move(address);
}

std::string InternetCheck::GetHtmlFromUri(platform::HttpClient& http, const std::string& address) {
    try {
        platform::HttpResponse r = http.get(address, kPeekBytes, kTimeout);
        if (!r.received || !isSuccessStatus(r.status)) return {};
        return eng::utf8Truncate(r.body, kPeekCharacters);
    } catch (...) {
        return {};
    }
}

bool InternetCheck::carriesMarker(std::string_view html) {
    return !html.empty() && html.find(kMarker) != std::string_view::npos;
}

void InternetCheck::ValidInternetConnection(std::function<void(bool)> done) {
    // Queued before the running test, so a caller who joins a check in flight is answered along
    // with the rest.
    if (done) waiting_.push_back(std::move(done));
    if (running()) return;
    if (!http_) {
        eng::Log::warning("InternetCheck: no HTTP client; reporting no connection");
        // A deferred future never reports a timeout, so the next update delivers false, and the
        // callback is not run inside this call.
        pending_ = std::async(std::launch::deferred, [] { return false; });
        return;
    }
    // Detached, so neither this component's end nor a slow network ever
    // makes the main thread wait; the task owns what it uses.
    std::packaged_task<bool()> task([http = http_, address = address_] {
        return carriesMarker(GetHtmlFromUri(*http, address));
    });
    pending_ = task.get_future();
    std::thread(std::move(task)).detach();
}

void InternetCheck::waitForAnswer() const {
    if (pending_.valid()) pending_.wait();
}

void InternetCheck::update() {
    if (!pending_.valid()) return;
    if (pending_.wait_for(std::chrono::seconds(0)) == std::future_status::timeout) return;
    bool ok = pending_.get();
    // Taking the answer and emptying the list before the calls lets a callback start a new check
    // without being mixed into this round.
    auto callbacks = std::move(waiting_);
    waiting_.clear();
    for (auto& cb : callbacks)
        cb(ok);
}

}  // namespace pw
