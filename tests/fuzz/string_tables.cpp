// The string tables (Data/localization/<language>.xml), then a lookup and a
// formatted lookup of every kind of id.
#include <string>

#include "app/common/I18n.h"
#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = fuzz::Text(data, size);
    if (!app::I18n::AddTable(text, "fuzz")) return 0;
    (void)app::I18n::GetString("KEY_0");
    (void)app::I18n::GetStringFormat("KEY_1", {std::string("a"), 3});
    return 0;
}
