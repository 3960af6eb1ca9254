// The game's own deep links ("quilogrubble://..."), as marketing links carry
// them in the attribution records. Matching is exact and case-sensitive: a
// link that differs only in letter case is no link of ours.
#pragma once

#include <optional>
#include <string_view>

#include "app/ui/ScreenIAP.h"

namespace app {

struct DeepLink {
    enum class Target { Shop, SpecialOffer };
    std::string_view link;
    Target target = Target::Shop;
    ScreenIAP::TAB_TYPE tab = ScreenIAP::TAB_TYPE::Diamond;  // Shop only
};

class DeepLinks {
public:
    static std::optional<DeepLink> find(std::string_view link);
};

}  // namespace app
