// The player's avatar in the hub, standing beside the hub's truck in the
// saved look and outfit. During the first run there is none: the first-run
// screen asks for it when it completes (and moves the hub's background out
// of its way meanwhile). When the collection changes the worn outfit the
// avatar is dressed again: putting one on makes a fresh avatar from a
// freshly read avatar template, taking it off rebuilds the one there.
//
// While the avatar editor is open the hub avatar and truck hide (the editor
// shows its own); after a saved change the avatar takes the saved look and
// keeps the costume it wears.
//
// The old avatar stays until the new template is there: a template that
// cannot be read again leaves the avatar it had, dressed in the new outfit,
// so the hub is never left without one. It changes no save data.
#pragma once

#include "engine/component.h"

namespace eng {
class GameObject;
}

namespace app {

class PlayerSpine;

class AvatarManager : public eng::Component {
public:
    eng::GameObject* backgroundTransform = nullptr;
    eng::GameObject* mainHUBAvatarParent = nullptr;
    eng::GameObject* mainHUBTruckParent = nullptr;
    eng::GameObject* avatarCustomizeBGObj = nullptr;

    void awake() override;
    void start() override;

    void SpawnPlayerAvatar();
    void InstantiatePlayerAvatar();
    void EquipOutfit();
    void AdjustBackgroundPosition(float y);
    void OnEnableAvatarCustomizeBG(bool open, bool avatarChanged);

    PlayerSpine* playerAvatar() const { return playerAvatar_.get(); }

    static void registerType();

private:
    eng::Ref<PlayerSpine> playerAvatar_;
    bool spawnHeard_ = false;
};

}  // namespace app
