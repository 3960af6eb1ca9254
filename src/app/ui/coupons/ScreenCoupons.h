// The coupon screen (COUPON_OPEN, from the settings screen): the player
// types a coupon or promotional code and submits it. A code found in the
// promo table (upper-cased) is checked on the promo path with the player's
// user id, any other on the coupon path. While the service answers, the
// loading overlay is up and the field takes no input. An accepted code
// queues its reward on the reveal screen, which grants and saves it, and
// this screen closes; a refusal shows its reason in the continue prompt,
// and closing that prompt frees the field again.
//
// Like the other panels over the settings screen, it leaves the back key
// and the hub's swipe switch alone (no base creation or destruction step):
// the back key reaches the settings screen, which closes both. Should it
// close while a code is being checked, it takes the loading overlay with
// it rather than leaving the player under a spinner nothing will close.
//
// Each frame the tray sits on top of the on-screen keyboard (its height
// from KeyboardHeight; desktops have none, so 0).
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "app/data/RewardData.h"
#include "app/ui/coupons/PromoCodes.h"
#include "engine/routine.h"
#include "pw/screens/Screen.h"

namespace eng {
class GameObject;
class InputField;
}  // namespace eng

namespace platform {
struct HttpResponse;
}

namespace app {

class ScreenCoupons : public pw::Screen {
public:
    // What an accepted coupon pays when its reply names nothing payable.
    static constexpr PromoReward kDefaultCouponReward{REWARD_TYPE::DIAMOND, 10};
    // Codes are short; the service refuses longer ones.
    static constexpr int kMaxCodeLength = 32;

    // The on-screen keyboard's height in interface units, 0 when hidden.
    static inline std::function<float()> KeyboardHeight;

    eng::GameObject* trayGO = nullptr;
    eng::InputField* inputField = nullptr;
    // Lit while the field takes typing (the field draws no caret).
    eng::GameObject* focusFrame = nullptr;

    void awake() override {}
    void start() override;
    void update() override;
    void onDestroy() override;
    void Close() override;
    void OnClickClose() override;

    void OnSubmitClick();
    bool checkPromoCode(const std::string& code);
    void checkCouponCode(const std::string& code);
    eng::Routine ajaxPost(std::string url,
                          std::function<void(const platform::HttpResponse&)> success,
                          std::function<void(const std::string&)> error);
    void displayError(const std::string& key);
    void giveReward(REWARD_TYPE type, int value);

    bool validating() const { return validating_; }

    static void registerType();
    static void resetForTests() { KeyboardHeight = nullptr; }

private:
    void setInputEnabled(bool on);
    std::string inputText() const;
    void onReply(const platform::HttpResponse& response, std::optional<PromoReward> promo);
    void onAccepted(PromoReward reward);
    void onErrorClosed();

    bool validating_ = false;
    bool closing_ = false;
};

}  // namespace app
