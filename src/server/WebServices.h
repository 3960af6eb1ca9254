// The game's small web services, on their own port: the vote event's file
// ("/zuzuDevaviJson.json") and its per-question team scores (form posts to
// "/zuzuDevavi/addScore" and "/zuzuDevavi/getScore"), client error reports
// ("/debug/error"), and the coupon and promo codes ("/claim_coupon.php",
// "/claim_promo.php") checked against the codes table (CouponCodes.h).
#pragma once

#include "server/Accounts.h"
#include "server/CouponCodes.h"
#include "server/Database.h"
#include "server/HttpTypes.h"
#include "server/Logger.h"
#include "server/ServerConfig.h"

namespace qgs {

// Reply codes of the coupon service besides "success".
enum class CodeError { BadRequest = 1, Invalid = 2, AlreadyClaimed = 3, UnknownPlayer = 4 };

class WebServices {
public:
    using Clock = std::function<std::int64_t()>;
    WebServices(Database& db, const ServerContent& content, Accounts& accounts, Logger& log,
                Clock clock);

    HttpResponse Handle(const HttpRequest& req);

private:
    HttpResponse AddScore(const HttpRequest& req, const QueryParams& form);
    HttpResponse GetScore(const HttpRequest& req, const QueryParams& form);
    HttpResponse ClaimCoupon(const HttpRequest& req, const QueryParams& query);
    HttpResponse ClaimPromo(const HttpRequest& req, const QueryParams& query);

    Database& db_;
    const ServerContent& content_;
    Accounts& accounts_;
    Logger& log_;
    Clock clock_;
    CouponCodes codes_;
};

}  // namespace qgs
