#pragma once
// A static multicast event. Handlers are called synchronously in subscription
// order; raising with no subscribers does nothing. A handler may subscribe or
// unsubscribe anyone (itself too) while the event is being raised: handlers
// removed during a raise that have not run yet are skipped, handlers added
// during a raise run from the next one.

#include <cstdint>
#include <deque>
#include <functional>
#include <utility>

namespace engine {

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;
    using Token = std::uint64_t;

    Token subscribe(Handler handler) {
        entries_.push_back(Entry{nextToken_, std::move(handler), true});
        return nextToken_++;
    }

    void unsubscribe(Token token) {
        for (auto it = entries_.begin(); it != entries_.end(); ++it) {
            if (it->token != token || !it->live) continue;
            // While raising, the entry is only marked: the loop still walks the list.
            if (raising_ > 0) {
                it->live = false;
                hasDead_ = true;
            } else {
                entries_.erase(it);
            }
            return;
        }
    }

    // Allocates nothing: handlers added meanwhile wait for the next raise
    // (only the entries present at the start are visited) and removed ones
    // are swept when the outermost raise ends.
    void raise(Args... args) {
        if (entries_.empty()) return;
        const std::size_t count = entries_.size();
        ++raising_;
        for (std::size_t i = 0; i < count; ++i) {
            // A deque keeps this handler in place if it subscribes more.
            if (entries_[i].live) entries_[i].handler(args...);
        }
        if (--raising_ == 0 && hasDead_) {
            std::erase_if(entries_, [](const Entry& e) { return !e.live; });
            hasDead_ = false;
        }
    }

    bool hasSubscribers() const {
        for (const Entry& e : entries_)
            if (e.live) return true;
        return false;
    }
    std::size_t subscriberCount() const {
        std::size_t live = 0;
        for (const Entry& e : entries_) live += e.live ? 1 : 0;
        return live;
    }
    void clear() {
        if (raising_ > 0) {
            for (Entry& e : entries_) e.live = false;
            hasDead_ = true;
        } else {
            entries_.clear();
        }
    }

private:
    struct Entry {
        Token token;
        Handler handler;
        bool live;
    };
    std::deque<Entry> entries_;
    Token nextToken_ = 1;
    int raising_ = 0;
    bool hasDead_ = false;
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
