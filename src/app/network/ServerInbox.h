// The player's server inbox as the game holds it (MessageManager): fetched
// once per run through the "fetch_messages" procedure, with the messages the
// player deleted left out. Deletions live in the player record by time
// stamp; a mark whose message the server no longer sends is forgotten at
// the next fetch. A failed fetch (no session, refused, malformed reply)
// leaves an empty list and is tried again at the next FetchMessages.
// Main thread only; the inbox screen reads it.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/network/MessageData.h"
#include "engine/async_op.h"

namespace app {

class MessageManager {
public:
    static constexpr const char* kNoTimestamp = "5/1/2008 8:30:52 AM";
    // More than any inbox holds; a longer reply is cut there.
    static constexpr std::size_t kMaxMessages = 200;

    static const std::optional<std::vector<MessageData>>& Messages() { return messages_; }
    static bool Dirty() { return flagMessagesDirty_; }

    // Fetches when due; completes when the list is ready. A call while a
    // fetch is on its way waits for that one.
    static eng::AsyncOp FetchMessages();
    static void RemoveDeletedMessages();
    // After FetchMessages: the first message's time stamp, or kNoTimestamp.
    static void GetMostRecentTimestamp(std::function<void(const std::string&)> done);

    // The server's messages from a "fetch_messages" reply; none when the
    // reply is not a JSON array. Elements without the four text members are
    // left out (logged).
    static std::optional<std::vector<MessageData>> parseReply(std::string_view payload);

    // The developer console's "inbox": fetches when due and prints the list;
    // "inbox open" opens the inbox screen, which no control of the game opens.
    static void RegisterCommand();

    static void resetForTests();

private:
    static void takeFetched(std::optional<std::vector<MessageData>> fetched);

    static inline std::optional<std::vector<MessageData>> messages_;
    static inline bool flagMessagesDirty_ = true;
    static inline eng::AsyncOp inFlight_;
};

}  // namespace app
