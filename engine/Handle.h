#pragma once
// Generation-checked handles. A handle is an index into a slot table plus the
// generation the slot had when the handle was made; a destroyed object bumps
// nothing back, its slot gets a fresh generation for the next occupant, so
// every kept handle to it reads as missing. Handles are passed by value and
// are null when zero-initialised.
//
// Generations come from one process-wide counter, so a handle kept from one
// engine never resolves in another engine created later (tests make many).

#include <cstdint>
#include <vector>

namespace engine {

struct HandleId {
    std::uint32_t index = 0;       // 0 is never a live slot
    std::uint32_t generation = 0;  // 0 is never a live generation

    bool isNull() const { return index == 0; }
    friend bool operator==(HandleId, HandleId) = default;
};

// A table of non-owning pointers addressed by HandleId. Index 0 is reserved.
template <class T>
class SlotTable {
public:
    SlotTable() : slots_(1) {}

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
        return {index, slots_[index].generation};
    }

    void erase(HandleId id) {
        if (resolve(id) == nullptr) return;
        slots_[id.index] = {};
        free_.push_back(id.index);
    }

    T* resolve(HandleId id) const {
        if (id.index == 0 || id.index >= slots_.size()) return nullptr;
        const Slot& slot = slots_[id.index];
        return slot.generation == id.generation ? slot.item : nullptr;
    }

private:
    struct Slot {
        T* item = nullptr;
        std::uint32_t generation = 0;
    };

    static std::uint32_t nextGeneration() {
        static std::uint32_t counter = 0;
        if (++counter == 0) ++counter;  // wrap-around skips the null generation
        return counter;
    }

    std::vector<Slot> slots_;
    std::vector<std::uint32_t> free_;
};

}  // namespace engine
