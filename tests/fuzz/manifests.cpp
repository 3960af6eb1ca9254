// The static data manifests the database loads at start-up: the first byte
// picks the manifest, the rest is its JSON file.
#include "app/data/Manifests.h"
#include "fuzz_input.h"

namespace {

// Loads the text into a new manifest object, then looks up each id the load left in its
// dictionary, so the keyed lookup runs on ids taken from the input.
template <class M>
void manifestLoad(std::string_view text) {
    M manifest;
    manifest.LoadFromJson(text, "fuzz");
    for (const auto& [id, record] : manifest.Dictionary())
        (void)manifest.Find(id);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Guards the read of data[0] and keeps size - 1 from wrapping round to a huge length on empty
    // input.
    if (size < 1) return 0;
    const std::string_view text = fuzz::Text(data + 1, size - 1);
    // A first byte of 13 gives 13 % 8 = 5, the city manifest; remainder 7 falls to the default.
    switch (data[0] % 8) {
        case 0:
            manifestLoad<app::RecipeManifest>(text);
            break;
        case 1:
            manifestLoad<app::TruckManifest>(text);
            break;
        case 2:
            manifestLoad<app::OutfitManifest>(text);
            break;
        case 3:
            manifestLoad<app::FoodmojiManifest>(text);
            break;
        case 4:
            manifestLoad<app::WorldManifest>(text);
            break;
        case 5:
            manifestLoad<app::SinglePlayerCityManifest>(text);
            break;
        case 6:
            manifestLoad<app::QuestManifest>(text);
            break;
        default:
            manifestLoad<app::BotManifest>(text);
            break;
    }
    return 0;
}
