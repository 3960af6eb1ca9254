// The component types of the start-up screens and the prompts they open,
// for their templates. Call once before the first screen opens (the "init"
// scene does); again is harmless.
#pragma once

namespace app {

void registerStartupScreens();

}  // namespace app
