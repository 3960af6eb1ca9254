// The save records as read from their files (and from the server's copies):
// the first byte picks the kind, the rest is the file's text. A record that
// reads must write out again as a record that reads.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "app/data/save/GameData.h"
#include "app/data/save/InventoryData.h"
#include "app/data/save/PlayerData.h"
#include "app/data/save/SinglePlayerData.h"
#include "engine/json/record.h"
#include "fuzz_input.h"

namespace {

template <class T>
void saveRecordRoundTrip(std::string_view text) {
    T record;
    if (!eng::fromJsonOverwrite(text, record)) return;
    T again;
    if (!eng::fromJsonOverwrite(eng::toJson(record), again)) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    const std::string_view text = fuzz::Text(data + 1, size - 1);
    switch (data[0] % 4) {
        case 0:
            saveRecordRoundTrip<app::GameData>(text);
            break;
        case 1:
            saveRecordRoundTrip<app::Save::PlayerData>(text);
            break;
        case 2:
            saveRecordRoundTrip<app::InventoryData>(text);
            break;
        default:
            saveRecordRoundTrip<app::SinglePlayerData>(text);
            break;
    }
    return 0;
}
