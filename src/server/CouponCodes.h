// The coupon and promo codes the web services accept, in the SQLite table
// "coupon_codes": one row per kind ("coupon" or "promo") and upper-case
// code, with its claim bound and the reward echoed to the game. The
// settings file seeds the table at start (its entries win over the rows of
// the same code, so an edited file takes effect); rows added to the table
// by hand stay. Claims live in "code_claims".
//
// What a claim may take: a promo once per player; a coupon once per player
// when the request names one, and never more than its claim bound in all
// (0: no bound), so a limited code runs out for everyone.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "server/Database.h"
#include "server/Logger.h"
#include "server/ServerConfig.h"

namespace qgs {

class CouponCodes {
public:
    static constexpr std::string_view kCoupon = "coupon";
    static constexpr std::string_view kPromo = "promo";

    explicit CouponCodes(Database& db);

    // Upserts every entry of `rules` under `kind`.
    void Seed(std::string_view kind, const std::map<std::string, CodeRule>& rules);
    // The row of an upper-case code; none when the table has no such code.
    std::optional<CodeRule> Find(std::string_view kind, const std::string& code);

private:
    Database& db_;
};

}  // namespace qgs
