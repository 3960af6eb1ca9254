// What a recipe's firing animation asks of the battle stage: where the turn
// owner's avatar stands, the front customer eating the dish, the heart sent
// to the likes meter, the line moving on, the background to shake and the
// stage's pan at a turn change (which the buttons' slide reuses). The
// battle stage implements it; the recipes find it in the match's context.
#pragma once

#include <functional>

#include "engine/curve.h"
#include "engine/math.h"

namespace eng {
class RectTransform;
class World;
}  // namespace eng

namespace app {

class RecipeStage {
public:
    virtual ~RecipeStage() = default;

    // The stage of the world's running match; none outside a match.
    static RecipeStage* In(const eng::World& world);

    virtual eng::Vec3 CurrentAvatarPosition() const = 0;
    // False: no customer to eat; `eaten` runs with the customer's id.
    virtual bool FrontCustomerEat(float speed, std::function<void(int customer)> eaten) = 0;
    virtual void MoveHeartToBarFrom(int customer, bool isTurnOwnerLocal) = 0;
    virtual void MoveCustomersInLine(bool isTurnOwnerLocal, float speed, bool isRecipeAnim) = 0;
    virtual eng::RectTransform* BackgroundParent() const = 0;
    virtual float TurnChangeTween() const = 0;
    virtual const eng::AnimationCurve& TurnChangeTweenCurve() const = 0;
};

}  // namespace app
