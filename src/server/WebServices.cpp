/*
 * Answers plain HTTP requests for the vote event, its scores, error reports and code claims.
 * Handle splits the target, tries the GET routes first, then treats the remaining known paths as
 * form posts whose body is parsed once for all of them. Scores and claims live in the database,
 * and both lean on its conflict handling: a vote becomes an insert or an increment, and a repeated
 * claim inserts nothing. Claims look up their rule in codes_, which the constructor seeds from the
 * content.
 */
#include "server/WebServices.h"

#include <cctype>
#include <charconv>
#include <cstdint>

#include "server/Json.h"
#include "server/Secret.h"

namespace qgs {

namespace {

// The whole text must be one number in range: "7" passes, while "7x", " 7", "+7", empty text and a
// value too large for int give nothing, the same as a missing field.
std::optional<int> SmallInt(const std::optional<std::string>& text, int min, int max) {
    if (!text) return std::nullopt;
    int v = 0;
    auto [p, ec] = std::from_chars(text->data(), text->data() + text->size(), v);
    if (ec != std::errc() || p != text->data() + text->size() || v < min || v > max)
        return std::nullopt;
    return v;
}

HttpResponse Text(const HttpRequest& req, http::status status, std::string body) {
    return MakeResponse(req, status, std::move(body), "text/plain; charset=utf-8");
}

// Only a malformed request gets HTTP 400. The other refusals are sent with status 200 and told
// apart by the body, such as {"error_code":3} for a claim already made.
HttpResponse CodeReply(const HttpRequest& req, CodeError e) {
    const auto status = e == CodeError::BadRequest ? http::status::bad_request : http::status::ok;
    return MakeResponse(req, status, Json{{"error_code", static_cast<int>(e)}}.dump(),
                        "application/json");
}

// A rule without a reward leaves the field out instead of sending null.
HttpResponse Accepted(const HttpRequest& req, const CodeRule& rule) {
    Json body = {{"success", true}};
    if (!rule.reward.is_null()) body["reward"] = rule.reward;
    return MakeResponse(req, http::status::ok, body.dump(), "application/json");
}

// The cast matters: toupper is undefined for negative values, which a plain char above 127 can be.
// Claims are stored under the upper-case code, so "abc" and "ABC" count as the same one.
std::string Upper(std::string s) {
    for (char& c : s)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

}  // namespace

// The database, content, accounts and log are held by reference and must outlive this object.
WebServices::WebServices(Database& db, const ServerContent& content, Accounts& accounts,
                         Logger& log, Clock clock)
    : db_(db),
      content_(content),
      accounts_(accounts),
      log_(log),
      clock_(std::move(clock)),
      codes_(db) {
    codes_.Seed(CouponCodes::kCoupon, content_.coupons);
    codes_.Seed(CouponCodes::kPromo, content_.promos);
}

// The wrong method gets 404 on the GET paths, because they fall through to the form test, but 405
// on the form paths.
HttpResponse WebServices::Handle(const HttpRequest& req) {
    const auto [path, queryText] = SplitTarget(Sv(req.target()));
    const auto query = QueryParams::Parse(queryText);
    if (!query) return Text(req, http::status::bad_request, "malformed query\n");
    const bool get = req.method() == http::verb::get;
    const bool post = req.method() == http::verb::post;

    if (path == "/zuzuDevaviJson.json" && get) {
        // The member holds the text of the file itself and is sent as it stands.
        if (content_.voteEventFile.empty())
            return Text(req, http::status::not_found, "no vote event\n");
        return MakeResponse(req, http::status::ok, content_.voteEventFile, "application/json");
    }
    if (path == "/claim_coupon.php" && get) return ClaimCoupon(req, *query);
    if (path == "/claim_promo.php" && get) return ClaimPromo(req, *query);

    const bool formPath =
        path == "/zuzuDevavi/addScore" || path == "/zuzuDevavi/getScore" || path == "/debug/error";
    if (!formPath) return Text(req, http::status::not_found, "not found\n");
    if (!post) return Text(req, http::status::method_not_allowed, "POST only\n");
    // A missing content type is accepted. Searching inside the header also lets through a suffix
    // such as "; charset=utf-8".
    const auto type = Sv(req[http::field::content_type]);
    if (!type.empty() && type.find("application/x-www-form-urlencoded") == std::string_view::npos)
        return Text(req, http::status::bad_request,
                    "expected an HTML form (application/x-www-form-urlencoded)\n");
    const auto form = QueryParams::Parse(req.body());
    if (!form) return Text(req, http::status::bad_request, "malformed form\n");

    if (path == "/zuzuDevavi/addScore") return AddScore(req, *form);
    if (path == "/zuzuDevavi/getScore") return GetScore(req, *form);
    // A client's error report: kept in the log only.
    log_.Info("client error report: location=" + LogSafe(form->Get("location").value_or("")));
    return Text(req, http::status::ok, "OK\n");
}

HttpResponse WebServices::AddScore(const HttpRequest& req, const QueryParams& form) {
    const auto team = SmallInt(form.Get("team"), 1, 2);
    // Every question keeps its own scores, however high its id.
    const auto event = SmallInt(form.Get("teamid"), 1, INT32_MAX);
    if (!team || !event)
        return Text(req, http::status::bad_request, "team must be 1..2 and teamid 1 or more\n");
    // The first vote inserts a score of 1 and later ones add 1, in a single statement, so no vote
    // is lost between a read and a write.
    auto st = db_.Prepare(
        "INSERT INTO vote_scores (event_id, team, score) VALUES (?, ?, 1) ON CONFLICT (event_id, "
        "team) DO UPDATE SET "
        "score = score + 1");
    st.Bind(1, static_cast<std::int64_t>(*event)).Bind(2, static_cast<std::int64_t>(*team));
    st.Run();
    return Text(req, http::status::ok, "OK\n");
}

HttpResponse WebServices::GetScore(const HttpRequest& req, const QueryParams& form) {
    const auto event = SmallInt(form.Get("teamid"), 1, INT32_MAX);
    if (!event) return Text(req, http::status::bad_request, "teamid must be 1 or more\n");
    // A team without a row keeps 0: three votes for team 1 alone give "3;0", and an unknown
    // question gives "0;0".
    std::int64_t scores[2] = {0, 0};
    auto st = db_.Prepare("SELECT team, score FROM vote_scores WHERE event_id = ?");
    st.Bind(1, static_cast<std::int64_t>(*event));
    while (st.Step()) {
        const auto team = st.Int(0);
        // The team number becomes an array index, so a row outside 1..2 must be skipped.
        if (team == 1 || team == 2) scores[team - 1] = st.Int(1);
    }
    return Text(req, http::status::ok, std::to_string(scores[0]) + ";" + std::to_string(scores[1]));
}

HttpResponse WebServices::ClaimCoupon(const HttpRequest& req, const QueryParams& query) {
    const auto code = query.Get("code");
    const auto id = query.Get("id");
    if (!code || code->empty() || code->size() > 64) return CodeReply(req, CodeError::BadRequest);
    const std::string key = Upper(*code);
    const auto rule = codes_.Find(CouponCodes::kCoupon, key);
    if (!rule) return CodeReply(req, CodeError::Invalid);
    // The game names its player, who then claims each coupon once; a bare
    // code is one anonymous claim more.
    if (id && (!IsUuid(*id) || !accounts_.Find(*id)))
        return CodeReply(req, CodeError::UnknownPlayer);
    // The count and the insert share one transaction, so that the limit is judged on the state the
    // claim is added to. The returns before Commit have no new claim to keep.
    Database::Transaction tx(db_);
    // A limit of 0 or less means no limit. With 2, the third claim finds a count of 2 and gets the
    // same code as a player claiming twice.
    if (rule->maxClaims > 0) {
        auto count =
            db_.Prepare("SELECT COUNT(*) FROM code_claims WHERE kind = 'coupon' AND code = ?");
        count.Bind(1, key);
        count.Step();
        if (count.Int(0) >= rule->maxClaims) return CodeReply(req, CodeError::AlreadyClaimed);
    }
    auto st = db_.Prepare(
        "INSERT INTO code_claims (kind, code, claimer, claim_time) VALUES ('coupon', ?, ?, ?) ON "
        "CONFLICT DO NOTHING");
    // A bare code gets a fresh random claimer, so it does not collide with earlier claims and only
    // maxClaims can stop it.
    st.Bind(1, key).Bind(2, id ? *id : RandomUuid()).Bind(3, clock_());
    st.Run();
    // A repeated claim hits the conflict and changes no row. The count belongs to the latest
    // statement, so it must be read before another one runs.
    if (db_.Changes() == 0) return CodeReply(req, CodeError::AlreadyClaimed);
    tx.Commit();
    return Accepted(req, *rule);
}

// Here a player is required, and no total is counted. The single insert both tests and records the
// claim, so it needs no explicit transaction.
HttpResponse WebServices::ClaimPromo(const HttpRequest& req, const QueryParams& query) {
    const auto code = query.Get("code");
    const auto id = query.Get("id");
    if (!code || code->empty() || code->size() > 64 || !id)
        return CodeReply(req, CodeError::BadRequest);
    const std::string key = Upper(*code);
    const auto rule = codes_.Find(CouponCodes::kPromo, key);
    if (!rule) return CodeReply(req, CodeError::Invalid);
    // The form is tested first, which spares the account lookup for text that cannot be an id.
    if (!IsUuid(*id) || !accounts_.Find(*id)) return CodeReply(req, CodeError::UnknownPlayer);
    auto st = db_.Prepare(
        "INSERT INTO code_claims (kind, code, claimer, claim_time) VALUES ('promo', ?, ?, ?) ON "
        "CONFLICT DO NOTHING");
    st.Bind(1, key).Bind(2, *id).Bind(3, clock_());
    st.Run();
    if (db_.Changes() == 0) return CodeReply(req, CodeError::AlreadyClaimed);
    return Accepted(req, *rule);
}

}  // namespace qgs
