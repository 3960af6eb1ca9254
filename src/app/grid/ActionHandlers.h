// The handler lists of one component action (prime, start, finish). Every
// action of every board step carries three of these, so they keep their
// first few handlers inside the action instead of on the heap.
//
// They behave as eng::Event<> does: raise() runs the handlers as they stood
// when it began; one added during a raise runs from the next raise; clear()
// during a raise lets that raise finish its list. Handlers never move while
// any raise of the list is under way.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

namespace app {

// A move-only void() callable; small captures (a std::function, two smart
// pointers and a pointer) live inside it.
class ActionHandler {
public:
    ActionHandler() = default;
    template <class F, class D = std::decay_t<F>,
              class = std::enable_if_t<!std::is_same_v<D, ActionHandler>>>
    ActionHandler(F&& f) {  // NOLINT: converts like std::function
        if constexpr (kFits<D>) {
            ::new (static_cast<void*>(buffer_)) D(std::forward<F>(f));
            ops_ = &inlineOps<D>;
        } else {
            ::new (static_cast<void*>(buffer_)) D*(new D(std::forward<F>(f)));
            ops_ = &heapOps<D>;
        }
    }
    ActionHandler(ActionHandler&& other) noexcept { take(other); }
    ActionHandler& operator=(ActionHandler&& other) noexcept {
        if (this != &other) {
            reset();
            take(other);
        }
        return *this;
    }
    ActionHandler(const ActionHandler&) = delete;
    ActionHandler& operator=(const ActionHandler&) = delete;
    ~ActionHandler() { reset(); }

    void operator()() { ops_->call(buffer_); }
    explicit operator bool() const { return ops_ != nullptr; }
    void reset() {
        if (ops_) ops_->destroy(buffer_);
        ops_ = nullptr;
    }

private:
    static constexpr std::size_t kSize = 48;
    template <class D>
    static constexpr bool kFits =
        sizeof(D) <= kSize &&
        alignof(D) <= alignof(void*) && std::is_nothrow_move_constructible_v<D>;

    struct Ops {
        void (*call)(void*);
        void (*move)(void* to, void* from) noexcept;  // and destroys from
        void (*destroy)(void*) noexcept;
    };
    template <class D>
    static constexpr Ops inlineOps{[](void* p) { (*static_cast<D*>(p))(); },
                                   [](void* to, void* from) noexcept {
                                       ::new (to) D(std::move(*static_cast<D*>(from)));
                                       static_cast<D*>(from)->~D();
                                   },
                                   [](void* p) noexcept { static_cast<D*>(p)->~D(); }};
    template <class D>
    static constexpr Ops heapOps{
        [](void* p) { (**static_cast<D**>(p))(); },
        [](void* to, void* from) noexcept { ::new (to) D*(*static_cast<D**>(from)); },
        [](void* p) noexcept { delete *static_cast<D**>(p); }};

    void take(ActionHandler& other) noexcept {
        ops_ = other.ops_;
        if (ops_) ops_->move(buffer_, other.buffer_);
        other.ops_ = nullptr;
    }

    alignas(void*) unsigned char buffer_[kSize];
    const Ops* ops_ = nullptr;
};

// Up to Inline handlers without an allocation; the rest one heap cell each,
// so that none moves while a raise runs it.
template <std::size_t Inline>
class ActionHandlerList {
public:
    ActionHandlerList() = default;
    ActionHandlerList(const ActionHandlerList&) = delete;
    ActionHandlerList& operator=(const ActionHandlerList&) = delete;

    void add(ActionHandler h) {
        if (size_ < Inline)
            inline_[size_] = std::move(h);
        else
            more_.push_back(std::make_unique<ActionHandler>(std::move(h)));
        ++size_;
    }

    void raise() {
        if (begin_ == size_) return;
        const std::size_t first = begin_, end = size_;
        Raising guard{*this};
        for (std::size_t i = first; i < end; ++i)
            at(i)();
    }

    void clear() {
        // A running raise still needs its handlers: drop them when it ends.
        begin_ = size_;
        if (raising_ == 0) compact();
    }

    std::size_t count() const { return size_ - begin_; }
    bool empty() const { return size_ == begin_; }

private:
    struct Raising {
        ActionHandlerList& list;
        explicit Raising(ActionHandlerList& l) : list(l) { ++list.raising_; }
        ~Raising() {
            if (--list.raising_ == 0 && list.begin_ > 0) list.compact();
        }
        Raising(const Raising&) = delete;
        Raising& operator=(const Raising&) = delete;
    };

    ActionHandler& at(std::size_t i) { return i < Inline ? inline_[i] : *more_[i - Inline]; }

    // Drops the cleared handlers and moves the live ones to the front; only
    // while no raise runs.
    void compact() {
        const std::size_t live = size_ - begin_;
        for (std::size_t i = 0; i < live; ++i)
            at(i) = std::move(at(begin_ + i));
        for (std::size_t i = live; i < size_ && i < Inline; ++i)
            inline_[i].reset();
        more_.resize(live > Inline ? live - Inline : 0);
        size_ = live;
        begin_ = 0;
    }

    ActionHandler inline_[Inline];
    std::vector<std::unique_ptr<ActionHandler>> more_;
    std::size_t size_ = 0;
    std::size_t begin_ = 0;
    int raising_ = 0;
};

}  // namespace app
