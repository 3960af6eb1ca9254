/*
 * Builds a UI scene with a backdrop, a title and three figures that share one loaded skeleton.
 * Registration only stores a builder under the scene's name; build then creates the objects in the
 * world it is handed. The skeleton is parsed once, and each figure gets its own skin mix,
 * animation time and body scale from a row of kCustomers.
 */
#include "main/skeleton_rig_scene.h"

#include <array>
#include <string>

#include "engine/assets/asset_store.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/skeleton_graphic.h"
#include "engine/world.h"

namespace qg {
namespace {

constexpr std::string_view kRig = "Data/Dev/skeleton_rig";

struct Customer {
    const char* body;
    const char* face;
    bool balloon;
    float tall, wide;  // body bone scales
    float startAt;     // seconds into the cheer
    // Offset from the middle of the canvas. Figures are 320 wide and 330 apart, which leaves 10
    // between neighbours.
    float x;
};

constexpr std::array<Customer, 3> kCustomers{{
    {"body_girl", "face_happy", true, 0.85f, 0.9f, 0.0f, -330},
    {"body_cook", "face_yum", false, 1.15f, 1.2f, 0.4f, 0},
    {"body_elder", "face_happy", true, 1.0f, 1.0f, 0.8f, 330},
}};

// Both anchors sit at the parent's middle, so size is the real size and at is measured from the
// parent's centre.
eng::GameObject* place(eng::World& world, const char* name, eng::GameObject* parent, eng::Vec2 at,
                       eng::Vec2 size) {
    eng::GameObject* g = world.createUIObject(name, parent);
    eng::RectTransform* rt = g->rectTransform();
    rt->setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rt->setSizeDelta(size);
    rt->setAnchoredPosition(at);
    return g;
}

void build(eng::World& world) {
    eng::GameObject* ui = world.createUIObject("SkeletonRig");
    ui->addComponent<eng::Canvas>();
    place(world, "Backdrop", ui, {0, 0}, {1080, 1920})
        ->addComponent<eng::Image>()
        ->setSprite("backgrounds/bg_kitchen");
    auto* title = place(world, "Title", ui, {0, 700}, {1000, 160})->addComponent<eng::Label>();
    title->setText("Skeleton rig");
    title->setFont("title");
    title->setFontSize(84);
    title->setAlignment(eng::Label::Alignment::Center);
    title->setOutline({0.35f, 0.18f, 0.05f, 1}, 5);
    title->setShadow({0, 0, 0, 0.45f});

    eng::AssetStore* store = world.service<eng::AssetStore>();
    // Without a store there is no text either, so both cases end in the one error below. The
    // backdrop and title are already placed by then and stay.
    auto text = store ? store->resources().loadSkeletonText(kRig) : std::nullopt;
    if (!text) {
        eng::Log::error("Skeleton rig " + std::string(kRig) + " is missing; the scene is empty");
        return;
    }
    auto data = eng::SkeletonData::fromJson(*text, kRig).data;
    if (!data) return;
    for (const Customer& c : kCustomers) {
        eng::GameObject* g = place(world, c.body, ui, {c.x, -300}, {320, 640});
        auto* anim = g->addComponent<eng::SkeletonAnimation>();
        anim->setSkeletonData(data);
        eng::Skin look(std::string(c.body) + "+" + c.face);
        // Adds up to three skins into one. The middle figure has no balloon, so its last entry is
        // null and is skipped; a skin name the rig lacks is passed over as well.
        for (const char* part : {c.body, c.face, c.balloon ? "prop_balloon" : nullptr})
            if (part)
                if (const eng::Skin* s = data->findSkin(part)) look.addSkin(*s);
        anim->skeleton().setSkin(&look);
        // Comes after setSkin so that the slots take their setup attachments with the combined
        // skin in place.
        anim->skeleton().setSlotsToSetupPose();
        // Moves the looping cheer on by 0, 0.4 or 0.8 seconds, so the three do not move in step.
        if (anim->state().setAnimation(0, "cheer", true)) anim->state().update(c.startAt);
        auto* graphic = g->addComponent<eng::SkeletonGraphic>();
        // Copied into plain values because the hook is kept and runs after this loop pass is over.
        const float tall = c.tall, wide = c.wide;
        graphic->localPose = [tall, wide](eng::Bone& bone) {
            // Multiplies the scale the bone already has, so scaling done by the animation is kept:
            // at 1.1 wide, the cook's factor of 1.2 gives 1.32.
            if (bone.name() == "body") bone.setScale(bone.scaleX * wide, bone.scaleY * tall);
        };
        (void)graphic;
    }
}

}  // namespace

void registerSkeletonRigScene(eng::World& world) {
    world.scenes().registerScene(std::string(kSkeletonRigScene),
                                 [](eng::World& w, eng::Scene&) { build(w); });
}

}  // namespace qg
