// One entry of a kingdom leaderboard list before it becomes a row: the
// name shown, the stars, whether it is the local player's, and a picture
// (a sprite path; empty keeps the row template's own).
#pragma once

#include <string>
#include <utility>

namespace app {

class LeaderboardCell {
public:
    LeaderboardCell(std::string pPlayerName, int pPlayerScore, bool pIsPlayer,
                    std::string pProfilePicture)
        : playerName(std::move(pPlayerName)),
          playerScore(pPlayerScore),
          isPlayer(pIsPlayer),
          profilePicture(std::move(pProfilePicture)) {}

    const std::string& PlayerName() const { return playerName; }
    void setPlayerName(std::string name) { playerName = std::move(name); }
    int PlayerScore() const { return playerScore; }
    bool IsPlayer() const { return isPlayer; }
    const std::string& ProfilePicture() const { return profilePicture; }

private:
    std::string playerName;
    int playerScore = 0;
    bool isPlayer = false;
    std::string profilePicture;
};

}  // namespace app
