/*
 * Keeps one record per owner on each leaderboard and works out ranks when they are asked for,
 * without storing them. Each public operation first resolves the board id to a configured rule,
 * which supplies the sort direction and the way a new score merges with the old one. Write merges
 * and stores inside a transaction, then reads the record back with its rank. List pages through a
 * board by offset, carried in opaque cursors. AheadClause and OrderClause must describe the same
 * ordering, or the ranks in a page and those of single records would disagree.
 */
#include "server/Leaderboards.h"

#include <limits>

#include "server/ApiError.h"
#include "server/Secret.h"
#include "server/SessionTokens.h"

namespace qgs {

namespace {

// RowJson reads these columns by position, and RecordJson takes score, subscore and update_time
// from 2, 3 and 7, so a change of order here must be carried into both.
constexpr const char* kRecordColumns =
    "owner_id, username, score, subscore, num_score, metadata, create_time, update_time";

// Records that rank ahead of (score, subscore, update_time, owner) on a board.
std::string AheadClause(bool desc) {
    // Compares score, then subscore, in the board's direction. A full tie goes to the earlier
    // update_time and then the smaller owner_id in either direction, so no two records of a board
    // share a rank. The numbered parameters let one bound value serve several comparisons.
    const char* cmp = desc ? ">" : "<";
    return std::string("(score ") + cmp + " ?1 OR (score = ?1 AND subscore " + cmp +
           " ?2) OR (score = ?1 AND subscore = ?2 AND (update_time < ?3 OR (update_time = ?3 AND "
           "owner_id < ?4))))";
}

std::string OrderClause(bool desc) {
    return desc ? " ORDER BY score DESC, subscore DESC, update_time, owner_id"
                : " ORDER BY score, subscore, update_time, owner_id";
}

std::int64_t SaturatingAdd(std::int64_t a, std::int64_t b) {
    std::int64_t r = 0;
    // Overflow needs both operands to have the same sign, so the sign of b alone tells which limit
    // to clamp to.
    if (__builtin_add_overflow(a, b, &r))
        return b > 0 ? std::numeric_limits<std::int64_t>::max()
                     : std::numeric_limits<std::int64_t>::min();
    return r;
}

// The statement must already stand on a row. Scores and rank leave as strings, which keeps 64-bit
// values exact for clients that read numbers as doubles; num_score stays a number.
Json RowJson(const std::string& leaderboardId, const Statement& st, std::int64_t rank) {
    return {{"leaderboard_id", leaderboardId},
            {"owner_id", st.Text(0)},
            {"username", st.Text(1)},
            {"score", std::to_string(st.Int(2))},
            {"subscore", std::to_string(st.Int(3))},
            {"num_score", st.Int(4)},
            {"metadata", st.Text(5)},
            {"create_time", Rfc3339(st.Int(6))},
            {"update_time", Rfc3339(st.Int(7))},
            {"rank", std::to_string(rank)},
            {"max_num_score", 0}};
}

}  // namespace

Leaderboards::Leaderboards(Database& db, const ServerContent& content, Clock clock)
    : db_(db), content_(content), clock_(std::move(clock)) {}

// The first matching entry in configured order wins, so an exact id listed after a wildcard that
// covers it is not reached. An empty or overlong id ends in the same NotFound as an unknown one.
const LeaderboardRule& Leaderboards::Rule(const std::string& id) const {
    if (!id.empty() && id.size() <= 128) {
        for (const auto& r : content_.leaderboards) {
            if (!r.id.empty() && r.id.back() == '*') {
                const std::string_view prefix(r.id.data(), r.id.size() - 1);
                // The id must be longer than the prefix: "week_*" matches "week_1" but not
                // "week_".
                if (id.size() > prefix.size() &&
                    std::string_view(id).substr(0, prefix.size()) == prefix)
                    return r;
            } else if (r.id == id) {
                return r;
            }
        }
    }
    throw ApiError(ApiCode::NotFound, "Leaderboard not found.");
}

// Gives a null Json when the owner has no record on the board; List relies on that to leave such
// owners out.
Json Leaderboards::RecordJson(const std::string& leaderboardId, const std::string& ownerId,
                              bool desc) {
    auto st = db_.Prepare(std::string("SELECT ") + kRecordColumns +
                          " FROM leaderboard_records WHERE leaderboard_id = ? AND owner_id = ?");
    st.Bind(1, leaderboardId).Bind(2, ownerId);
    if (!st.Step()) return Json();
    auto rank =
        db_.Prepare("SELECT COUNT(*) FROM leaderboard_records WHERE leaderboard_id = ?5 AND " +
                    AheadClause(desc));
    rank.Bind(1, st.Int(2))
        .Bind(2, st.Int(3))
        .Bind(3, st.Int(7))
        .Bind(4, ownerId)
        .Bind(5, leaderboardId);
    rank.Step();
    // The count covers the records strictly ahead, so with none ahead the rank is 1 and with four
    // ahead it is 5.
    return RowJson(leaderboardId, st, rank.Int(0) + 1);
}

Json Leaderboards::Write(const std::string& ownerId, const std::string& username,
                         const std::string& id, const Json& record) {
    const LeaderboardRule& rule = Rule(id);
    const std::int64_t score = OptInt(record, "score").value_or(0);
    const std::int64_t subscore = OptInt(record, "subscore").value_or(0);
    const std::string metadata = OptString(record, "metadata").value_or("{}");
    if (metadata.size() > 16384) throw BadRequest("Metadata too large.");
    if (!IsJsonObjectText(metadata)) throw BadRequest("Metadata value must be a JSON object.");
    const std::int64_t now = clock_();

    // Opened before the old record is read, so that the read, the merge and the store belong to
    // one unit of work.
    Database::Transaction tx(db_);
    // The board's row is created by its first write. Later writes leave it untouched, so its
    // sort_desc and operator stay as first stored, while the code below goes by the current rule.
    auto board = db_.Prepare(
        "INSERT INTO leaderboards (id, sort_desc, operator, create_time) VALUES (?, ?, ?, ?) ON "
        "CONFLICT (id) DO NOTHING");
    board.Bind(1, id)
        .Bind(2, static_cast<std::int64_t>(rule.sortDesc))
        .Bind(3, rule.op)
        .Bind(4, now);
    board.Run();

    auto cur = db_.Prepare(
        "SELECT score, subscore, num_score FROM leaderboard_records WHERE leaderboard_id = ? AND "
        "owner_id = ?");
    cur.Bind(1, id).Bind(2, ownerId);
    std::int64_t newScore = score, newSub = subscore, count = 1;
    if (cur.Step()) {
        const std::int64_t oldScore = cur.Int(0), oldSub = cur.Int(1);
        count = cur.Int(2) + 1;
        if (rule.op == "incr") {
            newScore = SaturatingAdd(oldScore, score);
            newSub = SaturatingAdd(oldSub, subscore);
        } else if (rule.op == "decr") {
            // The result is held at zero or above: 20 less 30 is stored as 0. The smallest int64_t
            // has no positive counterpart, and negating it would overflow, so the largest value is
            // added instead.
            newScore = std::max<std::int64_t>(
                0, SaturatingAdd(oldScore, score == std::numeric_limits<std::int64_t>::min()
                                               ? std::numeric_limits<std::int64_t>::max()
                                               : -score));
            newSub = std::max<std::int64_t>(
                0, SaturatingAdd(oldSub, subscore == std::numeric_limits<std::int64_t>::min()
                                             ? std::numeric_limits<std::int64_t>::max()
                                             : -subscore));
        } else if (rule.op == "best") {
            // The sort direction decides what counts as better, and subscore matters only when the
            // scores are equal. Descending, 50/3 beats 50/2; ascending, it loses to it.
            const bool better =
                rule.sortDesc ? (score > oldScore || (score == oldScore && subscore > oldSub))
                              : (score < oldScore || (score == oldScore && subscore < oldSub));
            if (!better) {
                newScore = oldScore;
                newSub = oldSub;
            }
        }
    }
    // On conflict create_time is missing from the update list, so a record keeps the time of its
    // first write although now is bound for both time columns.
    auto st = db_.Prepare(
        "INSERT INTO leaderboard_records (leaderboard_id, owner_id, username, score, subscore, "
        "num_score, metadata, "
        "create_time, update_time) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?) ON CONFLICT (leaderboard_id, "
        "owner_id) DO "
        "UPDATE SET username = excluded.username, score = excluded.score, subscore = "
        "excluded.subscore, "
        "num_score = excluded.num_score, metadata = excluded.metadata, update_time = "
        "excluded.update_time");
    st.Bind(1, id)
        .Bind(2, ownerId)
        .Bind(3, username)
        .Bind(4, newScore)
        .Bind(5, newSub)
        .Bind(6, count);
    st.Bind(7, metadata).Bind(8, now).Bind(9, now);
    st.Run();
    tx.Commit();
    return RecordJson(id, ownerId, rule.sortDesc);
}

Json Leaderboards::List(const std::string& id, const std::vector<std::string>& ownerIds, int limit,
                        const std::string& cursor) {
    const LeaderboardRule& rule = Rule(id);
    const std::optional<std::int64_t> start = CursorOffset(cursor);
    if (!start) throw BadRequest("Invalid cursor.");
    const std::int64_t offset = *start;
    for (const auto& o : ownerIds)
        if (!IsUuid(o)) throw BadRequest("One or more owner IDs are invalid.");

    Json records = Json::array();
    auto st = db_.Prepare(std::string("SELECT ") + kRecordColumns +
                          " FROM leaderboard_records WHERE leaderboard_id = ?" +
                          OrderClause(rule.sortDesc) + " LIMIT ? OFFSET ?");
    // Asks for one row beyond the page, purely to learn whether another page exists; the loop
    // stops on that row without adding it.
    st.Bind(1, id).Bind(2, static_cast<std::int64_t>(limit + 1)).Bind(3, offset);
    bool more = false;
    while (st.Step()) {
        if (static_cast<int>(records.size()) == limit) {
            more = true;
            break;
        }
        // The rank follows from the position, so it needs no count per row: at offset 20 the first
        // record gets 20 + 0 + 1 = 21.
        records.push_back(RowJson(id, st, offset + static_cast<std::int64_t>(records.size()) + 1));
    }
    Json owners = Json::array();
    // These ranks cover the whole board, independent of the page. An owner named twice appears
    // twice.
    for (const auto& o : ownerIds) {
        Json r = RecordJson(id, o, rule.sortDesc);
        if (!r.is_null()) owners.push_back(std::move(r));
    }
    auto count = db_.Prepare("SELECT COUNT(*) FROM leaderboard_records WHERE leaderboard_id = ?");
    count.Bind(1, id);
    count.Step();
    Json out = {{"records", records},
                {"owner_records", owners},
                {"rank_count", std::to_string(count.Int(0))}};
    // Cursors hold a plain offset. With 25 records and a limit of 10, the first page points on to
    // 10; the page at 20 has no next cursor and points back to 10.
    if (more) out["next_cursor"] = Base64UrlEncode(std::to_string(offset + limit));
    if (offset > 0)
        out["prev_cursor"] =
            Base64UrlEncode(std::to_string(std::max<std::int64_t>(0, offset - limit)));
    return out;
}

void Leaderboards::Delete(const std::string& ownerId, const std::string& id) {
    // Called for its throw alone: an unconfigured id ends in NotFound. On a known board, deleting
    // a record that does not exist simply removes nothing.
    Rule(id);
    auto st =
        db_.Prepare("DELETE FROM leaderboard_records WHERE leaderboard_id = ? AND owner_id = ?");
    st.Bind(1, id).Bind(2, ownerId);
    st.Run();
}

}  // namespace qgs
