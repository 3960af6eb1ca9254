// One level button of the campaign map: its zone number, its look by the
// node's state (skin "first" for a level never won, "pass" once cleared,
// "fail" while its replay must be paid) and whether it can be tapped. A
// closed level is greyed and not interactable. Each button reports its own
// zone when tapped, so the map never depends on the UI's selection.
#pragma once

#include <functional>
#include <string>

#include "app/data/save/CityDataNode.h"
#include "engine/component.h"

namespace eng {
class Button;
class Image;
class Label;
class GameObject;
}  // namespace eng

namespace app {

class CityNodeFilters : public eng::Component {
public:
    static constexpr float kPressSeconds = 0.18f;

    eng::GameObject* buttonTransform = nullptr;  // the part sized and pressed
    eng::Image* buttonImage = nullptr;
    eng::Image* passMark = nullptr;  // the tick of a cleared level
    eng::Label* cityNumber = nullptr;
    eng::Button* button = nullptr;
    int Index = 0;  // the 1-based zone

    // (zone) on a tap of an open node.
    std::function<void(int)> onTap;

    void awake() override;
    void InitializeNode(SINGLE_PLAYER_NODE_STATE state, int index, float size, bool enabled);
    void ChangeState(SINGLE_PLAYER_NODE_STATE state, float size, bool pEnabled);
    void OnCityNodeClick();
    const std::string& Skin() const { return skin_; }
    bool Enabled() const { return enabled_; }
    static const char* SkinSprite(const std::string& skin);

    void update() override;

    static void registerType();

private:
    std::string skin_ = "first";
    bool enabled_ = true;
    float press_ = -1;
};

}  // namespace app
