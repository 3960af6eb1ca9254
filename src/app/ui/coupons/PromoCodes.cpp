#include "app/ui/coupons/PromoCodes.h"

namespace app {

std::string upperCode(std::string_view code) {
    std::string out(code);
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return out;
}

const std::map<std::string, PromoReward>& promoCodes() {
    // Kept in step with the "promos" of the server's settings file: a code
    // the server does not know answers "invalid".
    static const std::map<std::string, PromoReward> codes = {
        {"GRUBBLEFRIEND", {REWARD_TYPE::DIAMOND, 50}},
        {"CHEFSTART", {REWARD_TYPE::COIN, 250}},
        {"SAUCEBOSS", {REWARD_TYPE::SAUCE, 5}},
    };
    return codes;
}

std::optional<PromoReward> findPromo(std::string_view code) {
    const auto& codes = promoCodes();
    const auto it = codes.find(upperCode(code));
    if (it == codes.end()) return std::nullopt;
    return it->second;
}

}  // namespace app
