// Sealing of save text with the save key: XChaCha20-Poly1305 with a fresh
// random nonce per write, the key hashed from the configured key text.
// Opening checks the tag, so a wrong key and a damaged file are both caught
// instead of yielding garbage.
//
// Sealed bytes, then Base64: "PWS1" | nonce (24) | ciphertext and tag.
// The key text is an application secret, not a player's password, so a
// fast hash is enough to turn it into a key.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace pw {

enum class OpenFailure {
    None,
    NotBase64,
    // Base64 of bytes in the older 8-byte-block layout, which this build does not read.
    LegacyFormat,
    // Not our layout at all (too short, unknown header).
    UnknownFormat,
    // The tag does not match: another key, or the file was changed.
    WrongKeyOrDamaged,
    // The crypto library could not start.
    Unavailable,
};

// nullopt only when the crypto library could not start.
std::optional<std::string> sealText(std::string_view text, std::string_view key);
std::optional<std::string> openText(std::string_view base64, std::string_view key,
                                    OpenFailure& failure);

std::string_view describe(OpenFailure failure);

}  // namespace pw
