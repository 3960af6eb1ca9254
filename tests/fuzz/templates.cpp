// Asset templates (<name>.prefab.json) as a package reads them.
#include "engine/assets/template.h"
#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    (void)eng::Template::parse("fuzz", fuzz::Text(data, size));
    return 0;
}
