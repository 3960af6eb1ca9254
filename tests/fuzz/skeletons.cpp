// Skeletons (<name>.skel.json): bones, slots, skins and animations.
#include "engine/skeleton/skeleton_data.h"
#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    (void)eng::SkeletonData::fromJson(fuzz::Text(data, size), "fuzz");
    return 0;
}
