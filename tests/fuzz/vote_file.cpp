// The vote event's file as the game downloads it at start-up, then the
// lookups the hub and the results screen make of it.
#include <string>

#include "app/ui/VedudezarUzuzuzi.h"
#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    app::VedudezarUzuzuzi vote;
    vote.parseRudevezozFile(std::string(fuzz::Text(data, size)));
    if (!vote.JsonLoaded()) return 0;
    (void)vote.getEntryWithId(vote.QuestionId());
    for (const app::RudevezozEntry& entry : vote.entries())
        (void)entry;
    return 0;
}
