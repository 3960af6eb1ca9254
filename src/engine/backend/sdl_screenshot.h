// Saves what the renderer has drawn so far (call before presenting).
#pragma once

#include <string>

struct SDL_Renderer;

namespace eng {

// The whole window at its pixel size, as PNG. Logs and returns false on failure.
bool saveScreenshot(SDL_Renderer* renderer, const std::string& path);

}  // namespace eng
