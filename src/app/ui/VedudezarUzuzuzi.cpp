#include "app/ui/VedudezarUzuzuzi.h"

#include <chrono>
#include <future>
#include <memory>

#include "app/network/NodeServer.h"
#include "engine/log.h"
#include "platform/http/HttpWorker.h"

namespace app {

namespace {

constexpr std::chrono::milliseconds kVoteFileTimeout{10000};
constexpr const char* kOffline = "offline";  // told once, when the download would start

// The file's text, or "" when it cannot be trusted as the whole file.
std::string fileText(const platform::HttpResponse& r) {
    if (!r.received && r.error == kOffline) return {};
    if (!r.received || r.status < 200 || r.status >= 300) {
        eng::Log::info("[VedudezarUzuzuzi] Vote event file not downloaded: " +
                       (r.received ? "HTTP " + std::to_string(r.status) : r.error));
        return {};
    }
    if (r.body.size() > VedudezarUzuzuzi::kMaxFileBytes) {
        eng::Log::info("[VedudezarUzuzuzi] Vote event file is too large; ignored");
        return {};
    }
    return r.body;
}

std::shared_future<platform::HttpResponse> startDownload(const std::string& url) {
    std::shared_ptr<platform::HttpClient> http = NodeServer::Http();
    if (!http) {
        eng::Log::info("[VedudezarUzuzuzi] Offline: no vote event file");
        return platform::answered(platform::HttpResponse{false, 0, {}, kOffline});
    }
    return platform::runDetached(http, [url](platform::HttpClient& client) {
               // One byte over the limit tells a file that is too large.
               return client.get(url, VedudezarUzuzuzi::kMaxFileBytes + 1, kVoteFileTimeout);
           }).share();
}

}  // namespace

eng::Routine VedudezarUzuzuzi::loadRudevezozFileExternal(std::string url, TextCallback callback) {
    urls().push_back(url);
    std::shared_future<platform::HttpResponse> answer = startDownload(url);
    co_await platform::untilReady(answer);
    if (callback) callback(fileText(answer.get()));
}

void VedudezarUzuzuzi::parseRudevezozFile(const std::string& text) {
    (void)text;
}

}  // namespace app
