#pragma once
// A pool of scene objects, each known by one of its components (T), that are
// made once and then taken and given back instead of being created and
// destroyed again.
//
// Invariants:
// - An object is either handed out (taken and not yet given back) or idle,
//   never both, and never twice in either list: take() never hands out an
//   object that is out, and giveBack() refuses (with an error line and false)
//   an object this pool did not hand out or that is already back.
// - Idle objects are inactive and parked under the parking parent (when one
//   was given); take() activates the object before onTake runs.
// - At most maxIdle objects wait idle; one given back while that many wait is
//   destroyed instead, so the pool never holds more than maxIdle idle objects.
// - Nothing is lost: every object the pool made is handed out, idle or
//   destroyed through it. clear() and the destructor destroy the idle ones;
//   objects still handed out stay where their user put them and go with
//   their scene.
// Objects destroyed from outside (their scene unloaded) read as gone through
// their Ref and are dropped, never handed out.
//
// Once the pool has made as many objects as a caller uses at once, take()
// and giveBack() allocate nothing: both lists keep their capacity.

#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"

#include <algorithm>
#include <cstddef>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

template <class T>
class ObjectPool {
public:
    struct Hooks {
        // Makes one object and returns its T, or null when it cannot (the
        // pool then hands out nothing). The pool deactivates and parks it.
        std::function<T*()> create;
        std::function<void(T&)> onTake;     // optional: after the object is activated
        std::function<void(T&)> onGiveBack; // optional: before it is deactivated
        // Optional: destroys the object; by default its engine destroys it.
        std::function<void(T&)> onDestroy;
    };
    struct Limits {
        int initialCapacity = 10;  // list capacity reserved up front
        int maxIdle = 100;         // idle objects kept; 0 keeps none
    };

    ObjectPool(Hooks hooks, Limits limits, ObjectRef parking = {})
        : hooks_(std::move(hooks)), limits_(sanitized(limits)), parking_(parking) {
        idle_.reserve(static_cast<std::size_t>(limits_.initialCapacity));
        handedOut_.reserve(static_cast<std::size_t>(limits_.initialCapacity));
    }
    ~ObjectPool() { clear(); }
    ObjectPool(const ObjectPool&) = delete;
    ObjectPool& operator=(const ObjectPool&) = delete;

    // The newest idle object still alive, else a new one; null when the
    // create hook makes none.
    T* take() {
        T* item = nullptr;
        while (item == nullptr && !idle_.empty()) {
            item = idle_.back().get();
            idle_.pop_back();
        }
        if (item == nullptr) item = make();
        if (item == nullptr) return nullptr;
        // Objects destroyed while out (their scene unloaded) leave their entry
        // behind; sweep them before the list would grow.
        if (handedOut_.size() == handedOut_.capacity())
            std::erase_if(handedOut_, [](const Ref<T>& ref) { return ref.get() == nullptr; });
        handedOut_.push_back(Ref<T>(item));
        item->object().setActive(true);
        if (hooks_.onTake) hooks_.onTake(*item);
        return item;
    }

    // Parks an object that take() handed out; false (and an error line) for
    // anything else, including a second return of the same object.
    bool giveBack(T& item) {
        const std::size_t out = handedOutIndex(item);
        if (out == kNotOut) {
            Log::error("ObjectPool: '" + item.object().name() +
                           "' was not handed out by this pool (given back twice?); ignored",
                       &item.object());
            return false;
        }
        handedOut_[out] = handedOut_.back();
        handedOut_.pop_back();
        if (hooks_.onGiveBack) hooks_.onGiveBack(item);
        if (static_cast<int>(idle_.size()) >= limits_.maxIdle) {
            destroy(item);
            return true;
        }
        park(item);
        idle_.push_back(Ref<T>(&item));
        return true;
    }

    // Makes idle objects until count wait (at most maxIdle); returns how many
    // wait afterwards.
    int prewarm(int count) {
        dropGone();
        const int wanted = std::min(count, limits_.maxIdle);
        while (static_cast<int>(idle_.size()) < wanted) {
            T* item = make();
            if (item == nullptr) break;
            idle_.push_back(Ref<T>(item));
        }
        return idleCount();
    }

    // Destroys every idle object.
    void clear() {
        std::vector<Ref<T>> idle = std::exchange(idle_, {});
        for (const Ref<T>& ref : idle)
            if (T* item = ref.get()) destroy(*item);
    }

    int idleCount() const { return static_cast<int>(idle_.size()); }
    int handedOutCount() const { return static_cast<int>(handedOut_.size()); }
    bool isHandedOut(const T& item) const { return handedOutIndex(item) != kNotOut; }

private:
    static Limits sanitized(Limits limits) {
        limits.initialCapacity = std::max(limits.initialCapacity, 0);
        limits.maxIdle = std::max(limits.maxIdle, 0);
        return limits;
    }

    static constexpr std::size_t kNotOut = static_cast<std::size_t>(-1);

    // The item's place in handedOut_, or kNotOut.
    std::size_t handedOutIndex(const T& item) const {
        for (std::size_t i = 0; i < handedOut_.size(); ++i)
            if (handedOut_[i].id() == item.id()) return i;
        return kNotOut;
    }

    T* make() {
        if (!hooks_.create) return nullptr;
        T* item = hooks_.create();
        if (item != nullptr) park(*item);
        return item;
    }

    void park(T& item) {
        SceneObject& object = item.object();
        object.setActive(false);
        SceneObject* parking = parking_.get();
        if (parking != nullptr && object.transform().parent() != parking) object.transform().setParent(parking, false);
    }

    void destroy(T& item) {
        if (hooks_.onDestroy)
            hooks_.onDestroy(item);
        else
            item.engine().destroy(item.object());
    }

    void dropGone() {
        std::erase_if(idle_, [](const Ref<T>& ref) { return ref.get() == nullptr; });
    }


    Hooks hooks_;
    Limits limits_;
    ObjectRef parking_;
    std::vector<Ref<T>> idle_;       // newest last
    std::vector<Ref<T>> handedOut_;  // in no order
};

}  // namespace engine
