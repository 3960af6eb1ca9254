/*
 * Answers leaderboard writes and lists from a map keyed by board and owner. Each call works out
 * its whole result on the spot and passes a copy to answerLater, so a write made between a list
 * and its answer does not show in that answer. Ranks are worked out for each list and not kept in
 * the map.
 */
#include "platform/gameserver/InProcessLeaderboards.h"

#include <algorithm>

#include "platform/LaterAnswer.h"

namespace platform {

void InProcessLeaderboards::writeLeaderboardRecord(const GameSession& session,
                                                   const std::string& boardId, std::int64_t score,
                                                   std::int64_t subscore,
                                                   const std::optional<std::string>& metadata,
                                                   WriteDone done) {
    LeaderboardWriteResult result;
    // Recording comes first, inside the try: a ServiceError from it skips the map, so a refused
    // write leaves the earlier record as it was. The call is qualified because this class's own
    // record() hides the recorder's.
    try {
        // The session token is a secret: it stays out of the record.
        CallRecorder::record("writeLeaderboardRecord", {{"board", boardId},
                                                        {"score", std::to_string(score)},
                                                        {"subscore", std::to_string(subscore)},
                                                        {"metadata", metadata.value_or("")}});
        if (session.userId.empty()) {
            result.error = "invalid session";
        } else {
            LeaderboardRecord written{boardId, session.userId, session.username,
                                      score,   subscore,       metadata};
            (*records_)[{boardId, session.userId}] = written;
            result.ok = true;
            // Moved only after the map has taken its copy; the other order would store emptied
            // strings.
            result.record = std::move(written);
        }
    } catch (const ServiceError& e) {
        result.error = e.what();
    }
    answerLater(world_, 0, [done = std::move(done), result = std::move(result)] {
        if (done) done(result);
    });
}

void InProcessLeaderboards::listLeaderboardRecords(const GameSession& session,
                                                   const std::string& boardId,
                                                   const std::vector<std::string>& ownerIds,
                                                   int limit, ListDone done) {
    LeaderboardListResult result;
    try {
        CallRecorder::record("listLeaderboardRecords",
                             {{"board", boardId}, {"limit", std::to_string(limit)}});
        if (session.userId.empty()) {
            result.error = "invalid session";
        } else {
            std::vector<LeaderboardRecord> board;
            for (const auto& [key, rec] : *records_)
                if (key.first == boardId) board.push_back(rec);
            // The map yields a board's records in owner id order, and the stable sort keeps that
            // order for full ties.
            std::stable_sort(board.begin(), board.end(), [](const auto& a, const auto& b) {
                if (a.score != b.score) return a.score > b.score;
                return a.subscore > b.subscore;
            });
            // Ties do not share a rank: scores 50, 50 and 40 get 1, 2 and 3.
            for (std::size_t i = 0; i < board.size(); ++i)
                board[i].rank = static_cast<std::int64_t>(i + 1);
            // Owner records are picked from the whole board, so with limit 1 an owner in fifth
            // place still appears, with rank 5. A limit of 0 or less gives no top records. Owner
            // records follow rank order, and an id asked for twice adds one record.
            for (const auto& rec : board) {
                if (limit > 0 && static_cast<int>(result.records.size()) < limit)
                    result.records.push_back(rec);
                if (std::find(ownerIds.begin(), ownerIds.end(), rec.ownerId) != ownerIds.end())
                    result.ownerRecords.push_back(rec);
            }
            result.ok = true;
        }
    } catch (const ServiceError& e) {
        result.error = e.what();
    }
    answerLater(world_, 0, [done = std::move(done), result = std::move(result)] {
        if (done) done(result);
    });
}

// Returns a copy whose rank is 0, since only a list fills ranks in.
std::optional<LeaderboardRecord> InProcessLeaderboards::record(const std::string& boardId,
                                                               const std::string& ownerId) const {
    auto it = records_->find({boardId, ownerId});
    if (it == records_->end()) return std::nullopt;
    return it->second;
}

}  // namespace platform
