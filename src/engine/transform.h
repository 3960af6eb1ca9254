// Placement of a scene object: local position, rotation about z in degrees
// and scale, composed through the parent chain. RectTransform is the UI
// flavour, whose local position follows from anchors in the parent's rect.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/math.h"

namespace eng {

class GameObject;
class RectTransform;

// 2D affine map with a z offset: world = M * local + t.
struct Affine2 {
    float a = 1, b = 0, c = 0, d = 1;  // column-major 2x2: [a c; b d]
    float tx = 0, ty = 0, tz = 0;
    Vec3 apply(Vec3 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty, p.z + tz}; }
    Affine2 operator*(const Affine2& o) const;
    Affine2 inverse() const;
};

class Transform {
public:
    explicit Transform(GameObject* owner) : owner_(owner) {}
    virtual ~Transform() = default;

    GameObject& gameObject() const { return *owner_; }

    virtual Vec3 localPosition() const { return localPosition_; }
    virtual void setLocalPosition(Vec3 p) { localPosition_ = p; }
    float localRotation() const { return localRotation_; }  // degrees about z
    void setLocalRotation(float degrees) { localRotation_ = degrees; }
    Vec3 localScale() const { return localScale_; }
    void setLocalScale(Vec3 s) { localScale_ = s; }

    Vec3 position() const;
    void setPosition(Vec3 world);
    float rotation() const;  // world, reported in 0..360
    void setRotation(float worldDegrees);
    Vec3 lossyScale() const;

    Affine2 localMatrix() const;
    Affine2 localToWorld() const;
    Vec3 transformPoint(Vec3 local) const { return localToWorld().apply(local); }
    Vec3 inverseTransformPoint(Vec3 world) const { return localToWorld().inverse().apply(world); }

    Transform* parent() const { return parent_; }
    // worldPositionStays keeps the world placement; otherwise the local one.
    void setParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* child(int i) const { return children_.at(static_cast<size_t>(i)); }
    const std::vector<Transform*>& children() const { return children_; }
    int siblingIndex() const;
    void setSiblingIndex(int index);
    void setAsLastSibling();
    void setAsFirstSibling();
    // Path of child names separated by '/'; empty path is this transform.
    Transform* find(std::string_view path) const;
    bool isChildOf(const Transform* other) const;

    virtual RectTransform* asRect() { return nullptr; }
    virtual const RectTransform* asRect() const { return nullptr; }

    // Writes, bit for bit, the values this transform's own placement is
    // made of (not its parent's) and returns how many: equal lists mean
    // nothing derived from them can have changed.
    static constexpr std::size_t kPlacementWords = 24;
    std::size_t placementBits(std::uint32_t (&bits)[kPlacementWords]) const;

protected:
    friend class GameObject;
    friend class World;
    void detachFromParent();

    GameObject* owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vec3 localPosition_{};
    float localRotation_ = 0;
    Vec3 localScale_{1, 1, 1};
};

class RectTransform : public Transform {
public:
    using Transform::Transform;

    Vec2 anchorMin() const { return anchorMin_; }
    Vec2 anchorMax() const { return anchorMax_; }
    Vec2 pivot() const { return pivot_; }
    Vec2 sizeDelta() const { return sizeDelta_; }
    Vec2 anchoredPosition() const { return anchoredPosition_; }
    void setAnchorMin(Vec2 v) { anchorMin_ = v; }
    void setAnchorMax(Vec2 v) { anchorMax_ = v; }
    void setAnchors(Vec2 min, Vec2 max) {
        anchorMin_ = min;
        anchorMax_ = max;
    }
    void setPivot(Vec2 v) { pivot_ = v; }
    void setSizeDelta(Vec2 v) { sizeDelta_ = v; }
    void setAnchoredPosition(Vec2 v) { anchoredPosition_ = v; }
    // Stretching anchors: size = parent's anchor span + sizeDelta.
    Vec2 size() const;
    void setSize(Vec2 size);  // adjusts sizeDelta for the current anchors

    // The rect in this transform's own local space (pivot at the origin).
    Rect rect() const;
    // Corners in world space: bottom-left, top-left, top-right, bottom-right.
    std::array<Vec3, 4> worldCorners() const;
    Rect worldRect() const;  // bounding box of the world corners

    Vec3 localPosition() const override;
    void setLocalPosition(Vec3 p) override;

    RectTransform* asRect() override { return this; }
    const RectTransform* asRect() const override { return this; }

    // The root canvas gives its rect transform a fixed size (the screen).
    void setFixedRootSize(Vec2 size) {
        rootSize_ = size;
        hasRootSize_ = true;
    }

private:
    friend class Transform;
    Rect parentRect() const;
    Vec2 anchorReference() const;  // pivot point position in the parent's space, before offset

    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    Vec2 sizeDelta_{100, 100};
    Vec2 anchoredPosition_{};
    float z_ = 0;
    Vec2 rootSize_{};
    bool hasRootSize_ = false;
};

}  // namespace eng
