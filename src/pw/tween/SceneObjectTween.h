// A scene object's position, scale, rotation and tint as named float
// properties, so that tween steps and curves can drive them by name.
//
// Every setter changes only its own component and reads the others at that
// moment. The engine is 2D: rotation exists about z only, so rotationX and
// rotationY read 0 and setting them changes nothing.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/component.h"
#include "engine/math.h"
#include "pw/tween/Tweenable.h"

namespace eng {
class Transform;
class RectTransform;
}  // namespace eng

namespace pw::Tween {

class SceneObjectTween : public eng::Component, public Tweenable {
public:
    enum class COLOR_TINT_TYPE {
        UNASSIGNED = 0,
        UI_IMAGE = 1,
        MATERIAL_RENDERER = 2,
        TEXT_LABEL = 3,
        NONE = 4
    };

    void awake() override { _init(); }

    // Tweenable: the float properties below by name (not color or the transforms).
    std::optional<FloatProperty> floatProperty(std::string_view name) override;
    std::string toString() const override;

    // What position, scale and rotation act on; the object's own until set.
    virtual eng::Transform* rootTransform();
    virtual void setRootTransform(eng::Transform* transform);
    // What the anchored properties act on; none on a plain object until set.
    virtual eng::RectTransform* rectTransform();
    virtual void setRectTransform(eng::RectTransform* transform);

    virtual float anchoredX() const;
    virtual void setAnchoredX(float v);
    virtual float anchoredY() const;
    virtual void setAnchoredY(float v);
    virtual float x() const;
    virtual void setX(float v);
    virtual float y() const;
    virtual void setY(float v);
    virtual float z() const;
    virtual void setZ(float v);
    virtual float scaleX() const;
    virtual void setScaleX(float v);
    virtual float scaleY() const;
    virtual void setScaleY(float v);
    virtual float scaleZ() const;
    virtual void setScaleZ(float v);
    // Reads the x scale; writes all three axes.
    virtual float scale() const;
    virtual void setScale(float v);
    virtual float rotationX() const;
    virtual void setRotationX(float degrees);
    virtual float rotationY() const;
    virtual void setRotationY(float degrees);
    // Reported from 0 to 360, as the engine reports angles.
    virtual float rotationZ() const;
    virtual void setRotationZ(float degrees);
    // The tint last set (white until then); never read back from the target.
    virtual eng::Color color() const { return _color; }
    virtual void setColor(eng::Color c);
    virtual float red() const { return _color.r; }
    virtual void setRed(float v);
    virtual float green() const { return _color.g; }
    virtual void setGreen(float v);
    virtual float blue() const { return _color.b; }
    virtual void setBlue(float v);
    virtual float alpha() const { return _color.a; }
    virtual void setAlpha(float v);

    COLOR_TINT_TYPE colorTintType() const { return _colorTintType; }

protected:
    virtual void _applyColorTint();
    virtual void _assignColorTintType();

private:
    void _init();
    eng::Transform* root() const;
    eng::RectTransform* rect() const;

    // Null with the own flag set: the object's current transform, which a
    // UI component may swap for a rect transform after this one was added.
    eng::Transform* _rootTransform = nullptr;
    eng::RectTransform* _rectTransform = nullptr;
    bool _ownRoot = true;
    bool _ownRect = true;
    eng::Color _color = eng::Color::white();
    COLOR_TINT_TYPE _colorTintType = COLOR_TINT_TYPE::UNASSIGNED;
    bool _ready = false;
};

}  // namespace pw::Tween
