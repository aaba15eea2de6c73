#pragma once
// A static multicast event. Handlers are called synchronously in subscription
// order; raising with no subscribers does nothing. The list is snapshotted at
// raise time, so a handler may subscribe or unsubscribe anyone (itself too)
// while the event is being raised: handlers removed during a raise that have
// not run yet are skipped, handlers added during a raise run from the next one.

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;
    using Token = std::uint64_t;

    Token subscribe(Handler handler) {
        auto entry = std::make_shared<Entry>(Entry{nextToken_++, std::move(handler), true});
        entries_.push_back(entry);
        return entry->token;
    }

    void unsubscribe(Token token) {
        for (auto it = entries_.begin(); it != entries_.end(); ++it) {
            if ((*it)->token == token) {
                (*it)->live = false;
                entries_.erase(it);
                return;
            }
        }
    }

    void raise(Args... args) const {
        if (entries_.empty()) return;
        const auto snapshot = entries_;
        for (const auto& entry : snapshot)
            if (entry->live) entry->handler(args...);
    }

    bool hasSubscribers() const { return !entries_.empty(); }
    std::size_t subscriberCount() const { return entries_.size(); }
    void clear() {
        for (auto& entry : entries_) entry->live = false;
        entries_.clear();
    }

private:
    struct Entry {
        Token token;
        Handler handler;
        bool live;
    };
    std::vector<std::shared_ptr<Entry>> entries_;
    Token nextToken_ = 1;
};

// Unsubscribes when it goes out of scope; keep one per subscription in a
// component and its lifetime matches the component's.
class EventSubscription {
public:
    EventSubscription() = default;
    template <class... Args>
    EventSubscription(Event<Args...>& event, typename Event<Args...>::Handler handler) {
        const auto token = event.subscribe(std::move(handler));
        cancel_ = [&event, token] { event.unsubscribe(token); };
    }
    EventSubscription(EventSubscription&& other) noexcept : cancel_(std::exchange(other.cancel_, {})) {}
    EventSubscription& operator=(EventSubscription&& other) noexcept {
        if (this != &other) {
            reset();
            cancel_ = std::exchange(other.cancel_, {});
        }
        return *this;
    }
    ~EventSubscription() { reset(); }

    void reset() {
        if (cancel_) std::exchange(cancel_, {})();
    }
    bool active() const { return static_cast<bool>(cancel_); }

private:
    std::function<void()> cancel_;
};

}  // namespace engine
