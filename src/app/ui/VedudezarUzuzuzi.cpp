/*
 * Fetches the vote event file, picks the active question from it and decides whether a match may
 * score a point for an answer. Each failed download reaches the callback as an empty text, which
 * parseRudevezozFile() ignores. A usable file fills entries_, copies the active entry into the
 * question and answer fields and sets jsonLoaded_, without which SendMatchPoint() sends nothing.
 */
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
    // startDownload() has already logged this case, so it is not reported a second time.
    if (!r.received && r.error == kOffline) return {};
    if (!r.received || r.status < 200 || r.status >= 300) {
        eng::Log::info("[VedudezarUzuzuzi] Vote event file not downloaded: " +
                       (r.received ? "HTTP " + std::to_string(r.status) : r.error));
        return {};
    }
    // A body of exactly kMaxFileBytes is still accepted; one byte more is refused.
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
        // An answer that is already complete lets the routine await the offline case like a real
        // download.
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

// Both parameters are taken by value because the coroutine goes on after its caller has returned;
// references could dangle across the co_await. The callback also runs on failure, with an empty
// text.
eng::Routine downloadVoteFile(std::string url, VedudezarUzuzuzi::TextCallback callback) {
    std::shared_future<platform::HttpResponse> answer = startDownload(url);
    co_await platform::untilReady(answer);
    if (callback) callback(fileText(answer.get()));
}

}  // namespace

eng::Routine VedudezarUzuzuzi::loadRudevezozFileExternal(std::string url, TextCallback callback) {
    // The copy has to come first: the next line moves the string away.
    urls_.push_back(url);
    return downloadVoteFile(std::move(url), std::move(callback));
}

void VedudezarUzuzuzi::parseRudevezozFile(const std::string& text) {
    // No text: the download already said why; the event stays unloaded.
    if (text.empty()) return;
    eng::Log::info("Grubble Load Done");
    // With exceptions off, malformed text gives a discarded value, which is not an object, so the
    // one check below catches both broken JSON and JSON of another shape.
    const nlohmann::json file = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (!file.is_object()) {
        eng::Log::info("[VedudezarUzuzuzi] The vote event file is not JSON; no event");
        return;
    }
    // Read before the entries, so the switch takes effect even in a file without any; a value that
    // is not a boolean leaves the current setting.
    if (const auto it = file.find("killSwitch"); it != file.end() && it->is_boolean())
        killSwitch_ = it->get<bool>();
    const auto entries = file.find("entries");
    if (entries == file.end() || !entries->is_array()) {
        eng::Log::info("[VedudezarUzuzuzi] The vote event file has no entries; no event");
        return;
    }
    // Cleared only after the file's shape is checked, so a bad file leaves the earlier entries in
    // place.
    entries_.clear();
    const RudevezozEntry* active = nullptr;
    for (const nlohmann::json& entry : *entries) {
        if (!entry.is_object()) continue;
        entries_.push_back(RudevezozEntry::fromJson(entry));
    }
    // A separate pass, because active points into entries_ and a push_back could move the
    // elements. The highest id above 0 wins: of 3, 7 and 5 it is 7. Entries with id 0 or less are
    // not picked, and of equal ids the first stays.
    for (const RudevezozEntry& entry : entries_)
        if (entry.id > (active ? active->id : 0)) active = &entry;
    if (!active) {
        eng::Log::info("[VedudezarUzuzuzi] No vote event is running");
        return;
    }
    questionId_ = active->id;
    questionColor_ = colorOf(active->questionColor);
    answerOneColor_ = colorOf(active->answerOneColor);
    answerTwoColor_ = colorOf(active->answerTwoColor);
    questionText_ = active->getLocalizedQuestionText();
    answerOneText_ = active->getLocalizedAnswerTextOne();
    answerTwoText_ = active->getLocalizedAnswerTextTwo();
    jsonLoaded_ = true;
    for (const RudevezozEntry& entry : entries_)
        eng::Log::info("[VedudezarUzuzuzi] Entry " + std::to_string(entry.id) + ": " +
                       entry.questionText.en + " (" + entry.questionColor + ") " +
                       entry.answerOneText.en + " (" + entry.answerOneColor + ") / " +
                       entry.answerTwoText.en + " (" + entry.answerTwoColor + ")");
    eng::Log::info("[VedudezarUzuzuzi] Vote event question " + std::to_string(questionId_) +
                   " is active");
}

// The pointer leads into entries_ and is valid only until the next usable file is parsed.
const RudevezozEntry* VedudezarUzuzuzi::getEntryWithId(int pid) const {
    for (const RudevezozEntry& entry : entries_)
        if (entry.id == pid) return &entry;
    eng::Log::info("No entry with ID " + std::to_string(pid) + " found!");
    return nullptr;
}

eng::Color VedudezarUzuzuzi::colorOf(const std::string& text) {
    if (const std::optional<eng::Color> color = ParseHtmlColor(text)) return *color;
    eng::Log::info("[VedudezarUzuzuzi] \"" + text + "\" is not a colour; white is used");
    return eng::Color::white();
}

bool VedudezarUzuzuzi::SendMatchPoint(int answeredId, int answer) const {
    if (!jsonLoaded_ || killSwitch_) return false;
    // An answer to an older question (its result still to show) or none at
    // all counts for nobody.
    if (answeredId != questionId_ || (answer != 1 && answer != 2)) {
        eng::Log::info("[VedudezarUzuzuzi] The active question is not answered: no point sent");
        return false;
    }
    // Returning true means the point was handed to NodeServer; no reply is checked here.
    NodeServer::SendRudevezozScoreChange(answer, questionId_);
    return true;
}

}  // namespace app
