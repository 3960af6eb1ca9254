#include "app/network/NodeServer.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <future>

#include "app/common/ConstantsApp.h"
#include "engine/log.h"
#include "platform/http/FormEncoding.h"
#include "platform/http/HttpWorker.h"

namespace app {

namespace {

constexpr std::chrono::milliseconds kTimeout{10000};
// The fire-and-forget posts read no reply; a little keeps curl's status.
constexpr std::size_t kIgnoredReply = 256;

bool httpOk(const platform::HttpResponse& r) {
    return r.received && r.status >= 200 && r.status < 300;
}

std::string failureText(const platform::HttpResponse& r) {
    if (!r.received) return r.error.empty() ? std::string("no answer") : r.error;
    return "HTTP " + std::to_string(r.status);
}

// Digits only, within int; none for anything else (signs, blanks, "12abc").
std::optional<int> wholeNumber(std::string_view part) {
    int value = 0;
    if (part.empty() ||
        !std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), value);
    if (ec != std::errc() || end != part.data() + part.size()) return std::nullopt;
    return value;
}

}  // namespace

void NodeServer::configure(std::shared_ptr<platform::HttpClient> http, std::string address) {
    http_ = std::move(http);
    while (!address.empty() && address.back() == '/')
        address.pop_back();
    address_ = std::move(address);
}

std::string NodeServer::BaseAddress() {
    return address_.empty() ? std::string(ConstantsApp::WEB_SERVICE_HOST) : address_;
}

void NodeServer::postAndForget(std::string_view path, std::string form) {
    if (!http_) {
        eng::Log::info("[NodeServer] Offline: nothing sent to " + std::string(path));
        WebRequestComplete();
        return;
    }
    std::string url = BaseAddress() + std::string(path);
    // Nobody waits: the worker logs the end itself (the log is thread-safe).
    platform::runDetached(
        http_, [url = std::move(url), form = std::move(form)](platform::HttpClient& http) {
            platform::HttpResponse r = http.postForm(url, form, kIgnoredReply, kTimeout);
            WebRequestComplete();
            return r;
        });
}

void NodeServer::SendNetworkLoginFail(const std::string& location) {
    eng::Log::info("[SendNetworkLoginFail]");
    postAndForget(POST_REQUEST_URL, platform::formBody({{"location", location}}));
}

bool NodeServer::SendRudevezozScoreChange(int team, int id) {
    eng::Log::info("[SendZuzuDevaviScoreChange]");
    // No answer is no point: clamping it would count it for team 1, and
    // clamping the id would merge question 150 into question 100.
    if (team < 1 || team > 2 || id < 1) {
        eng::Log::info("[NodeServer] No score sent for team " + std::to_string(team) +
                       " of question " + std::to_string(id));
        return false;
    }
    postAndForget(POST_REQUEST_URL_RUDEVEZOZ, platform::formBody({{"team", std::to_string(team)},
                                                                  {"teamid", std::to_string(id)}}));
    return true;
}

void NodeServer::WebRequestComplete() {
    eng::Log::info("[WebRequestComplete]");
}

std::optional<std::pair<int, int>> NodeServer::parseScores(std::string_view text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
        text.remove_suffix(1);
    // Team 1's total, ";", team 2's: a part that is no whole number counts
    // 0 and parts past the second are ignored, but a reply without the
    // separator, or with no number in its two parts (an error page), is no
    // result: a winner made of zeros would be rewarded.
    const std::size_t split = text.find(';');
    if (split == std::string_view::npos) return std::nullopt;
    const std::string_view rest = text.substr(split + 1);
    const auto a = wholeNumber(text.substr(0, split));
    const auto b = wholeNumber(rest.substr(0, rest.find(';')));
    if (!a && !b) return std::nullopt;
    return std::make_pair(a.value_or(0), b.value_or(0));
}

namespace {

// The end of the score read, outside the routine's frame.
void takeScores(const platform::HttpResponse& r, const NodeServer::ScoresCallback& result,
                const NodeServer::ErrorCallback& error) {
    if (!httpOk(r)) {
        eng::Log::info("Error downloading: " + failureText(r));
        if (error) error();
        return;
    }
    if (r.body.size() > NodeServer::kMaxScoreReply) {
        eng::Log::info("Error downloading: the score reply is too long");
        if (error) error();
        return;
    }
    const std::optional<std::pair<int, int>> scores = NodeServer::parseScores(r.body);
    if (!scores) {
        eng::Log::info("Error downloading: the reply is not two scores");
        if (error) error();
        return;
    }
    eng::Log::info("Team 1 score:" + std::to_string(scores->first) +
                   "\nTeam 2 score:" + std::to_string(scores->second));
    if (result) result(scores->first, scores->second);
}

}  // namespace

namespace {

std::shared_future<platform::HttpResponse> startScoreRead(
    const std::shared_ptr<platform::HttpClient>& http, const std::string& url, int id) {
    if (!http) return platform::answered(platform::HttpResponse{false, 0, {}, "offline"});
    if (id < 1) return platform::answered(platform::HttpResponse{false, 0, {}, "no question"});
    std::string form = platform::formBody({{"teamid", std::to_string(id)}});
    return platform::runDetached(http,
                                 [url, form](platform::HttpClient& client) {
                                     // One byte more than allowed tells a reply that is too long.
                                     return client.postForm(
                                         url, form, NodeServer::kMaxScoreReply + 1, kTimeout);
                                 })
        .share();
}

}  // namespace

eng::Routine NodeServer::GetRudevezozScores(int id, ScoresCallback result, ErrorCallback error) {
    eng::Log::info("[GetZuzuDevaviScores]");
    std::shared_future<platform::HttpResponse> answer =
        startScoreRead(http_, BaseAddress() + std::string(GET_REQUEST_URL_RUDEVEZOZ), id);
    co_await platform::untilReady(answer);
    takeScores(answer.get(), result, error);
}

void NodeServer::resetForTests() {
    http_.reset();
    address_.clear();
}

}  // namespace app
