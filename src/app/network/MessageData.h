// One message of the player's server inbox, four texts exactly as the
// server sent them. The time stamp is the message's identity here: the
// player's deletions are kept by it.
#pragma once

#include <string>
#include <utility>

namespace app {

struct MessageData {
    std::string Id;
    std::string Timestamp;
    std::string Type;  // "misc", "leaderboard", "saucesale", "challenge", "special"
    std::string Text;

    MessageData() = default;
    MessageData(std::string id, std::string type, std::string text, std::string timestamp)
        : Id(std::move(id)),
          Timestamp(std::move(timestamp)),
          Type(std::move(type)),
          Text(std::move(text)) {}

    std::string ToString() const {
        return "ID: " + Id + ", Type: " + Type + ", Text: " + Text + ", Timestamp: " + Timestamp;
    }
    bool operator==(const MessageData&) const = default;
};

}  // namespace app
