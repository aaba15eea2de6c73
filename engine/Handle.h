#pragma once
// Generation-checked handles. A handle is the identity of the engine that made
// it, an index into one of that engine's slot tables and the generation the
// slot had when the handle was made; a destroyed object bumps nothing back,
// its slot gets a fresh generation for the next occupant, so every kept handle
// to it reads as missing. Handles are passed by value and are null when
// zero-initialised.
//
// Engine identities are never reused within a process, so a handle resolves
// only in the engine that made it, never in another engine alive beside it
// or created later (tests make many), and reads as missing once its engine
// is gone.

#include <cstdint>
#include <vector>

namespace engine {

// An engine's identity: 0 is no engine; live engines count up from 1.
using EngineId = std::uint32_t;

struct HandleId {
    std::uint32_t index = 0;       // 0 is never a live slot
    std::uint32_t generation = 0;  // 0 is never a live generation
    EngineId engine = 0;           // the engine whose table made the handle

    bool isNull() const { return index == 0; }
    friend bool operator==(HandleId, HandleId) = default;
};

// A table of non-owning pointers addressed by HandleId. Index 0 is reserved.
template <class T>
class SlotTable {
public:
    explicit SlotTable(EngineId owner) : owner_(owner), slots_(1) {}

    HandleId insert(T* item) {
        std::uint32_t index;
        if (!free_.empty()) {
            index = free_.back();
            free_.pop_back();
        } else {
            index = static_cast<std::uint32_t>(slots_.size());
            slots_.push_back({});
        }
        slots_[index] = {item, nextGeneration()};
        return {index, slots_[index].generation, owner_};
    }

    void erase(HandleId id) {
        if (resolve(id) == nullptr) return;
        slots_[id.index] = {};
        free_.push_back(id.index);
    }

    // Null for a handle of another engine, of a removed item, or out of range.
    T* resolve(HandleId id) const {
        if (id.engine != owner_ || id.index == 0 || id.index >= slots_.size()) return nullptr;
        const Slot& slot = slots_[id.index];
        return slot.generation == id.generation ? slot.item : nullptr;
    }

private:
    struct Slot {
        T* item = nullptr;
        std::uint32_t generation = 0;
    };

    // One counter for the whole table, so a reused slot never repeats a
    // generation that an older handle to it holds.
    std::uint32_t nextGeneration() {
        if (++generations_ == 0) ++generations_;  // wrap-around skips the null generation
        return generations_;
    }

    EngineId owner_;
    std::uint32_t generations_ = 0;
    std::vector<Slot> slots_;
    std::vector<std::uint32_t> free_;
};

}  // namespace engine
