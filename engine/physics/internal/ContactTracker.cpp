#include "engine/physics/internal/ContactTracker.h"

#include "engine/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/internal/BodyState.h"
#include "engine/physics/internal/BulletMath.h"

#include <BulletCollision/BroadphaseCollision/btDispatcher.h>
#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>

#include <algorithm>
#include <numeric>
#include <optional>

namespace engine::physics_detail {
namespace {

// Contact points closer than this count as touching (Bullet keeps points a
// little before the surfaces meet).
constexpr float kTouchDistance = 0.01f;

Vec3 velocityAt(const Participant& p, Vec3 point) {
    return p.body ? BodyState::of(*p.body).stepStartPointVelocity(point) : Vec3(0.0f);
}

// Calls hook(component) on every component of the object that is live and
// may handle the hook (hookBit, Component.h), skipping objects that are not
// active (or are being deactivated).
template <class Hook>
void tellObject(SceneObject& object, unsigned hookBit, Hook hook) {
    const auto& components = object.components();
    const std::size_t count = components.size();
    for (std::size_t i = 0; i < count && i < components.size(); ++i) {
        if (!object.activeInHierarchy()) return;
        Component& c = *components[i];
        if (c.isActiveAndEnabled() && !c.skipsContactHook(hookBit)) hook(c);
    }
}

// The Collision as the receiving side (a or b) sees it.
Collision collisionFor(const ContactRecord& record, bool receiverIsA) {
    const Participant& other = receiverIsA ? *record.b : *record.a;
    Collision collision;
    collision.object = &other.owner();
    collision.rigidBody = other.kind == Participant::Kind::Body ? other.body : nullptr;
    collision.relativeVelocity = receiverIsA ? record.velocityB - record.velocityA : record.velocityA - record.velocityB;
    collision.contactCount = record.count;
    Vec3 impulse(0.0f);
    for (int i = 0; i < record.count; ++i) {
        const RawContact& raw = record.points[static_cast<std::size_t>(i)];
        ContactPoint& point = collision.contacts[static_cast<std::size_t>(i)];
        const Vec3 normal = receiverIsA ? raw.normal : -raw.normal;
        point.point = raw.point;
        point.normal = normal;
        point.separation = raw.separation;
        point.thisCollider = (receiverIsA ? raw.colliderA : raw.colliderB).get();
        point.otherCollider = (receiverIsA ? raw.colliderB : raw.colliderA).get();
        impulse += normal * raw.impulse;
    }
    collision.impulse = impulse;
    collision.collider = record.count > 0 ? collision.contacts[0].otherCollider : nullptr;
    return collision;
}

// The receiving side's Collision is made when its first handler is reached:
// an object none of whose components handle the phase costs no Collision,
// and nothing runs between the two points that could change what it reads.
void tellCollision(ContactPhase phase, const ContactRecord& record, bool receiverIsA) {
    SceneObject& receiver = (receiverIsA ? record.a : record.b)->owner();
    const unsigned hookBit = phase == ContactPhase::Enter  ? Component::kCollisionEnterHook
                             : phase == ContactPhase::Stay ? Component::kCollisionStayHook
                                                           : Component::kCollisionExitHook;
    std::optional<Collision> collision;
    tellObject(receiver, hookBit, [&](Component& c) {
        if (!collision) collision = collisionFor(record, receiverIsA);
        switch (phase) {
            case ContactPhase::Enter: c.onCollisionEnter(*collision); break;
            case ContactPhase::Stay: c.onCollisionStay(*collision); break;
            case ContactPhase::Exit: c.onCollisionExit(*collision); break;
        }
    });
}

void tellTrigger(ContactPhase phase, SceneObject& receiver, Collider& other) {
    const unsigned hookBit = phase == ContactPhase::Enter  ? Component::kTriggerEnterHook
                             : phase == ContactPhase::Stay ? Component::kTriggerStayHook
                                                           : Component::kTriggerExitHook;
    tellObject(receiver, hookBit, [&](Component& c) {
        switch (phase) {
            case ContactPhase::Enter: c.onTriggerEnter(other); break;
            case ContactPhase::Stay: c.onTriggerStay(other); break;
            case ContactPhase::Exit: c.onTriggerExit(other); break;
        }
    });
}

bool stillThere(const Participant& p, std::uint32_t epoch) { return p.inWorld() && p.epoch == epoch; }

}  // namespace

void ContactTracker::gather(btDispatcher& dispatcher) {
    found_.clear();
    const int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) record(dispatcher, i);

    // Compound bodies give one manifold per touching child: merge them. The
    // records stay where they were gathered and only their indices are
    // sorted, by the same sort and key, so equal keys come in the same order
    // as a sort of the records themselves would leave them.
    order_.resize(found_.size());
    std::iota(order_.begin(), order_.end(), std::size_t{0});
    std::sort(order_.begin(), order_.end(),
              [this](std::size_t x, std::size_t y) { return found_[x].keyBefore(found_[y]); });
    merged_.clear();
    for (const std::size_t index : order_) {
        const ContactRecord& from = found_[index];
        if (!merged_.empty() && merged_.back().sameKey(from)) {
            ContactRecord& into = merged_.back();
            for (int p = 0; p < from.count && into.count < Collision::kMaxContacts; ++p)
                into.points[static_cast<std::size_t>(into.count++)] = from.points[static_cast<std::size_t>(p)];
        } else {
            merged_.push_back(from);
        }
    }

    // Both lists are sorted: walk them together.
    events_.clear();
    std::size_t before = 0;
    std::size_t now = 0;
    while (before < touching_.size() || now < merged_.size()) {
        if (now == merged_.size() || (before < touching_.size() && touching_[before].keyBefore(merged_[now]))) {
            events_.emplace_back(ContactPhase::Exit, touching_[before++]);
        } else if (before == touching_.size() || merged_[now].keyBefore(touching_[before])) {
            events_.emplace_back(ContactPhase::Enter, merged_[now++]);
        } else {
            events_.emplace_back(ContactPhase::Stay, merged_[now++]);
            ++before;
        }
    }
    std::swap(touching_, merged_);
}

void ContactTracker::record(btDispatcher& dispatcher, int manifoldIndex) {
    const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(manifoldIndex);
    Participant* p0 = participantOf(manifold->getBody0());
    Participant* p1 = participantOf(manifold->getBody1());
    if (p0 == nullptr || p1 == nullptr || !p0->inWorld() || !p1->inWorld()) return;

    const bool swapped = p1->order < p0->order;
    ContactRecord& record = found_.emplace_back();
    record.a = swapped ? p1 : p0;
    record.b = swapped ? p0 : p1;
    record.orderA = record.a->order;
    record.orderB = record.b->order;
    record.epochA = record.a->epoch;
    record.epochB = record.b->epoch;
    record.trigger = record.a->kind == Participant::Kind::Trigger || record.b->kind == Participant::Kind::Trigger;

    for (int i = 0; i < manifold->getNumContacts() && record.count < Collision::kMaxContacts; ++i) {
        const btManifoldPoint& point = manifold->getContactPoint(i);
        if (point.getDistance() > kTouchDistance) continue;
        RawContact& raw = record.points[static_cast<std::size_t>(record.count++)];
        // Bullet's normal points from body1 towards body0.
        const Vec3 normalTowards0 = toVec3(point.m_normalWorldOnB);
        raw.point = 0.5f * (toVec3(point.getPositionWorldOnA()) + toVec3(point.getPositionWorldOnB()));
        raw.normal = swapped ? -normalTowards0 : normalTowards0;
        raw.separation = point.getDistance();
        raw.impulse = point.getAppliedImpulse();
        Collider* c0 = p0->colliderAt(point.m_index0);
        Collider* c1 = p1->colliderAt(point.m_index1);
        raw.colliderA = swapped ? c1 : c0;
        raw.colliderB = swapped ? c0 : c1;
    }
    if (record.count == 0) {
        found_.pop_back();
        return;
    }
    record.velocityA = velocityAt(*record.a, record.points[0].point);
    record.velocityB = velocityAt(*record.b, record.points[0].point);
}

void ContactTracker::deliver() {
    // A handler may remove participants (and so end contacts) while this
    // runs; removeParticipant never touches events_, and stale entries are
    // skipped by their epochs.
    for (std::size_t i = 0; i < events_.size(); ++i) {
        const auto& [phase, record] = events_[i];
        const bool bothThere = stillThere(*record.a, record.epochA) && stillThere(*record.b, record.epochB);
        if (phase != ContactPhase::Exit && !bothThere) continue;
        deliverEvent(phase, record);
    }
    events_.clear();
}

void ContactTracker::removeParticipant(const Participant& participant) {
    std::vector<ContactRecord> ended;
    for (const ContactRecord& r : touching_)
        if (r.involves(participant)) ended.push_back(r);
    if (ended.empty()) return;
    std::erase_if(touching_, [&](const ContactRecord& r) { return r.involves(participant); });
    for (const ContactRecord& r : ended) deliverEvent(ContactPhase::Exit, r);
}

void ContactTracker::clear() {
    touching_.clear();
    found_.clear();
    merged_.clear();
    events_.clear();
}

void ContactTracker::deliverEvent(ContactPhase phase, const ContactRecord& record) {
    // tellObject skips objects that are inactive or going inactive, so a side
    // that leaves with its object hears nothing more.
    if (!record.trigger) {
        tellCollision(phase, record, true);
        tellCollision(phase, record, false);
        return;
    }
    Collider* colliderA = reportedCollider(record, true);
    Collider* colliderB = reportedCollider(record, false);
    if (colliderB != nullptr) tellTrigger(phase, record.a->owner(), *colliderB);
    if (colliderA != nullptr) tellTrigger(phase, record.b->owner(), *colliderA);
}

Collider* ContactTracker::reportedCollider(const ContactRecord& record, bool sideA) {
    // A body of several colliders touches a trigger as one: it is reported
    // by the collider on the body's own object whenever that one touches,
    // so entry, stay and exit name the same collider while it does.
    const SceneObject& owner = (sideA ? record.a : record.b)->owner();
    Collider* first = nullptr;
    for (int i = 0; i < record.count; ++i) {
        const RawContact& raw = record.points[static_cast<std::size_t>(i)];
        Collider* collider = (sideA ? raw.colliderA : raw.colliderB).get();
        if (collider == nullptr) continue;
        if (&collider->object() == &owner) return collider;
        if (first == nullptr) first = collider;
    }
    return first;
}

}  // namespace engine::physics_detail
