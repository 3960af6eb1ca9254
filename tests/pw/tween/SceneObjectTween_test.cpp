/*
 * Checks the component that offers a scene object's position, scale, rotation and tint as named
 * float properties. Transform setters change one component and keep the others, while tint setters
 * write a whole colour to one of the renderers on the object. The tweener reaches the same values
 * through floatProperty, and the last test follows that path until after the object is destroyed.
 */
#include "pw/tween/SceneObjectTween.h"

#include <gtest/gtest.h>

#include "engine/d2/sprite_renderer.h"
#include "engine/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/world.h"
#include "pw/tween/Ease.h"
#include "pw/tween/Tweener.h"

namespace {

using pw::Tween::SceneObjectTween;
using TintType = SceneObjectTween::COLOR_TINT_TYPE;

class SceneObjectTweenTest : public ::testing::Test {
protected:
    // Gives a plain object without a rect transform; tests that need anchored positions create a
    // UI object instead.
    SceneObjectTween* make(const char* name = "Badge") {
        return world.createObject(name)->addComponent<SceneObjectTween>();
    }
    eng::World world;
};

TEST_F(SceneObjectTweenTest, ChannelSetterStartsFromWhiteNotFromTheImage) {
    eng::GameObject* go = world.createUIObject("Icon");
    auto* image = go->addComponent<eng::Image>();
    // Blue is chosen so that the starting colour shows: beginning from the image would give (0.25,
    // 0, 1, 1), while the component's own white gives (0.25, 1, 1, 1).
    image->setColor({0, 0, 1, 1});
    auto* tween = go->addComponent<SceneObjectTween>();
    tween->setRed(0.25f);
    EXPECT_EQ(image->color(), eng::Color(0.25f, 1, 1, 1));
    EXPECT_EQ(tween->colorTintType(), TintType::UI_IMAGE);
}

TEST_F(SceneObjectTweenTest, TintGoesToTheLabelFirstThenImageThenRenderer) {
    struct Case {
        bool label, image, renderer;
        TintType expected;
    };
    // Each row removes the previous winner, so the next choice in the order has to take over.
    const Case cases[] = {
        {true, true, true, TintType::TEXT_LABEL},
        {false, true, true, TintType::UI_IMAGE},
        {false, false, true, TintType::MATERIAL_RENDERER},
        {false, false, false, TintType::NONE},
    };
    for (const Case& c : cases) {
        eng::GameObject* go = world.createUIObject("Tinted");
        if (c.label) go->addComponent<eng::Label>();
        if (c.image) go->addComponent<eng::Image>();
        if (c.renderer) go->addComponent<eng::SpriteRenderer>();
        // The tween is added after the components it may tint, and the type is read only after a
        // setter has run. The test doesn't fix at which of these two moments the choice is made.
        auto* tween = go->addComponent<SceneObjectTween>();
        tween->setAlpha(0.5f);
        // In the last row there is nothing to tint, so the setter has to cope with that and report
        // NONE.
        EXPECT_EQ(tween->colorTintType(), c.expected);
        const eng::Color half{1, 1, 1, 0.5f};
        if (c.label) {
            EXPECT_EQ(go->getComponent<eng::Label>()->color(), half);
        } else if (c.image) {
            EXPECT_EQ(go->getComponent<eng::Image>()->color(), half);
        } else if (c.renderer) {
            EXPECT_EQ(go->getComponent<eng::SpriteRenderer>()->color(), half);
        }
    }
}

TEST_F(SceneObjectTweenTest, ScaleReadsXAndWritesAllThreeAxes) {
    SceneObjectTween* tween = make();
    tween->rootTransform()->setLocalScale({2, 3, 4});
    // The three axes differ, so the result 2 can only have come from x.
    EXPECT_EQ(tween->scale(), 2);
    tween->setScale(5);
    EXPECT_EQ(tween->rootTransform()->localScale(), eng::Vec3(5, 5, 5));
    tween->setScaleY(1);
    EXPECT_EQ(tween->rootTransform()->localScale(), eng::Vec3(5, 1, 5));
}

TEST_F(SceneObjectTweenTest, RotationReadsBackWithinOneTurn) {
    SceneObjectTween* tween = make();
    tween->setRotationZ(370);
    // Angles read back between 0 and 360, so -30 becomes 330. Code that compares angles around
    // zero has to fold them first.
    EXPECT_NEAR(tween->rotationZ(), 10, 1e-4f);
    tween->setRotationZ(-30);
    EXPECT_NEAR(tween->rotationZ(), 330, 1e-4f);
    tween->setRotationX(45);  // a 2D engine has no tilt
    EXPECT_EQ(tween->rotationX(), 0);
}

TEST_F(SceneObjectTweenTest, PositionSettersKeepTheOtherComponents) {
    SceneObjectTween* tween = make();
    tween->rootTransform()->setLocalPosition({1, 2, 3});
    tween->setY(7);
    EXPECT_EQ(tween->rootTransform()->localPosition(), eng::Vec3(1, 7, 3));
    // A plain object has no anchored position.
    EXPECT_EQ(tween->rectTransform(), nullptr);
    tween->setAnchoredX(5);
    // Without a rect transform the setter has no effect and the getter answers 0 instead of
    // failing.
    EXPECT_EQ(tween->anchoredX(), 0);

    eng::GameObject* ui = world.createUIObject("Panel");
    auto* uiTween = ui->addComponent<SceneObjectTween>();
    uiTween->setAnchoredY(12);
    EXPECT_EQ(ui->rectTransform()->anchoredPosition(), eng::Vec2(0, 12));
}

TEST_F(SceneObjectTweenTest, OnlyFloatPropertiesAreTweenable) {
    SceneObjectTween* tween = make();
    for (const char* name : {"anchoredX", "x", "z", "scaleZ", "scale", "rotationZ", "alpha"})
        EXPECT_TRUE(tween->floatProperty(name)) << name;
    // Lookup is by exact, case-sensitive name: "X" fails although "x" works. The colour and the
    // transforms are refused because they aren't single floats.
    for (const char* name : {"color", "rootTransform", "rectTransform", "X", "rotation"})
        EXPECT_FALSE(tween->floatProperty(name)) << name;
    EXPECT_EQ(tween->toString(), "Badge (SceneObjectTween)");
}

TEST_F(SceneObjectTweenTest, FollowsAnotherTransformWhenGivenOne) {
    SceneObjectTween* tween = make();
    eng::GameObject* other = world.createObject("Other");
    // From here the setters act on the other object's transform, and the component's own object
    // stays where it was.
    tween->setRootTransform(&other->transform());
    tween->setX(9);
    EXPECT_EQ(other->transform().localPosition().x, 9);
    EXPECT_EQ(tween->gameObject().transform().localPosition().x, 0);
}

TEST_F(SceneObjectTweenTest, TweenerDrivesItAndGoesQuietOnceTheObjectIsDestroyed) {
    SceneObjectTween* tween = make();
    pw::Tween::Tweener tweener;
    tweener.tween(pw::Tween::Info(tween, 1, &pw::Tween::Ease::Linear), {pw::Tween::Prop("x", 10)});
    tweener.update(0.5f);
    EXPECT_FLOAT_EQ(tween->x(), 5);
    // The tweener still holds a step for this target when the object goes. After the world step
    // the test uses the pointer only as a key for hasTween and must not call through it.
    world.destroy(&tween->gameObject());
    world.step(1.0 / 60);
    // Brings the elapsed time to the full second, so the step ends normally and its target is
    // dropped.
    tweener.update(0.5f);  // writes into nothing instead of freed memory
    EXPECT_FALSE(tweener.hasTween(tween));
}

}  // namespace
