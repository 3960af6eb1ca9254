// A small tile-like skeleton shared by the skeleton tests.
#pragma once

#include <memory>
#include <string>

#include "engine/skeleton/skeleton_data.h"

namespace skeleton_test {

// The data is uneven: the hat slot asks for "crown", which gold and silver supply but default does
// not, and several attachments give no path or size. The events of tile_pop are listed out of time
// order, 0.5 before 0.2, and its burst_effect adds a float to a definition that has only an int
// and a string.
inline constexpr const char* kTileJson = R"({
  "bones": [
    {"name": "root"},
    {"name": "body", "parent": "root", "y": 12, "scaleX": 2}
  ],
  "slots": [
    {"name": "tile", "bone": "body", "attachment": "meat"},
    {"name": "flag_1", "bone": "root", "attachment": "flag", "color": "ff000080"},
    {"name": "hat", "bone": "body", "attachment": "crown"}
  ],
  "skins": [
    {"name": "default", "attachments": {
      "tile": {"meat": {"width": 64, "height": 64}, "veg": {"type": "mesh", "path": "tiles/veg"}},
      "flag_1": {"flag": {}}
    }},
    {"name": "gold", "attachments": {
      "tile": {"meat": {"path": "gold/meat"}, "veg": {"path": "gold/veg"}},
      "hat": {"crown": {}}
    }},
    {"name": "silver", "attachments": {
      "tile": {"meat": {"path": "silver/meat"}, "veg": {"path": "silver/veg"}},
      "hat": {"crown": {"path": "silver/crown"}}
    }}
  ],
  "events": [
    {"name": "burst_effect", "int": 7, "string": "pop"},
    {"name": "chomp"}
  ],
  "animations": [
    {"name": "tile_pop", "duration": 0.5,
     "events": [{"name": "chomp", "time": 0.5}, {"name": "burst_effect", "time": 0.2, "float": 1.5}]},
    {"name": "tile_idle", "duration": 1.0, "events": [{"name": "chomp", "time": 0}]},
    {"name": "tile_tap", "duration": 0.25}
  ]
})";

// Runs the parser on each call and hands on only the data part of the result, so callers see
// nothing else that the result carries.
inline std::shared_ptr<const eng::SkeletonData> tileData() {
    auto result = eng::SkeletonData::fromJson(kTileJson, "tile");
    return result.data;
}

}  // namespace skeleton_test
