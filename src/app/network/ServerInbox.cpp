/*
 * Turns the server's JSON list into the messages held in memory, minus those whose time stamp is
 * marked as deleted in the player's record. FetchMessages decides between sharing a running
 * request, answering at once and asking again; the dirty flag and inFlight_ carry that decision.
 * The reply passes through parseReply and takeFetched, and the operation completes only after the
 * list is stored, so whoever waits on it reads the new list.
 */
#include "app/network/ServerInbox.h"

#include <algorithm>
#include <memory>
#include <utility>

#include <nlohmann/json.hpp>

#include "app/common/ConstantsEvent.h"
#include "app/data/Database.h"
#include "app/data/save/PlayerData.h"
#include "app/network/SessionCall.h"
#include "engine/log.h"
#include "pw/debug/CLI.h"

namespace app {

namespace {

constexpr const char* kRpc = "fetch_messages";
constexpr const char* kPayload = "messages";

bool inboxContains(const std::vector<std::string>& list, const std::string& text) {
    return std::find(list.begin(), list.end(), text) != list.end();
}

// The server's list, or none with the warning of a failed call.
void callServer(std::function<void(std::optional<std::vector<MessageData>>)> done) {
    // Both handlers hold a copy of `done`, since either the call or the missing session ends the
    // fetch. An absent list stands for failure on both ways.
    withSession(
        [done](platform::GameServerClient& client, const platform::GameSession& session) {
            client.rpc(session, kRpc, kPayload, [done](platform::RpcResult result) {
                if (!result.ok) {
                    eng::Log::warning("[MessageManager] fetch_messages failed: " + result.error);
                    return done(std::nullopt);
                }
                auto messages = MessageManager::parseReply(result.payload);
                if (!messages)
                    eng::Log::warning("[MessageManager] fetch_messages: the reply is not a list");
                done(std::move(messages));
            });
        },
        [done](const std::string&) {
            eng::Log::warning("[MessageManager] No game-server session: the inbox is not fetched");
            done(std::nullopt);
        });
}

}  // namespace

std::optional<std::vector<MessageData>> MessageManager::parseReply(std::string_view payload) {
    // With exceptions turned off, malformed text gives a discarded value, which is no array and so
    // ends as none.
    const nlohmann::json reply = nlohmann::json::parse(payload, nullptr, false);
    if (!reply.is_array()) return std::nullopt;
    std::vector<MessageData> out;
    int skipped = 0;
    for (const nlohmann::json& item : reply) {
        // The limit counts the entries kept: with 3 skipped ones in front, reading goes on to the
        // 203rd element.
        if (out.size() >= kMaxMessages) break;
        auto text = [&item](const char* key) -> const std::string* {
            auto it = item.find(key);
            return it != item.end() && it->is_string() ? it->get_ptr<const std::string*>()
                                                       : nullptr;
        };
        // Each lookup runs only if the one before it succeeded, so a non-null `stamp` proves that
        // all four texts are there.
        const std::string* id = item.is_object() ? text("id") : nullptr;
        const std::string* type = id ? text("type") : nullptr;
        const std::string* body = type ? text("text") : nullptr;
        const std::string* stamp = body ? text("timestamp") : nullptr;
        if (!stamp) {
            ++skipped;
            continue;
        }
        out.emplace_back(*id, *type, *body, *stamp);
    }
    if (skipped > 0)
        eng::Log::warning("[MessageManager] " + std::to_string(skipped) +
                          " inbox entries without their texts were left out");
    return out;
}

eng::AsyncOp MessageManager::FetchMessages() {
    // Not due but not there yet: the list is ready when that answer is.
    if (!flagMessagesDirty_ && inFlight_ && !inFlight_->isDone()) return inFlight_;
    auto op = std::make_shared<eng::AsyncOperation>();
    if (!flagMessagesDirty_) {
        op->complete();
        return op;
    }
    // The flag and inFlight_ are set before the call because it may answer at once. Clearing the
    // flag afterwards would wipe out the mark a failed fetch leaves for the next try.
    flagMessagesDirty_ = false;
    inFlight_ = op;
    callServer([op](std::optional<std::vector<MessageData>> fetched) {
        // After a reset a newer request may be held here, and an older answer must not clear it.
        if (inFlight_ == op) inFlight_.reset();
        takeFetched(std::move(fetched));
        // A failed fetch completes the same way: waiters see an empty list, and Dirty() is true
        // again.
        op->complete();
    });
    return op;
}

void MessageManager::takeFetched(std::optional<std::vector<MessageData>> fetched) {
    if (!fetched) {
        flagMessagesDirty_ = true;
        // An empty list, not an absent one, replaces what was held. The deletion marks stay, as
        // there is no reply to compare them with.
        messages_.emplace();
        return;
    }
    Save::PlayerData* player = Database::PlayerData();
    std::vector<MessageData> kept;
    std::vector<std::string> marksInUse;
    // With marks A and B and a reply of A and C, C is kept, A is left out but stays marked, and B
    // is forgotten. Without a player record the whole reply is kept.
    for (MessageData& message : *fetched) {
        if (player && inboxContains(player->DeletedMessages(), message.Timestamp))
            marksInUse.push_back(message.Timestamp);
        else
            kept.push_back(std::move(message));
    }
    if (player) player->setDeletedMessages(std::move(marksInUse));
    messages_ = std::move(kept);
}

// Filters the held list by the present marks, without a request and without changing the marks.
void MessageManager::RemoveDeletedMessages() {
    Save::PlayerData* player = Database::PlayerData();
    if (!messages_ || !player) return;
    const auto& deleted = player->DeletedMessages();
    std::erase_if(*messages_,
                  [&](const MessageData& m) { return inboxContains(deleted, m.Timestamp); });
}

void MessageManager::GetMostRecentTimestamp(std::function<void(const std::string&)> done) {
    whenDone(FetchMessages(), [done = std::move(done)](eng::AsyncOperation&) {
        // The list keeps the server's order, so its first entry is taken without comparing time
        // stamps. A failed fetch gives kNoTimestamp.
        const std::string newest = messages_ && !messages_->empty() ? messages_->front().Timestamp
                                                                    : std::string(kNoTimestamp);
        if (done) done(newest);
    });
}

void MessageManager::RegisterCommand() {
    using pw::Parlowen::CLI;
    CLI::RegisterCommand("inbox", [](const std::vector<std::string>& args) {
        if (!args.empty() && args.front() == "open") {
            ConstantsEvent::dispatchFlow(FLOW::MESSAGES_OPEN);
            CLI::Print("Opening the inbox");
            return;
        }
        whenDone(FetchMessages(), [](eng::AsyncOperation&) {
            // Marks set since the last fetch are applied before counting and printing.
            RemoveDeletedMessages();
            const std::size_t count = messages_ ? messages_->size() : 0;
            CLI::Print("Inbox: " + std::to_string(count) + " messages");
            if (messages_)
                for (const MessageData& message : *messages_)
                    CLI::Print(message.ToString());
        });
    });
}

void MessageManager::resetForTests() {
    inFlight_.reset();
    messages_.reset();
    flagMessagesDirty_ = true;
}

}  // namespace app
