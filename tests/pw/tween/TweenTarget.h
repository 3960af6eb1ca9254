// A plain tween target for the tests: two float properties and read counts.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "pw/tween/Tweenable.h"

namespace tweentest {

struct Dot : pw::Tween::Tweenable {
    explicit Dot(std::string name_ = "dot") : name(std::move(name_)) {}

    // The returned closures point into this object, so a Dot must neither move nor die while a
    // tween still uses it. An unknown name yields nullopt.
    std::optional<pw::Tween::FloatProperty> floatProperty(std::string_view prop) override {
        float* field = prop == "x" ? &x : prop == "y" ? &y : nullptr;
        if (!field) return std::nullopt;
        return pw::Tween::FloatProperty{[this, field] {
                                            ++reads;
                                            return *field;
                                        },
                                        [this, field](float v) {
                                            ++writes;
                                            *field = v;
                                        }};
    }
    std::string toString() const override { return name; }

    std::string name;
    float x = 0, y = 0;
    // Counts only accesses made through the closures; a test that reads or sets x directly leaves
    // both unchanged.
    int reads = 0, writes = 0;
};

}  // namespace tweentest
