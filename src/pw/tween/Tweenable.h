// What the tweener and the curve tracker need of a target: its float
// properties by exact name, and a text form for log lines. Targets are
// compared by address, so one object is one target however it is reached.
#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace pw::Tween {

// A read and a write of one float property, bound to its object.
struct FloatProperty {
    std::function<float()> get;
    std::function<void(float)> set;
};

class Tweenable {
public:
    virtual ~Tweenable() = default;
    // The float property with exactly this name; none when the type has none.
    virtual std::optional<FloatProperty> floatProperty(std::string_view name) = 0;
    // How the object reads in log lines.
    virtual std::string toString() const = 0;
};

// A named getter/setter pair of a class, for tables of tweenable members.
template <class T>
struct FloatMember {
    std::string_view name;
    float (T::*get)() const;
    void (T::*set)(float);
};

// Binds the member of that name in the table to the object.
template <class T>
std::optional<FloatProperty> bindFloatMember(T& object, std::span<const FloatMember<T>> table,
                                             std::string_view name) {
    for (const FloatMember<T>& m : table) {
        if (m.name != name) continue;
        T* self = &object;
        return FloatProperty{[self, get = m.get] { return (self->*get)(); },
                             [self, set = m.set](float v) { (self->*set)(v); }};
    }
    return std::nullopt;
}

}  // namespace pw::Tween
