// Registers the engine's own component types with the template registry, so
// that templates in asset packages can name them ("Image", "Label", ...).
// Idempotent; the application and tests that instantiate templates call it.
#pragma once

namespace eng {

void registerEngineComponents();

}  // namespace eng
