// Can the phone reach the public web right now? Fetches the start of a
// well-known page over plain HTTP and looks for a marker its opening tag
// carries; a captive portal, an offline phone or an error page lacks it.
//
// The fetch runs on a worker thread so the frame loop never waits on the
// network: ValidInternetConnection starts it (or joins the one in flight)
// and the answer reaches the callbacks on the main thread, in the update of
// the first frame after it arrived. A component destroyed meanwhile drops
// its callbacks; the worker keeps the client alive until it is done.
#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/component.h"

namespace platform {
class HttpClient;
}

namespace pw {

class InternetCheck : public eng::Component {
public:
    static constexpr std::string_view kDefaultAddress = "http://www.google.com/";
    static constexpr std::string_view kMarker = "schema.org/WebPage";
    static constexpr std::size_t kPeekCharacters = 80;
    static constexpr std::chrono::milliseconds kTimeout{10000};

    void configure(std::shared_ptr<platform::HttpClient> http,
                   std::string address = std::string(kDefaultAddress));

    // Starts a check unless one is running; `done` gets the answer later.
    void ValidInternetConnection(std::function<void(bool)> done);
    bool running() const { return pending_.valid(); }
    // Blocks until the worker has answered (tests and shutdown only).
    void waitForAnswer() const;

    void update() override;

    // --- the worker's side, blocking ---
    // The first 80 characters of the page, or "" for any failure or a
    // status outside 2xx.
    static std::string GetHtmlFromUri(platform::HttpClient& http, const std::string& address);
    static bool isSuccessStatus(int status) { return status >= 200 && status <= 299; }
    static bool carriesMarker(std::string_view html);

private:
    std::shared_ptr<platform::HttpClient> http_;
    std::string address_{kDefaultAddress};
    std::future<bool> pending_;
    std::vector<std::function<void(bool)>> waiting_;
};

}  // namespace pw
