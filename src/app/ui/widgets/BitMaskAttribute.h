// Marks an integer field of a template record as a bit mask over the members
// of an enumeration: bit n set means the member of value n is chosen. It is
// for whoever edits the templates (and for readers of the record); nothing
// reads it at run time and it takes no room in the record.
//
//   struct SpawnRules {
//       int allowedTiles = 0;
//       static constexpr BitMaskAttribute<TileKind> allowedTilesMask{};
//   };
#pragma once

#include <type_traits>

namespace app {

template <class PropType>
struct BitMaskAttribute {
    static_assert(std::is_enum_v<PropType>, "a bit mask ranges over an enumeration");
    using propType = PropType;
};

}  // namespace app
