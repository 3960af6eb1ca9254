/*
 * Tracks pending loads: addRequest() starts each one through the supplied starter, and repeated
 * update() calls hand finished ones to their handlers until none is left.
 */
#include "pw/assets/AsyncLoadResult.h"

#include <limits>

#include "pw/util/ListExtension.h"

namespace pw {

void AsyncLoadResult::addRequest(const std::string& path,
                                 std::function<void(ResourceRequest&)> handler) {
    ListExtension::Push(_requests, RequestProcess{_starter(path), std::move(handler)});
    ++_initCount;
}

float AsyncLoadResult::percentComplete() const {
    if (_initCount == 0) return std::numeric_limits<float>::quiet_NaN();
    // With four requests added and one still pending, (4 - 1) / 4 gives 0.75.
    return static_cast<float>(_initCount - static_cast<int>(_requests.size())) /
           static_cast<float>(_initCount);
}

void AsyncLoadResult::update() {
    if (_isComplete) return;
    for (size_t i = _requests.size(); i-- > 0;) {
        if (i >= _requests.size()) continue;  // a handler took requests away
        if (!_requests[i].request || !_requests[i].request->isDone()) continue;
        // Removed before its handler runs, so the handler may add requests; those keep the batch
        // from completing in this pass.
        RequestProcess done = ListExtension::Splice(_requests, i);
        if (done.completeDelegate) done.completeDelegate(*done.request);
    }
    if (!_requests.empty()) return;
    _isComplete = true;
    if (_complete) _complete();
}

}  // namespace pw
