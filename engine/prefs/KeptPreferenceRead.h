#pragma once
// A value worked out from the preference store and kept until the store's
// content changes, for readers that show a stored value every frame (a
// balance on the HUD): while nothing is written, a frame costs one comparison
// of the store's revision instead of a lookup by key. Any write, an abandoned
// transaction or another profile put in place makes the next get() read again.

#include "engine/prefs/PreferenceStore.h"

#include <cstdint>

namespace engine {

template <class T>
class KeptPreferenceRead {
public:
    // read() works the value out from store; it is called again only after
    // store's revision moved on (or the first time).
    template <class Read>
    const T& get(const PreferenceStore& store, Read&& read) {
        if (store.revision() != revision_) {
            value_ = read();
            revision_ = store.revision();
        }
        return value_;
    }

private:
    T value_{};
    std::uint64_t revision_ = 0;  // no store ever has revision 0
};

}  // namespace engine
