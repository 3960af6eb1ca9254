#include "platform/gameserver/InProcessLeaderboards.h"

#include "platform/LaterAnswer.h"

namespace platform {

void InProcessLeaderboards::writeLeaderboardRecord(const GameSession& session,
                                                   const std::string& boardId, std::int64_t score,
                                                   std::int64_t subscore,
                                                   const std::optional<std::string>& metadata,
                                                   WriteDone done) {
    LeaderboardWriteResult result;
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
            result.record = std::move(written);
        }
    } catch (const ServiceError& e) {
        result.error = e.what();
    }
    answerLater(world_, 0, [done = std::move(done), result = std::move(result)] {
        if (done) done(result);
    });
}

std::optional<LeaderboardRecord> InProcessLeaderboards::record(const std::string& boardId,
                                                               const std::string& ownerId) const {
    auto it = records_->find({boardId, ownerId});
    if (it == records_->end()) return std::nullopt;
    return it->second;
}

}  // namespace platform
