/*
 * Exposes a scene object's placement and tint as named floats. floatProperty looks a name up in a
 * table of getter and setter pairs and wraps the pair in a liveness check. Placement getters read
 * through root() and rect(), while the setters use rootTransform() and rectTransform(), which run
 * _init first. Colour setters meet in setColor, which stores the tint and pushes it to one
 * component, chosen on the first write and remembered.
 */
#include "pw/tween/SceneObjectTween.h"

#include <array>
#include <cmath>

#include "engine/d2/sprite_renderer.h"
#include "engine/game_object.h"
#include "engine/transform.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"

namespace pw::Tween {

namespace {

using Member = FloatMember<SceneObjectTween>;
using S = SceneObjectTween;

// A property needs a row here before a step can find it by name. The array size must grow with the
// rows: too small a size does not compile, too large a one leaves blank rows at the end.
const std::array<Member, 16> kFloatMembers{{
    {"anchoredX", &S::anchoredX, &S::setAnchoredX},
    {"anchoredY", &S::anchoredY, &S::setAnchoredY},
    {"x", &S::x, &S::setX},
    {"y", &S::y, &S::setY},
    {"z", &S::z, &S::setZ},
    {"scaleX", &S::scaleX, &S::setScaleX},
    {"scaleY", &S::scaleY, &S::setScaleY},
    {"scaleZ", &S::scaleZ, &S::setScaleZ},
    {"scale", &S::scale, &S::setScale},
    {"rotationX", &S::rotationX, &S::setRotationX},
    {"rotationY", &S::rotationY, &S::setRotationY},
    {"rotationZ", &S::rotationZ, &S::setRotationZ},
    {"red", &S::red, &S::setRed},
    {"green", &S::green, &S::setGreen},
    {"blue", &S::blue, &S::setBlue},
    {"alpha", &S::alpha, &S::setAlpha},
}};

// Maps an angle into [0, 360). fmod keeps the sign, so -90 stays -90 and becomes 270, while 450
// becomes 90. A tiny negative such as -0.000001 rounds to exactly 360 when 360 is added, hence the
// last test, which turns it into 0.
float wrapTweenDegrees(float degrees) {
    float r = std::fmod(degrees, 360.0f);
    if (r < 0) r += 360.0f;
    return r >= 360.0f ? 0.0f : r;
}

}  // namespace

// An unknown name gives an empty result, which TweenStep's constructor logs before leaving that
// property out.
std::optional<FloatProperty> SceneObjectTween::floatProperty(std::string_view name) {
    auto bound = bindFloatMember<SceneObjectTween>(*this, kFloatMembers, name);
    if (!bound) return bound;
    // A tween that outlives its scene object goes quiet instead of writing freed memory.
    auto alive = aliveToken();
    // Both lambdas hold their own copy of the token, so the check needs nothing from this object.
    // It has to come before the bound call, which goes through the object itself.
    return FloatProperty{[alive, get = std::move(bound->get)] { return *alive ? get() : 0.0f; },
                         [alive, set = std::move(bound->set)](float v) {
                             if (*alive) set(v);
                         }};
}

std::string SceneObjectTween::toString() const {
    return gameObject().name() + " (SceneObjectTween)";
}

// Runs its body once, from awake or from the first transform access, whichever comes first. The
// accessors call it because they may be used before awake.
void SceneObjectTween::_init() {
    if (_ready) return;
    _ready = true;
    _ownRoot = true;
    _ownRect = true;
    _color = eng::Color::white();
    _colorTintType = COLOR_TINT_TYPE::UNASSIGNED;
}

// Looks the object's own transform up on each call instead of caching it. Once setRootTransform
// has been called, the given pointer is returned as it is, so a null set there makes reads give 0
// and writes do nothing.
eng::Transform* SceneObjectTween::root() const {
    return _ownRoot ? &gameObject().transform() : _rootTransform;
}

eng::RectTransform* SceneObjectTween::rect() const {
    return _ownRect ? gameObject().rectTransform() : _rectTransform;
}

eng::Transform* SceneObjectTween::rootTransform() {
    _init();
    return root();
}

void SceneObjectTween::setRootTransform(eng::Transform* transform) {
    // Must come before the flag is cleared: a first _init running later, from awake for instance,
    // would set _ownRoot to true again and discard the transform given here.
    _init();
    _ownRoot = false;
    _rootTransform = transform;
}

eng::RectTransform* SceneObjectTween::rectTransform() {
    _init();
    return rect();
}

void SceneObjectTween::setRectTransform(eng::RectTransform* transform) {
    // Same order as in setRootTransform: _init first, or it would later undo the choice.
    _init();
    _ownRect = false;
    _rectTransform = transform;
}

// A plain object has no anchored position: reads give 0, writes do nothing.
float SceneObjectTween::anchoredX() const {
    const eng::RectTransform* r = rect();
    return r ? r->anchoredPosition().x : 0.0f;
}

void SceneObjectTween::setAnchoredX(float v) {
    if (eng::RectTransform* r = rectTransform())
        r->setAnchoredPosition({v, r->anchoredPosition().y});
}

float SceneObjectTween::anchoredY() const {
    const eng::RectTransform* r = rect();
    return r ? r->anchoredPosition().y : 0.0f;
}

void SceneObjectTween::setAnchoredY(float v) {
    if (eng::RectTransform* r = rectTransform())
        r->setAnchoredPosition({r->anchoredPosition().x, v});
}

float SceneObjectTween::x() const {
    const eng::Transform* t = root();
    return t ? t->localPosition().x : 0.0f;
}

void SceneObjectTween::setX(float v) {
    if (eng::Transform* t = rootTransform()) {
        // The other axes are read at the moment of writing, not remembered from the start of a
        // tween. Steps that drive x and y separately therefore don't undo each other.
        eng::Vec3 p = t->localPosition();
        t->setLocalPosition({v, p.y, p.z});
    }
}

float SceneObjectTween::y() const {
    const eng::Transform* t = root();
    return t ? t->localPosition().y : 0.0f;
}

void SceneObjectTween::setY(float v) {
    if (eng::Transform* t = rootTransform()) {
        eng::Vec3 p = t->localPosition();
        t->setLocalPosition({p.x, v, p.z});
    }
}

float SceneObjectTween::z() const {
    const eng::Transform* t = root();
    return t ? t->localPosition().z : 0.0f;
}

void SceneObjectTween::setZ(float v) {
    if (eng::Transform* t = rootTransform()) {
        eng::Vec3 p = t->localPosition();
        t->setLocalPosition({p.x, p.y, v});
    }
}

float SceneObjectTween::scaleX() const {
    const eng::Transform* t = root();
    return t ? t->localScale().x : 0.0f;
}

void SceneObjectTween::setScaleX(float v) {
    if (eng::Transform* t = rootTransform()) {
        eng::Vec3 s = t->localScale();
        t->setLocalScale({v, s.y, s.z});
    }
}

float SceneObjectTween::scaleY() const {
    const eng::Transform* t = root();
    return t ? t->localScale().y : 0.0f;
}

void SceneObjectTween::setScaleY(float v) {
    if (eng::Transform* t = rootTransform()) {
        eng::Vec3 s = t->localScale();
        t->setLocalScale({s.x, v, s.z});
    }
}

float SceneObjectTween::scaleZ() const {
    const eng::Transform* t = root();
    return t ? t->localScale().z : 0.0f;
}

void SceneObjectTween::setScaleZ(float v) {
    if (eng::Transform* t = rootTransform()) {
        eng::Vec3 s = t->localScale();
        t->setLocalScale({s.x, s.y, v});
    }
}

float SceneObjectTween::scale() const {
    return scaleX();
}

// Levels the axes: after a scale of (0.1, 1, 1), a tween of "scale" starts from 0.1 and its first
// write puts the same value on all three.
void SceneObjectTween::setScale(float v) {
    if (eng::Transform* t = rootTransform()) t->setLocalScale({v, v, v});
}

// The x and y rotations still have rows in the table, so a step naming them is accepted without a
// warning and keeps its full timing; only the writes have no effect.
float SceneObjectTween::rotationX() const {
    return 0.0f;
}
void SceneObjectTween::setRotationX(float) {}
float SceneObjectTween::rotationY() const {
    return 0.0f;
}
void SceneObjectTween::setRotationY(float) {}

// Reading may differ from what was set: setRotationZ(-90) reads back as 270. Code that chains
// rotation steps must aim from the wrapped value, as uprightAfter and jiggleRotation in TweenUtils
// do.
float SceneObjectTween::rotationZ() const {
    const eng::Transform* t = root();
    return t ? wrapTweenDegrees(t->localRotation()) : 0.0f;
}

void SceneObjectTween::setRotationZ(float degrees) {
    if (eng::Transform* t = rootTransform()) t->setLocalRotation(degrees);
}

// The tint is stored before it is applied, because _applyColorTint sends _color. The channel
// setters build on the stored tint too, so a first setAlpha(0.5) sends white at half alpha,
// whatever colour the component had.
void SceneObjectTween::setColor(eng::Color c) {
    _color = c;
    _applyColorTint();
}

void SceneObjectTween::setRed(float v) {
    setColor({v, _color.g, _color.b, _color.a});
}
void SceneObjectTween::setGreen(float v) {
    setColor({_color.r, v, _color.b, _color.a});
}
void SceneObjectTween::setBlue(float v) {
    setColor({_color.r, _color.g, v, _color.a});
}
void SceneObjectTween::setAlpha(float v) {
    setColor({_color.r, _color.g, _color.b, v});
}

void SceneObjectTween::_applyColorTint() {
    // The component is looked up on each write, so a removed one is simply skipped.
    switch (_colorTintType) {
        case COLOR_TINT_TYPE::UNASSIGNED:
            _assignColorTintType();
            // Calls itself once more now that a type is chosen. The test prevents endless
            // recursion should an override leave the type UNASSIGNED.
            if (_colorTintType != COLOR_TINT_TYPE::UNASSIGNED) _applyColorTint();
            break;
        case COLOR_TINT_TYPE::UI_IMAGE:
            if (auto* image = gameObject().getComponent<eng::Image>()) image->setColor(_color);
            break;
        case COLOR_TINT_TYPE::MATERIAL_RENDERER:
            if (auto* r = gameObject().getComponent<eng::SpriteRenderer>()) r->setColor(_color);
            break;
        case COLOR_TINT_TYPE::TEXT_LABEL:
            if (auto* label = gameObject().getComponent<eng::Label>()) label->setColor(_color);
            break;
        case COLOR_TINT_TYPE::NONE:
            break;
    }
}

// Chooses by priority when several components are present: label, then image, then sprite
// renderer. The choice is kept, NONE included, so a component added afterwards does not change
// where the tint goes.
void SceneObjectTween::_assignColorTintType() {
    if (_colorTintType != COLOR_TINT_TYPE::UNASSIGNED) return;
    const eng::GameObject& go = gameObject();
    if (go.getComponent<eng::Label>())
        _colorTintType = COLOR_TINT_TYPE::TEXT_LABEL;
    else if (go.getComponent<eng::Image>())
        _colorTintType = COLOR_TINT_TYPE::UI_IMAGE;
    else if (go.getComponent<eng::SpriteRenderer>())
        _colorTintType = COLOR_TINT_TYPE::MATERIAL_RENDERER;
    else
        _colorTintType = COLOR_TINT_TYPE::NONE;
}

}  // namespace pw::Tween
