// A batch of asynchronous loads of built-in resources with one completion
// callback. The asset manager's sweep advances it: each finished request
// runs its handler, and once none is pending the batch is complete and its
// callback runs, once. A batch with no requests completes in the first
// sweep after it was started.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/template.h"
#include "engine/async_op.h"

namespace pw {

// One resource being loaded; done in a later frame. `asset` is the template
// at the path, or null when the resource there is not a template (or there
// is none).
class ResourceRequest : public eng::AsyncOperation {
public:
    explicit ResourceRequest(std::string path) : path_(std::move(path)) {}
    const std::string& path() const { return path_; }
    std::shared_ptr<const eng::Template> asset;

private:
    std::string path_;
};

struct RequestProcess {
    std::shared_ptr<ResourceRequest> request;
    std::function<void(ResourceRequest&)> completeDelegate;
};

class AsyncLoadResult {
public:
    // Starts the engine's load of one path; the asset manager supplies it.
    using Starter = std::function<std::shared_ptr<ResourceRequest>(const std::string& path)>;

    AsyncLoadResult(std::function<void()> complete, Starter starter)
        : _complete(std::move(complete)), _starter(std::move(starter)) {}

    void addRequest(const std::string& path, std::function<void(ResourceRequest&)> handler);

    // Share of the requests ever added that have finished: 0 / 0 (not a
    // number) before the first request.
    float percentComplete() const;
    bool isComplete() const { return _isComplete; }
    std::size_t pendingCount() const { return _requests.size(); }

    // Handlers of finished requests, newest first; then completion when none is pending.
    void update();

private:
    std::vector<RequestProcess> _requests;
    std::function<void()> _complete;
    Starter _starter;
    bool _isComplete = false;
    int _initCount = 0;
};

}  // namespace pw
