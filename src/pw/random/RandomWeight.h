// Weighted picks from named candidate sets ("weight sessions").
//
// Candidates are shared objects: replacing a pair goes by identity (the very
// same object), while remove/contains go by value equality, so two separately
// made equal strings are two candidates that both match a remove. The pick
// draws from a named random session before anything else, so a failed pick
// still advances that session by one draw. Main thread only.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/log.h"
#include "pw/random/Random.h"
#include "pw/util/ManagedArray.h"

namespace pw {

class WeightPair {
public:
    WeightPair() = default;
    // Weights of 0 or less are stored as 0 (never picked).
    template <class T>
    WeightPair(std::shared_ptr<T> object, double weight)
        : object_(std::move(object)),
          type_(&typeid(std::remove_const_t<T>)),
          weight_(weight > 0 ? weight : 0) {}

    // A pair around a new object holding value.
    template <class T>
    static WeightPair of(T value, double weight) {
        return WeightPair(std::make_shared<const T>(std::move(value)), weight);
    }
    static WeightPair of(const char* text, double weight) { return of(std::string(text), weight); }

    double weightValue() const { return weight_; }
    // The very same object with the same weight.
    bool samePair(const WeightPair& other) const {
        return object_ == other.object_ && weight_ == other.weight_;
    }
    const void* identity() const { return object_.get(); }
    bool hasObject() const { return object_ != nullptr; }

    // Null when the pair holds nothing or an object of another type.
    template <class T>
    std::shared_ptr<const T> objectAs() const {
        if (!object_ || *type_ != typeid(T)) return nullptr;
        return std::static_pointer_cast<const T>(object_);
    }

    // The stored object's equality with value; a null or other-typed object never matches.
    template <class T>
    bool equals(const T& value) const {
        auto stored = objectAs<T>();
        return stored && *stored == value;
    }
    bool equals(const char* text) const { return equals(std::string(text)); }

private:
    std::shared_ptr<const void> object_;
    const std::type_info* type_ = nullptr;
    double weight_ = 0;
};

// The candidates of one weight session, in insertion order.
class WeightTracker {
public:
    // The very same object again replaces its pair in place; anything else appends.
    void add(const WeightPair& pair);

    template <class T>
    bool remove(const T& value) {
        for (auto it = list_.begin(); it != list_.end(); ++it)
            if (it->equals(value)) {
                list_.erase(it);
                return true;
            }
        return false;
    }
    template <class T>
    bool contains(const T& value) const {
        for (const auto& p : list_)
            if (p.equals(value)) return true;
        return false;
    }
    template <class T>
    double getValueForObject(const T& value) const {
        for (const auto& p : list_)
            if (p.equals(value)) return p.weightValue();
        return 0;
    }

    double totalValue() const;  // summed in list order
    const std::vector<WeightPair>& list() const { return list_; }
    void clear() { list_.clear(); }

private:
    std::vector<WeightPair> list_;
};

class RandomWeight {
public:
    // Ends the session if open, then opens it empty (reusing a pooled tracker).
    void start(std::string_view session);
    void end(std::string_view session);

    // Opens the session first when clearSession is set or it is not open.
    void add(std::string_view session, const WeightPair& pair) { add(session, false, {pair}); }
    void add(std::string_view session, bool clearSession, const WeightPair& pair) {
        add(session, clearSession, {pair});
    }
    void add(std::string_view session, std::initializer_list<WeightPair> pairs) {
        add(session, false, pairs);
    }
    void add(std::string_view session, bool clearSession, std::initializer_list<WeightPair> pairs) {
        addRange(session, clearSession, pairs.begin(), pairs.size());
    }
    // Every pair of a prepared list, in order: one session look-up for all.
    void addAll(std::string_view session, const std::vector<WeightPair>& pairs) {
        addRange(session, false, pairs.data(), pairs.size());
    }
    // The session opened anew with `pairs` (start, then addAll); nothing is
    // done when it holds exactly those pairs already, as a set refilled
    // before every pick mostly does.
    void refill(std::string_view session, const std::vector<WeightPair>& pairs);

    template <class T>
    void remove(std::string_view session, const T& value) {
        if (WeightTracker* t = find(session)) t->remove(value);
    }
    template <class T>
    bool contains(std::string_view session, const T& value) const {
        const WeightTracker* t = find(session);
        return t && t->contains(value);
    }
    int size(std::string_view session) const;
    // The open session's own list (reused once the session ends), or null.
    const std::vector<WeightPair>* list(std::string_view session) const;

    // One weighted pick; null when the session is not open, the pick fails,
    // or the picked object is not a T.
    template <class T>
    std::shared_ptr<const T> get(std::string_view session,
                                 std::string_view randomSession = Random::kDefaultSession) {
        const WeightPair* picked = pick(session, randomSession);
        if (!picked || !picked->hasObject()) return nullptr;
        auto object = picked->objectAs<T>();
        if (!object)
            eng::Log::error("[PWRandomWeight](get) Picked object in session \"" +
                            std::string(session) + "\" is not of the requested type");
        return object;
    }

    std::size_t pooledTrackers() const { return pool_.Length(); }

private:
    using Sessions = std::map<std::string, std::unique_ptr<WeightTracker>, std::less<>>;

    void addRange(std::string_view session, bool clearSession, const WeightPair* pairs,
                  std::size_t count);
    // The session's tracker, emptied when it was open, else a pooled one.
    WeightTracker* open(std::string_view session);
    const WeightPair* pick(std::string_view session, std::string_view randomSession);
    WeightTracker* find(std::string_view session) const;

    // The last session found: most calls name the same one again. It points
    // into sessions_, so a copy or move of the whole forgets it.
    struct LastFound {
        const std::string* name = nullptr;
        WeightTracker* tracker = nullptr;
        LastFound() = default;
        LastFound(const LastFound&) {}
        LastFound& operator=(const LastFound&) {
            name = nullptr;
            tracker = nullptr;
            return *this;
        }
    };

    Sessions sessions_;
    mutable LastFound last_;
    ManagedArray<std::unique_ptr<WeightTracker>> pool_{10, true, 10};
};

}  // namespace pw
