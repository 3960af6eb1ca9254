// The popup between the campaign map and a level (SINGLE_PLAYER_CONFIRM_OPEN):
// it names the zone, loads the level of the current city and zone (with a
// fresh board seed, the one the intro then plays), lists the level's
// objectives, shows the stars already earned on the level and starts it.
//
// While it is open no input action reaches any screen (the back key
// included): it takes a counted input hold, given back when it starts to
// close, so a popup under or over it cannot turn input back on early.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "pw/input/InputHold.h"
#include "pw/screens/Screen.h"

namespace eng {
class GameObject;
class Image;
class Label;
class Template;
}  // namespace eng

namespace app {

class ScreenLevelConfirm : public pw::Screen {
public:
    static constexpr int kMaxStars = 3;

    eng::Label* zoneText = nullptr;
    eng::GameObject* objectivesTransform = nullptr;
    std::shared_ptr<const eng::Template> objectiveObject;
    eng::Image* clickWall = nullptr;
    eng::GameObject* container = nullptr;
    std::vector<eng::Image*> stars;
    std::vector<std::string> starSprites;

    void awake() override;
    void start() override;
    void onDestroy() override;
    void Close() override;
    void OnClickClose() override;

    void BeginSoloLevel();
    void SetupInfoFromData();
    // The stars a node shows: its best, never more than three.
    static int ShownStars(int numStars);
    int StarsShown() const { return starsShown_; }
    int ObjectivesShown() const { return objectivesShown_; }

    static void registerType();

private:
    pw::InputHold inputHold_;
    bool answered_ = false;
    bool closing_ = false;
    int starsShown_ = 0;
    int objectivesShown_ = 0;
};

}  // namespace app
