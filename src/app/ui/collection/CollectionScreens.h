// Registers the collection's screen classes (the collection, the item
// detail and the tier comparison screens) and the cell, so their templates
// can name them.
#pragma once

namespace app {

void registerCollectionScreens();

}  // namespace app
