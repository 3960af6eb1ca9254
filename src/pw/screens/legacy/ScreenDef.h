// One screen opened by the legacy screen list: the asset name it was opened
// with and its instance, re-parented under the list's interface root.
#pragma once

#include <functional>
#include <string>

#include "engine/object.h"

namespace eng {
class GameObject;
class Transform;
}  // namespace eng

namespace pw::Utils {

class ScreenDef {
public:
    // Gives an active instance of the named asset, or null when there is none.
    using AssetSource = std::function<eng::GameObject*(const std::string& name)>;

    // Takes an instance from `source` and puts it under `parent`, keeping its
    // local placement. Without an instance the definition is empty (valid() false).
    ScreenDef(const std::string& asset, eng::Transform* parent, const AssetSource& source);

    const std::string& id() const { return _id; }
    // Null once the instance is gone.
    eng::GameObject* gameObject() const { return _gameObject.get(); }
    bool valid() const { return gameObject() != nullptr; }
    // Destroys the instance (at the end of the frame).
    void close();

private:
    std::string _id;
    eng::Ref<eng::GameObject> _gameObject;
};

}  // namespace pw::Utils
