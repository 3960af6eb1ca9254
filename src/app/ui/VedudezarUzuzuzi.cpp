#include "app/ui/VedudezarUzuzuzi.h"

#include <chrono>
#include <cstdint>
#include <future>
#include <memory>

#include <nlohmann/json.hpp>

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
    return platform::runDetached(http,
                                 [url](platform::HttpClient& client) {
                                     // One byte over the limit tells a file that is too large.
                                     return client.get(url, VedudezarUzuzuzi::kMaxFileBytes + 1,
                                                       kVoteFileTimeout);
                                 })
        .share();
}

eng::Routine downloadVoteFile(std::string url, VedudezarUzuzuzi::TextCallback callback) {
    std::shared_future<platform::HttpResponse> answer = startDownload(url);
    co_await platform::untilReady(answer);
    if (callback) callback(fileText(answer.get()));
}

}  // namespace

eng::Routine VedudezarUzuzuzi::loadRudevezozFileExternal(std::string url, TextCallback callback) {
    urls_.push_back(url);
    return downloadVoteFile(std::move(url), std::move(callback));
}

void VedudezarUzuzuzi::parseRudevezozFile(const std::string& text) {
    // No text: the download already said why; the event stays unloaded.
    if (text.empty()) return;
    eng::Log::info("Grubble Load Done");
    const nlohmann::json file = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (!file.is_object()) {
        eng::Log::info("[VedudezarUzuzuzi] The vote event file is not JSON; no event");
        return;
    }
    if (const auto it = file.find("killSwitch"); it != file.end() && it->is_boolean())
        killSwitch_ = it->get<bool>();
    const auto entries = file.find("entries");
    if (entries == file.end() || !entries->is_array()) {
        eng::Log::info("[VedudezarUzuzuzi] The vote event file has no entries; no event");
        return;
    }
    int best = 0;
    for (const nlohmann::json& entry : *entries) {
        if (!entry.is_object()) continue;
        const auto id = entry.find("id");
        if (id == entry.end() || !id->is_number_integer()) continue;
        const long long value = id->get<long long>();
        if (value > best && value <= INT32_MAX) best = static_cast<int>(value);
    }
    if (best <= 0) {
        eng::Log::info("[VedudezarUzuzuzi] No vote event is running");
        return;
    }
    questionId_ = best;
    jsonLoaded_ = true;
    eng::Log::info("[VedudezarUzuzuzi] Vote event question " + std::to_string(best) + " is active");
}

}  // namespace app
