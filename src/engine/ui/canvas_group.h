// Fades and locks a whole UI subtree. Values combine up the parents: alpha
// multiplies, interactable and blocksRaycasts AND, until a group that
// ignores its parents' groups.
#pragma once

#include "engine/component.h"

namespace eng {

class GameObject;

class CanvasGroup : public Component {
public:
    float alpha() const { return alpha_; }
    void setAlpha(float a) { alpha_ = clampAlpha(a); }
    bool interactable() const { return interactable_; }
    void setInteractable(bool on) { interactable_ = on; }
    bool blocksRaycasts() const { return blocksRaycasts_; }
    void setBlocksRaycasts(bool on) { blocksRaycasts_ = on; }
    bool ignoreParentGroups() const { return ignoreParentGroups_; }
    void setIgnoreParentGroups(bool on) { ignoreParentGroups_ = on; }

private:
    static float clampAlpha(float a) { return a < 0 ? 0 : (a > 1 ? 1 : a); }

    float alpha_ = 1;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
    bool ignoreParentGroups_ = false;
};

struct GroupState {
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
};

// The combined state of the enabled groups at and above the object.
GroupState groupStateOf(const GameObject& obj);

}  // namespace eng
