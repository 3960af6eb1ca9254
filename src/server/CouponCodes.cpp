/*
 * Keeps the code rules in their own table, which the constructor creates, so it must run before
 * any other use. Seed writes the configured rules over the rows of the same key, and Find turns a
 * row back into a CodeRule.
 */
#include "server/CouponCodes.h"

#include "server/Json.h"

namespace qgs {

CouponCodes::CouponCodes(Database& db) : db_(db) {
    db_.Exec(R"sql(
CREATE TABLE IF NOT EXISTS coupon_codes (
  kind TEXT NOT NULL,
  code TEXT NOT NULL,
  max_claims INTEGER NOT NULL DEFAULT 0,
  reward TEXT,
  PRIMARY KEY (kind, code)
);
)sql");
}

void CouponCodes::Seed(std::string_view kind, const std::map<std::string, CodeRule>& rules) {
    // One transaction for all entries: a failure midway leaves the table as it was. The caller
    // must not hold a transaction already, as SQLite does not nest BEGIN.
    Database::Transaction tx(db_);
    for (const auto& [code, rule] : rules) {
        auto st = db_.Prepare(
            "INSERT INTO coupon_codes (kind, code, max_claims, reward) VALUES (?, ?, ?, ?) "
            "ON CONFLICT (kind, code) DO UPDATE SET max_claims = excluded.max_claims, reward = "
            "excluded.reward");
        st.Bind(1, kind).Bind(2, code).Bind(3, rule.maxClaims);
        // Stored as SQL NULL, because dump() would write the text "null" and Find could not tell
        // that no reward was set.
        if (rule.reward.is_null())
            st.BindNull(4);
        else
            st.Bind(4, rule.reward.dump());
        st.Run();
    }
    tx.Commit();
}

std::optional<CodeRule> CouponCodes::Find(std::string_view kind, const std::string& code) {
    auto st =
        db_.Prepare("SELECT max_claims, reward FROM coupon_codes WHERE kind = ? AND code = ?");
    st.Bind(1, kind).Bind(2, code);
    if (!st.Step()) return std::nullopt;
    CodeRule rule;
    // A negative bound in the table reads as 0, which stands for no bound.
    rule.maxClaims = st.Int(0) < 0 ? 0 : st.Int(0);
    // A reward the table holds as anything but JSON is left out, not sent.
    if (!st.IsNull(1))
        if (auto reward = ParseJson(st.Text(1))) rule.reward = std::move(*reward);
    return rule;
}

}  // namespace qgs
