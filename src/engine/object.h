// Base of everything that lives in the world and can be destroyed, and a
// weak reference that notices destruction (a destroyed object compares
// like null, as game code expects of scene objects).
#pragma once

#include <memory>
#include <string>

namespace eng {

class Object {
public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() { *alive_ = false; }

    // False from the moment destruction is carried out.
    bool alive() const { return *alive_; }
    std::shared_ptr<const bool> aliveToken() const { return alive_; }

protected:
    void markDead() { *alive_ = false; }

private:
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : ptr_(p), token_(p ? p->aliveToken() : nullptr) {}

    T* get() const { return (ptr_ && token_ && *token_) ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }
    void reset() {
        ptr_ = nullptr;
        token_.reset();
    }

private:
    T* ptr_ = nullptr;
    std::shared_ptr<const bool> token_;
};

}  // namespace eng
