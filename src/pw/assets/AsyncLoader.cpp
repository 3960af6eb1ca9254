/*
 * Fires the completion callback once, with doDelete set beforehand as the latch.
 */
#include "pw/assets/AsyncLoader.h"

namespace pw {

void AsyncLoader::update() {
    if (doDelete || !isDone()) return;
    doDelete = true;
    if (_completeAction) _completeAction();
}

}  // namespace pw
