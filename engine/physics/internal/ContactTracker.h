#pragma once
// Keeps which pairs of participants touch, step to step, and turns the
// differences into enter / stay / exit callbacks. Pairs are keyed and sorted
// by the participants' entry order, so callbacks come in the same order on
// every run. Records refer to colliders by Ref: an exit may outlive them.

#include "engine/Component.h"
#include "engine/physics/Collision.h"
#include "engine/physics/internal/Participant.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

class btDispatcher;

namespace engine::physics_detail {

struct RawContact {
    Vec3 point{0.0f};
    Vec3 normal{0.0f};  // from b towards a
    float separation = 0.0f;
    float impulse = 0.0f;  // along normal, applied to a
    Ref<Collider> colliderA;
    Ref<Collider> colliderB;
};

struct ContactRecord {
    Participant* a = nullptr;  // the one that entered the world first
    Participant* b = nullptr;
    std::uint64_t orderA = 0;
    std::uint64_t orderB = 0;
    std::uint32_t epochA = 0;
    std::uint32_t epochB = 0;
    bool trigger = false;
    int count = 0;
    std::array<RawContact, Collision::kMaxContacts> points{};
    Vec3 velocityA{0.0f};  // at the first point, at the start of the step
    Vec3 velocityB{0.0f};

    bool sameKey(const ContactRecord& other) const { return orderA == other.orderA && orderB == other.orderB; }
    bool keyBefore(const ContactRecord& other) const {
        return orderA != other.orderA ? orderA < other.orderA : orderB < other.orderB;
    }
    bool involves(const Participant& p) const { return a == &p || b == &p; }
};

enum class ContactPhase { Enter, Stay, Exit };

class ContactTracker {
public:
    // After a step: reads the touching pairs from the dispatcher's manifolds
    // and queues the callbacks for deliver().
    void gather(btDispatcher& dispatcher);
    // Delivers what the last gather queued.
    void deliver();
    // The participant leaves the world: its contacts end now, each with an
    // exit to the sides whose objects remain active.
    void removeParticipant(const Participant& participant);
    void clear();

private:
    void record(btDispatcher& dispatcher, int manifoldIndex);
    void deliverEvent(ContactPhase phase, const ContactRecord& record);
    // The collider a trigger contact names for one side (null when none).
    static Collider* reportedCollider(const ContactRecord& record, bool sideA);

    std::vector<ContactRecord> touching_;  // sorted by key, as of the last step
    std::vector<ContactRecord> found_;     // this step's, one per manifold, as gathered
    std::vector<std::size_t> order_;       // found_'s indices sorted by key
    std::vector<ContactRecord> merged_;    // found_ sorted, a pair's manifolds merged: the next touching_
    std::vector<std::pair<ContactPhase, ContactRecord>> events_;
};

}  // namespace engine::physics_detail
