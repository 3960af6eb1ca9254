// The campaign map (SINGLE_PLAYER_OPEN, over the hub): one city at a time
// with its frame, region map, name and welcome line, a 4 x 4 panel of level
// buttons, arrows (and swipes) to the previous and next enabled city, a lock
// overlay with the diamond unlock on a locked city, and the city's progress
// bar. A tapped open level goes to the level confirm; a level lost and not
// yet paid for asks for its replay coins first.
//
// Two city views of the same make: the current one and one that shows the
// city left during a slide. The slide's flag is class-wide (the arrows and
// swipes of any map wait for it) and is cleared when the map goes, even
// mid-slide. Back closes the map once.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "app/singleplayer/CityNodeFilters.h"
#include "pw/screens/Screen.h"

namespace eng {
class Button;
class GameObject;
class Image;
class Label;
class Template;
}  // namespace eng

namespace app {

class Display1PProgressBar;

class ScreenSinglePlayer : public pw::Screen {
public:
    static constexpr float CITY_TWEEN_TIME = 0.35f;
    static constexpr int kNodeSlots = 16;
    static constexpr const char* kLogo = "logo_lunchbreak.png";

    // A city slide is running.
    static inline bool IsTweening = false;
    // Openings of the map in this run.
    static inline int numVisits = 0;

    struct CityView {
        eng::GameObject* container = nullptr;
        eng::Image* checker = nullptr;
        eng::Label* localeText = nullptr;
        eng::Label* welcomeMessage = nullptr;
        eng::Image* regionMap = nullptr;
        eng::Image* frame = nullptr;
        eng::GameObject* nodePanel = nullptr;
        eng::GameObject* overlayPopup = nullptr;
        eng::Label* lockText = nullptr;
        eng::Label* unlockPrice = nullptr;  // the diamonds the unlock costs
        std::array<CityNodeFilters*, kNodeSlots> nodeFilters{};
    };

    CityView current, previous;
    eng::GameObject* divider = nullptr;
    eng::Image* lockIcon = nullptr;
    Display1PProgressBar* mainRewardBar = nullptr;
    eng::Image* followerFillbar = nullptr;
    std::shared_ptr<const eng::Template> NodeObject;
    eng::Button* previousArrow = nullptr;
    eng::Button* nextArrow = nullptr;
    eng::Image* titleLogo = nullptr;
    eng::GameObject* root = nullptr;        // what slides out on close
    std::vector<eng::Color> checkerColors;  // by city id
    std::string citySwapArrowSprite = "ui/button";
    std::string citySwapArrowNewSprite = "ui/button_secondary";
    std::string citySwapArrowLockedSprite = "ui/button_disabled";

    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;
    void OnEventInput(pw::INPUT_TYPE pInput, bool pDown) override;
    void OnClickClose() override;

    void OnClickPreviousCity();
    void OnClickNextCity();
    void OnClickCityZoneNode(int zone);
    void OnClickUnlockCity();
    void BeginChallenge(int pNodeIndex);
    void OnPurchaseReplay(int pCityID = -1, int pZoneID = -1);
    void onPurchaseCityUnlock();

    void SetupCityZoneNodes(int pCityID, bool wasLastCity);
    void SetupCitiesFromData();
    void UpdateCityBgAndInfo();
    void refreshNavArrows();
    void OnAwardFollowers(int pCityID);

    int CurrentCityID() const { return currentCityID; }
    bool Closing() const { return closing_; }
    CityNodeFilters* Node(int index) const {
        return index >= 0 && index < kNodeSlots
                   ? current.nodeFilters[static_cast<std::size_t>(index)]
                   : nullptr;
    }

    static void registerType();
    static void resetForTests() {
        IsTweening = false;
        numVisits = 0;
    }

private:
    void fillView(CityView& view, int cityId);
    void tweenCities();
    void OnTweenCitiesDone();
    void arrowLook(eng::Button* arrow, int cityId);
    float nodeSize(const CityView& view) const;
    bool cityLocked(int cityId) const;

    int currentCityID = 0;
    int lastCityID = -1;
    int swipeDirection = 1;
    bool closing_ = false;
    bool tweening_ = false;  // this map's own slide
    float tweenTime_ = 0;
    float unlockTime_ = -1;
};

}  // namespace app
