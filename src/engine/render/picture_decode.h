// A PNG or JPEG picture decoded from the bytes of a reply into RGBA pixels
// (SDL2_image, from memory). Anything else, bytes too many, or a picture
// bigger than RuntimePictures::kMaxSide is refused with the reason, so a
// reply that is not a picture never reaches the screen.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "engine/render/runtime_pictures.h"

namespace eng {

constexpr std::size_t kMaxPictureBytes = 2u << 20;

// True when the bytes start as a PNG or a JPEG file does.
bool looksLikePicture(std::string_view bytes);
std::optional<PictureData> decodePicture(std::string_view bytes, std::string* why = nullptr);

}  // namespace eng
