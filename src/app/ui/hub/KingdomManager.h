// The kingdom view behind the hub's controls: the current kingdom's picture
// (its background layers when its package has them, else the hub's own
// backdrop with the kingdom's dish), and the truck parked there as a truck
// actor. It slides from one kingdom to the next when the player pages,
// drives trucks out and in when they change, and shows the idle run on the
// truck (window open, coins waiting, window closed). It follows the hub's
// class-wide events and the save records' events; it changes no game data.
//
// A kingdom whose package cannot be opened is logged once and drawn with
// the fallback look; a truck whose actor cannot be made is drawn as the
// stage's truck picture. Paging is refused while IsTweening; a truck drive
// that never reports its end lifts the block after a short while, so the
// hub can never be stuck.
#pragma once

#include <map>
#include <set>
#include <string>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/math.h"
#include "engine/object.h"

namespace eng {
class GameObject;
class Image;
class Label;
class SkeletonAnimation;
}  // namespace eng

namespace app {

class TruckSpine;
struct WorldData;

class KingdomManager : public eng::Component {
public:
    static constexpr float KINGDOM_TWEEN_TIME = 0.35f;
    static constexpr float kTruckDriveLimit = 2.5f;
    static constexpr float kTruckSlide = 1500;
    // A truck about to drive in waits this long far below the view, so its
    // first pose never flashes at its place.
    static constexpr float kDriveInHold = 0.075f;
    static constexpr float kDriveInOffsetY = -5000;

    static inline bool IsTweening = false;
    static inline bool animateTruckOpening = false;

    // One layer set: the kingdom's pictures, back to front, and its dish.
    struct Layers {
        eng::GameObject* root = nullptr;
        eng::Image* far = nullptr;
        eng::Image* mid = nullptr;
        eng::Image* main = nullptr;
        eng::Image* foreground = nullptr;
        eng::Image* dish = nullptr;
    };
    Layers kingdomCont, kingdomCont2;
    eng::GameObject* truckParent = nullptr;
    eng::GameObject* truckFallback = nullptr;   // shown when no actor can be made
    eng::GameObject* kingdomDivider = nullptr;  // the seam between two kingdoms while sliding
    // The puff a truck drives in through ("truck_transition_poof").
    eng::SkeletonAnimation* truckEffectsAnimation = nullptr;
    static constexpr const char* kPoof = "truck_transition_poof";
    std::string backdropSprite = "backgrounds/bg_hub";

    ~KingdomManager() override;
    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;

    void UpdateEquippedTruck(bool animate);
    void UpdateKingdomBG();
    int lastKingdomID() const { return lastKingdomID_; }
    bool hasActorFor(int kingdomId) const { return actors_.count(kingdomId) > 0; }

    static void registerType();

private:
    void listen();
    void drawLayers(Layers& layers, int kingdomId);
    TruckSpine* makeActor(int truckId);
    TruckSpine* currentActor() const;
    void startSlide(int previousKingdomId);
    void slideStep(float dt);
    void placeDivider(float x);
    eng::GameObject* departingCopy(int kingdomId);

    std::map<int, eng::GameObject*> actors_;  // kingdom id -> truck actor object
    std::set<int> reportedKingdoms_;
    int lastKingdomID_ = -1;
    float slideTime_ = -1;
    float driveTime_ = -1;
    // The truck of the kingdom slid away: a copy that leaves with it.
    eng::Ref<eng::GameObject> departing_;
    eng::Ref<eng::GameObject> drivingIn_;
    eng::Vec3 driveInPlace_{};
    float driveInHold_ = -1;
};

}  // namespace app
