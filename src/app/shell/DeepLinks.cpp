/*
 * Compares a link with a small fixed table and hands back a copy of the equal row, or nothing.
 */
#include "app/shell/DeepLinks.h"

#include <array>

namespace app {

namespace {

using Tab = ScreenIAP::TAB_TYPE;
using Target = DeepLink::Target;

// The last row's tab only fills the field, which has a meaning for Shop targets.
constexpr std::array<DeepLink, 5> kLinks{{
    {"quilogrubble://sauce", Target::Shop, Tab::Sauce},
    {"quilogrubble://diamonds", Target::Shop, Tab::Diamond},
    {"quilogrubble://foodmojis", Target::Shop, Tab::Item},
    {"quilogrubble://special", Target::Shop, Tab::Special},
    {"quilogrubble://special_offer", Target::SpecialOffer, Tab::Diamond},
}};

}  // namespace

std::optional<DeepLink> DeepLinks::find(std::string_view link) {
    for (const DeepLink& known : kLinks)
        if (known.link == link) return known;
    return std::nullopt;
}

}  // namespace app
