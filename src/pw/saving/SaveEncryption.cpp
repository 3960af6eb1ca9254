/*
 * Turns save text into a Base64 envelope that can be authenticated, and back. Sealing hashes the
 * key text into a cipher key, writes header, random nonce, ciphertext and tag into one buffer,
 * then encodes it. Opening undoes these steps in reverse and reports the first one that fails
 * through an OpenFailure. Both directions must derive the key in the same way and pass the same
 * header as associated data, or the tag will not match.
 */
#include "pw/saving/SaveEncryption.h"

#include <sodium.h>

#include <array>

#include "pw/saving/SaveCompression.h"

namespace pw {
namespace {

// Doubles as the cipher's associated data, so changing it makes existing sealed files unreadable.
constexpr std::string_view kMagic = "PWS1";
constexpr size_t kNonce = crypto_aead_xchacha20poly1305_ietf_NPUBBYTES;
constexpr size_t kTag = crypto_aead_xchacha20poly1305_ietf_ABYTES;
// Keeps keys for this use apart from any other hash of the same text.
constexpr std::string_view kContext = "pw.saving.xml.key.v1";

using Key = std::array<unsigned char, crypto_aead_xchacha20poly1305_ietf_KEYBYTES>;

bool sodiumReady() {
    // sodium_init returns 1 when the library was already started, hence the test for >= 0. The
    // static keeps the first result, so a failed start is not retried.
    static const bool ready = sodium_init() >= 0;
    return ready;
}

const unsigned char* u8(std::string_view s) {
    return reinterpret_cast<const unsigned char*>(s.data());
}

Key deriveKey(std::string_view text) {
    Key key{};
    crypto_generichash_state state;
    crypto_generichash_init(&state, nullptr, 0, key.size());
    crypto_generichash_update(&state, u8(kContext), kContext.size());
    // The context goes in before the key text; changing its bytes or this order gives another key
    // for the same text.
    crypto_generichash_update(&state, u8(text), text.size());
    crypto_generichash_final(&state, key.data(), key.size());
    return key;
}

}  // namespace

std::optional<std::string> sealText(std::string_view text, std::string_view keyText) {
    if (!sodiumReady()) return std::nullopt;
    Key key = deriveKey(keyText);
    // Header, nonce and tag add 4 + 24 + 16 = 44 bytes to the text before Base64.
    std::string out(kMagic.size() + kNonce + text.size() + kTag, '\0');
    auto* bytes = reinterpret_cast<unsigned char*>(out.data());
    kMagic.copy(out.data(), kMagic.size());
    unsigned char* nonce = bytes + kMagic.size();
    randombytes_buf(nonce, kNonce);
    unsigned long long written = 0;
    crypto_aead_xchacha20poly1305_ietf_encrypt(nonce + kNonce, &written, u8(text), text.size(),
                                               u8(kMagic), kMagic.size(), nullptr, nonce,
                                               key.data());
    sodium_memzero(key.data(), key.size());
    out.resize(kMagic.size() + kNonce + written);
    return base64Encode(out);
}

std::optional<std::string> openText(std::string_view base64, std::string_view keyText,
                                    OpenFailure& failure) {
    failure = OpenFailure::None;
    if (!sodiumReady()) {
        failure = OpenFailure::Unavailable;
        return std::nullopt;
    }
    std::optional<std::string> sealed = base64Decode(base64);
    if (!sealed) {
        failure = OpenFailure::NotBase64;
        return std::nullopt;
    }
    std::string_view all(*sealed);
    // The length test comes first because the code below slices at fixed offsets. Exactly 44 bytes
    // passes and is a sealed empty text.
    if (all.size() < kMagic.size() + kNonce + kTag || all.substr(0, kMagic.size()) != kMagic) {
        // An 8-byte salt followed by whole 8-byte blocks is the older layout.
        const bool legacy = all.size() >= 16 && all.size() % 8 == 0;
        // Judged by length alone: 48 bytes without the header count as legacy, 50 as unknown.
        failure = legacy ? OpenFailure::LegacyFormat : OpenFailure::UnknownFormat;
        return std::nullopt;
    }
    const auto* nonce = u8(all) + kMagic.size();
    std::string_view cipher = all.substr(kMagic.size() + kNonce);
    // The cipher part holds at least the tag here, so this subtraction cannot wrap below zero.
    std::string plain(cipher.size() - kTag, '\0');
    unsigned long long length = 0;
    Key key = deriveKey(keyText);
    const int rc = crypto_aead_xchacha20poly1305_ietf_decrypt(
        reinterpret_cast<unsigned char*>(plain.data()), &length, nullptr, u8(cipher), cipher.size(),
        u8(kMagic), kMagic.size(), nonce, key.data());
    // Wiped before the result is looked at, so that both outcomes clear the key.
    sodium_memzero(key.data(), key.size());
    if (rc != 0) {
        failure = OpenFailure::WrongKeyOrDamaged;
        return std::nullopt;
    }
    plain.resize(length);
    return plain;
}

std::string_view describe(OpenFailure failure) {
    switch (failure) {
        case OpenFailure::None:
            return "no failure";
        case OpenFailure::NotBase64:
            return "the text is not Base64";
        case OpenFailure::LegacyFormat:
            return "the file uses the old encryption, which is not read";
        case OpenFailure::UnknownFormat:
            return "the file is not an encrypted save";
        case OpenFailure::WrongKeyOrDamaged:
            return "wrong key or damaged file";
        case OpenFailure::Unavailable:
            return "the crypto library could not start";
    }
    // Reached just for a value outside the enumeration.
    return "unknown failure";
}

}  // namespace pw
