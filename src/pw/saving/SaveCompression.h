// Text transforms of the save layer: Base64 and gzip (RFC 1952) wrapped in
// Base64. Decoding reports failure instead of throwing: save files come
// from disk and may be damaged.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace pw {

// Standard alphabet with padding.
std::string base64Encode(std::string_view bytes);
// nullopt for text that is not Base64; line breaks and spaces are skipped.
std::optional<std::string> base64Decode(std::string_view text);

// gzip of the text's bytes, as Base64.
std::string compressText(std::string_view text);
// nullopt when the text is not Base64, not gzip, truncated, or would
// inflate past a size no save file reaches.
std::optional<std::string> decompressText(std::string_view base64);

}  // namespace pw
