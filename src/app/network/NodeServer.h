// Client of the game's small web service: the vote event's team scores
// (a point for the player's team after each two-player match, and both
// teams' totals for the results screen), and an error report nobody sends
// yet. All are HTML form posts over plain HTTP to one configured address,
// made on a worker thread; the replies are size-limited and read strictly.
// Without a configured client (offline and headless runs) nothing is sent:
// the posts only log, the score read reports an error.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/routine.h"

namespace platform {
class HttpClient;
}

namespace app {

class NodeServer {
public:
    static constexpr std::string_view POST_REQUEST_URL = "/debug/error";
    static constexpr std::string_view POST_REQUEST_URL_RUDEVEZOZ = "/zuzuDevavi/addScore";
    static constexpr std::string_view GET_REQUEST_URL_RUDEVEZOZ = "/zuzuDevavi/getScore";
    // Two decimal totals and a ";" fit in far less.
    static constexpr std::size_t kMaxScoreReply = 64;

    using ScoresCallback = std::function<void(int team1, int team2)>;
    using ErrorCallback = std::function<void()>;

    // `address` is scheme, host and port, e.g. "http://127.0.0.1:7351".
    static void configure(std::shared_ptr<platform::HttpClient> http, std::string address);
    static const std::shared_ptr<platform::HttpClient>& Http() { return http_; }
    // The configured address, else the build's web-service setting.
    static std::string BaseAddress();

    static void SendNetworkLoginFail(const std::string& location);
    // One point for `team` (1 or 2) of question `id` (1 and up), fire and
    // forget. Anything else sends nothing (false): a player without an
    // answer is nobody's point, and a question above 100 is its own.
    static bool SendRudevezozScoreChange(int team, int id);
    // A routine the caller runs: posts the question id (1 and up) and
    // hands both totals to `result`, or runs `error` on a failed request or
    // a reply that is not the two totals.
    static eng::Routine GetRudevezozScores(int id, ScoresCallback result, ErrorCallback error);
    static void WebRequestComplete();

    // "12;7" -> (12, 7): exactly two plain decimal numbers (a line break may
    // follow). Anything else is no answer at all, not zeros: the results
    // screen rewards the winning team, so a page that is not the two totals
    // must never decide a winner.
    static std::optional<std::pair<int, int>> parseScores(std::string_view text);

    static void resetForTests();

private:
    static void postAndForget(std::string_view path, std::string form);

    static inline std::shared_ptr<platform::HttpClient> http_;
    static inline std::string address_;
};

}  // namespace app
