// One objective counter of a campaign level: the objective's icon and the
// amount still to do. An update plays the score sparks and bounces the
// icon; reaching zero ticks it off (tick shown, icon faded, count hidden),
// and a met objective stays met whatever comes later. The level confirm
// and the turn intermission list a level's objectives with it too.
#pragma once

#include <string>

#include "app/grid/GridTypes.h"
#include "engine/component.h"
#include "engine/math.h"

namespace eng {
class Image;
class Label;
class ParticleSystem;
class Transform;
}  // namespace eng

namespace app {

class SinglePlayerObjectiveDisplay : public eng::Component {
public:
    static constexpr eng::Vec3 bounceMax{1.5f, 1.5f, 1.5f};
    static constexpr eng::Vec3 bounceMin{1, 1, 1};

    eng::Label* objectiveTotalText = nullptr;
    eng::Image* objectiveImage = nullptr;
    eng::Image* objectiveComplete = nullptr;                // optional
    eng::ParticleSystem* objectiveScoreParticle = nullptr;  // optional

    // The icon of each objective (the likes icon for the kinds without one).
    static std::string IconSprite(SinglePlayerObjectiveType type);

    void SetupObjectiveDisplay(SinglePlayerObjectiveType type, const std::string& total,
                               float offsetY);
    void UpdateScore(const std::string& count);
    const std::string& ObjectiveTotalText() const;
    SinglePlayerObjectiveType type() const { return type_; }
    bool bouncing() const { return bounce_ != Bounce::None; }

    void update() override;

    // Its parts by path in a template: "objectiveTotalText", "objectiveImage",
    // "objectiveComplete".
    static void registerType();

private:
    enum class Bounce { None, Up, Down };

    SinglePlayerObjectiveType type_ = SinglePlayerObjectiveType::None;
    eng::Transform* iconTransform_ = nullptr;
    Bounce bounce_ = Bounce::None;
};

}  // namespace app
