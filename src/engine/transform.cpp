/*
 * World values are worked out on demand by climbing the parent_ chain, with no cached result to
 * refresh after a setter. Positions go through the full matrices, while rotation and scale are
 * summed or multiplied per level. A RectTransform overrides the local position with one derived
 * from its anchors and the parent's rect, so moving or resizing a parent shows up in its children
 * at the next read. World setters convert back through the parent before they store local values.
 */
#include "engine/transform.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "engine/affine_trs.h"
#include "engine/game_object.h"

namespace eng {

// The result applies o first, then this map. A move by 10 times a scale by 2 takes x = 1 to 12,
// not 22.
Affine2 Affine2::operator*(const Affine2& o) const {
    Affine2 r;
    r.a = a * o.a + c * o.b;
    r.b = b * o.a + d * o.b;
    r.c = a * o.c + c * o.d;
    r.d = b * o.c + d * o.d;
    r.tx = a * o.tx + c * o.ty + tx;
    r.ty = b * o.tx + d * o.ty + ty;
    r.tz = o.tz + tz;
    return r;
}

Affine2 Affine2::inverse() const {
    float det = a * d - b * c;
    Affine2 r;
    if (det == 0) {
        // A zero scale has no inverse; map everything onto the origin.
        r.a = r.b = r.c = r.d = 0;
        r.tx = r.ty = 0;
        // Depth is only an offset, so it stays invertible when the 2x2 part is not.
        r.tz = -tz;
        return r;
    }
    float inv = 1.0f / det;
    r.a = d * inv;
    r.b = -b * inv;
    r.c = -c * inv;
    r.d = a * inv;
    // Undoes the translation with the inverted 2x2 part, so r.a to r.d must be set by now. For
    // scale 2 and tx 10, r.a is 0.5 and r.tx is -5, which takes 14 back to 2.
    r.tx = -(r.a * tx + r.c * ty);
    r.ty = -(r.b * tx + r.d * ty);
    r.tz = -tz;
    return r;
}

// fmod keeps the sign, so -90 becomes 270 through the first correction. A tiny negative angle can
// round to exactly 360 when 360 is added; the second correction turns that into 0.
static float wrapDegrees(float deg) {
    float r = std::fmod(deg, 360.0f);
    if (r < 0) r += 360.0f;
    if (r >= 360.0f) r -= 360.0f;
    return r;
}

Affine2 Transform::localMatrix() const {
    // The virtual call matters: a RectTransform answers with its anchored position, not the
    // localPosition_ field.
    Vec3 p = localPosition();
    Affine2 m = rotateScaleTranslate(localRotation_, localScale_.x, localScale_.y, p.x, p.y);
    m.tz = p.z;
    return m;
}

// Each parent multiplies from the left, so a point passes through this transform first and the
// root last.
Affine2 Transform::localToWorld() const {
    Affine2 m = localMatrix();
    for (const Transform* t = parent_; t; t = t->parent_)
        m = t->localMatrix() * m;
    return m;
}

Vec3 Transform::position() const {
    Vec3 p = localPosition();
    return parent_ ? parent_->transformPoint(p) : p;
}

// Under a parent whose matrix has no inverse, x and y of the new local position become 0.
void Transform::setPosition(Vec3 world) {
    setLocalPosition(parent_ ? parent_->inverseTransformPoint(world) : world);
}

// Adds the raw local angles and wraps once at the end: 350 under 20 reports 10. Scale is not
// considered, so mirroring by a negative scale does not show.
float Transform::rotation() const {
    float r = localRotation_;
    for (const Transform* t = parent_; t; t = t->parent_)
        r += t->localRotation_;
    return wrapDegrees(r);
}

// World 30 under a parent at 300 gives -270, stored as 90.
void Transform::setRotation(float worldDegrees) {
    float parentRot = parent_ ? parent_->rotation() : 0.0f;
    localRotation_ = wrapDegrees(worldDegrees - parentRot);
}

// Multiplies axis by axis and ignores rotation between the levels, so it is an approximation when
// a rotated child sits under an unevenly scaled parent.
Vec3 Transform::lossyScale() const {
    Vec3 s = localScale_;
    for (const Transform* t = parent_; t; t = t->parent_)
        s = Vec3::scale(s, t->localScale_);
    return s;
}

// Only unlinks; telling the owner is left to setParent.
void Transform::detachFromParent() {
    if (!parent_) return;
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    parent_ = nullptr;
}

// The transform joins as the last child, even when the parent is the one it already had. With
// worldPositionStays false the local fields stay untouched, so a RectTransform keeps its offset
// from the new parent's anchors.
void Transform::setParent(Transform* parent, bool worldPositionStays) {
    if (parent == this || (parent && parent->isChildOf(this))) return;  // no cycles
    // World values have to be read while the old parent is still linked, since they are computed
    // through it.
    Vec3 worldPos = position();
    float worldRot = rotation();
    Vec3 worldScale = lossyScale();
    detachFromParent();
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    if (worldPositionStays) {
        setRotation(worldRot);
        Vec3 ps = parent_ ? parent_->lossyScale() : Vec3::one();
        // A zero parent scale cannot be divided out, so that axis takes the world scale as its
        // local one. Otherwise world scale 2 under a parent of 4 gives 0.5.
        auto div = [](float a, float b) { return b == 0 ? a : a / b; };
        localScale_ = {div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)};
        setPosition(worldPos);
    }
    owner_->onParentChanged();
}

int Transform::siblingIndex() const {
    if (!parent_) return owner_->rootIndex();
    auto& sib = parent_->children_;
    return static_cast<int>(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

// The index counts places after this transform has been taken out: moving A to 1 in A, B, C gives
// B, A, C. Out-of-range values are clamped to the ends.
void Transform::setSiblingIndex(int index) {
    if (!parent_) {
        owner_->setRootIndex(index);
        return;
    }
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    index = std::clamp(index, 0, static_cast<int>(sib.size()));
    sib.insert(sib.begin() + index, this);
}

void Transform::setAsLastSibling() {
    // Larger than a real child count, so the clamp puts it at the end.
    setSiblingIndex(1 << 30);
}
void Transform::setAsFirstSibling() {
    setSiblingIndex(0);
}

// Empty parts are skipped, so "/a//b" equals "a/b". The first child with a matching name is
// followed without backtracking: a later sibling of the same name is not tried.
Transform* Transform::find(std::string_view path) const {
    const Transform* cur = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (part.empty()) continue;
        const Transform* next = nullptr;
        for (Transform* c : cur->children_)
            if (c->gameObject().name() == part) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        cur = next;
    }
    return const_cast<Transform*>(cur);
}

// True at any depth below other, but false for the transform itself and for null.
bool Transform::isChildOf(const Transform* other) const {
    for (const Transform* t = parent_; t; t = t->parent_)
        if (t == other) return true;
    return false;
}

// The leading flag keeps a plain transform from matching a rect. A plain one writes 8 words and a
// rect 22; a new field must be added here and still fit kPlacementWords.
std::size_t Transform::placementBits(std::uint32_t (&bits)[kPlacementWords]) const {
    std::size_t n = 0;
    auto put = [&bits, &n](float f) { bits[n++] = std::bit_cast<std::uint32_t>(f); };
    auto put2 = [&put](Vec2 v) {
        put(v.x);
        put(v.y);
    };
    const RectTransform* r = asRect();
    bits[n++] = r ? 1 : 0;
    put(localPosition_.x);
    put(localPosition_.y);
    put(localPosition_.z);
    put(localRotation_);
    put(localScale_.x);
    put(localScale_.y);
    put(localScale_.z);
    if (r) {
        put2(r->anchorMin_);
        put2(r->anchorMax_);
        put2(r->pivot_);
        put2(r->sizeDelta_);
        put2(r->anchoredPosition_);
        put(r->z_);
        put2(r->rootSize_);
        bits[n++] = r->hasRootSize_ ? 1 : 0;
    }
    return n;
}

// --- RectTransform ---------------------------------------------------------

Rect RectTransform::parentRect() const {
    const RectTransform* p = parent_ ? parent_->asRect() : nullptr;
    return p ? p->rect() : Rect{};
}

// Recurses through the parents' rects until a fixed root size or a parent without a rect. With a
// parent 800 wide, anchors 0 to 1 and sizeDelta -20, the width is 780.
Vec2 RectTransform::size() const {
    if (hasRootSize_) return rootSize_;
    Rect pr = parentRect();
    return {pr.width * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x,
            pr.height * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y};
}

// Solves size() for sizeDelta. While a fixed root size is set, size() keeps returning that
// instead.
void RectTransform::setSize(Vec2 s) {
    Rect pr = parentRect();
    sizeDelta_ = {s.x - pr.width * (anchorMax_.x - anchorMin_.x),
                  s.y - pr.height * (anchorMax_.y - anchorMin_.y)};
}

Rect RectTransform::rect() const {
    Vec2 s = size();
    return {-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
}

// With a parent rect from -400 to 400, anchors 0 and 1 and pivot 0.5, x is 0. A fixed-size root
// has no anchor point, so its anchoredPosition is its local position.
Vec2 RectTransform::anchorReference() const {
    if (hasRootSize_) return {};
    Rect pr = parentRect();
    Vec2 amin{pr.x + anchorMin_.x * pr.width, pr.y + anchorMin_.y * pr.height};
    Vec2 amax{pr.x + anchorMax_.x * pr.width, pr.y + anchorMax_.y * pr.height};
    return Vec2::lerpUnclamped(amin, amax, 0) +
           Vec2{(amax.x - amin.x) * pivot_.x, (amax.y - amin.y) * pivot_.y};
}

Vec3 RectTransform::localPosition() const {
    Vec2 p = anchorReference() + anchoredPosition_;
    return {p.x, p.y, z_};
}

// Stores the offset from the present anchor point, so changing anchors, pivot or the parent's rect
// later moves the transform.
void RectTransform::setLocalPosition(Vec3 p) {
    anchoredPosition_ = p.xy() - anchorReference();
    z_ = p.z;
}

std::array<Vec3, 4> RectTransform::worldCorners() const {
    Rect r = rect();
    Affine2 m = localToWorld();
    return {m.apply({r.x, r.y, 0}), m.apply({r.x, r.yMax(), 0}), m.apply({r.xMax(), r.yMax(), 0}),
            m.apply({r.xMax(), r.y, 0})};
}

// Starts from one corner and grows over all four, because rotation or negative scale can make any
// of them the extreme.
Rect RectTransform::worldRect() const {
    auto c = worldCorners();
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (auto& v : c) {
        x0 = std::min(x0, v.x);
        x1 = std::max(x1, v.x);
        y0 = std::min(y0, v.y);
        y1 = std::max(y1, v.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace eng
