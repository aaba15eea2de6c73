/*
 * Turns boxes, cylinders and spheres into flat-shaded triangles. Each solid computes its corners
 * in its own frame, places them by the pose and passes them to addQuad or addTriangle, which
 * append to one shared vertex list and to the slot's index list. build joins those lists into one
 * mesh and resets the builder.
 */
#include "engine/render/MeshBuilder.h"

#include <limits>

namespace engine {
namespace {

Vec3 place(const SolidPose& pose, Vec3 local) { return pose.position + pose.rotation * local; }

}  // namespace

void MeshBuilder::addTriangle(int slot, Vec3 a, Vec3 b, Vec3 c) {
    // (b - a) x (c - a) points outward; in this left-handed frame that is a
    // clockwise turn seen from outside.
    const Vec3 normal = normalized(cross(b - a, c - a));
    if (slot < 0) slot = 0;
    // Skipped slots get empty lists, so a list's position stays equal to its slot number: a first
    // triangle in slot 2 creates lists 0, 1 and 2.
    if (slotIndices_.size() <= static_cast<std::size_t>(slot)) slotIndices_.resize(slot + 1);
    auto& indices = slotIndices_[slot];
    // Triangles never share vertices, since each vertex carries its own triangle's flat normal.
    for (const Vec3& p : {a, b, c}) {
        indices.push_back(static_cast<std::uint32_t>(vertices_.size()));
        vertices_.push_back({p, normal});
    }
}

void MeshBuilder::addQuad(int slot, Vec3 a, Vec3 b, Vec3 c, Vec3 d) {
    addTriangle(slot, a, b, c);
    addTriangle(slot, a, c, d);
}

void MeshBuilder::addBox(int slot, const SolidPose& pose, Vec3 size, Vec2 topScale) {
    const Vec3 h = size * 0.5f;
    const float tx = h.x * topScale.x;
    const float tz = h.z * topScale.y;
    // Bottom corners b*, top corners t*: l/r = -x/+x, n/f = -z/+z.
    const Vec3 bln = place(pose, {-h.x, -h.y, -h.z}), brn = place(pose, {h.x, -h.y, -h.z});
    const Vec3 blf = place(pose, {-h.x, -h.y, h.z}), brf = place(pose, {h.x, -h.y, h.z});
    const Vec3 tln = place(pose, {-tx, h.y, -tz}), trn = place(pose, {tx, h.y, -tz});
    const Vec3 tlf = place(pose, {-tx, h.y, tz}), trf = place(pose, {tx, h.y, tz});
    addQuad(slot, tln, tlf, trf, trn);  // top
    addQuad(slot, bln, brn, brf, blf);  // bottom
    addQuad(slot, bln, tln, trn, brn);  // near (-z)
    addQuad(slot, brf, trf, tlf, blf);  // far (+z)
    addQuad(slot, blf, tlf, tln, bln);  // left (-x)
    addQuad(slot, brn, trn, trf, brf);  // right (+x)
}

void MeshBuilder::addCylinder(int slot, const SolidPose& pose, float radius, float topRadius, float height,
                              int segments) {
    segments = clamp(segments, 3, 64);
    const float h = height * 0.5f;
    const Vec3 bottomCentre = place(pose, {0.0f, -h, 0.0f});
    const Vec3 topCentre = place(pose, {0.0f, h, 0.0f});
    auto rim = [&](float r, float y, int i) {
        // The modulo brings the last step back to angle 0, so the rim closes on exactly the point
        // it started from, without a rounding gap.
        const float a = 6.2831853f * static_cast<float>(i % segments) / static_cast<float>(segments);
        return place(pose, {r * std::sin(a), y, r * std::cos(a)});
    };
    for (int i = 0; i < segments; ++i) {
        const Vec3 b0 = rim(radius, -h, i), b1 = rim(radius, -h, i + 1);
        const Vec3 t0 = rim(topRadius, h, i), t1 = rim(topRadius, h, i + 1);
        // Angles grow from +z towards +x.
        if (topRadius > 0.0f) {
            addQuad(slot, b0, b1, t1, t0);
            addTriangle(slot, topCentre, t0, t1);
        } else {
            // At a pointed top t0 and t1 coincide, so one triangle makes the side and no cap is
            // needed; a zero-area triangle would have no usable normal.
            addTriangle(slot, b0, b1, t0);
        }
        if (radius > 0.0f) addTriangle(slot, bottomCentre, b1, b0);
    }
}

void MeshBuilder::addSphere(int slot, const SolidPose& pose, float radius, int rings, int segments) {
    rings = clamp(rings, 2, 32);
    segments = clamp(segments, 3, 64);
    auto point = [&](int ring, int segment) {
        const float polar = 3.1415927f * static_cast<float>(ring) / static_cast<float>(rings);
        const float a = 6.2831853f * static_cast<float>(segment % segments) / static_cast<float>(segments);
        const float r = radius * std::sin(polar);
        return place(pose, {r * std::sin(a), radius * std::cos(polar), r * std::cos(a)});
    };
    for (int ring = 0; ring < rings; ++ring)
        for (int s = 0; s < segments; ++s) {
            const Vec3 a = point(ring, s), b = point(ring + 1, s), c = point(ring + 1, s + 1), d = point(ring, s + 1);
            // In the first ring a and d meet at the +y pole, in the last b and c meet at the -y
            // pole, so one triangle replaces the quad there. 10 rings of 16 segments give 2 x 16 +
            // 8 x 32 = 288 triangles.
            if (ring == 0) addTriangle(slot, a, b, c);
            else if (ring == rings - 1) addTriangle(slot, a, c, d);
            else addQuad(slot, a, b, c, d);
        }
}

MeshData MeshBuilder::build() {
    MeshData mesh;
    mesh.vertices = std::move(vertices_);
    for (const auto& indices : slotIndices_) {
        // Lists of 36 and 6 indices become the ranges {0, 36} and {36, 6}. An empty slot still
        // gets a range, with count 0, so later slots keep their numbers.
        mesh.slots.push_back({static_cast<std::uint32_t>(mesh.indices.size()), static_cast<std::uint32_t>(indices.size())});
        mesh.indices.insert(mesh.indices.end(), indices.begin(), indices.end());
    }
    if (!mesh.vertices.empty()) {
        // Starting from an inverted box lets the first vertex set both corners; a mesh without
        // vertices keeps its zero box.
        mesh.boundsMin = Vec3(std::numeric_limits<float>::max());
        mesh.boundsMax = Vec3(std::numeric_limits<float>::lowest());
        for (const MeshVertex& v : mesh.vertices) {
            mesh.boundsMin = glm::min(mesh.boundsMin, v.position);
            mesh.boundsMax = glm::max(mesh.boundsMax, v.position);
        }
    }
    // A moved-from vector has unspecified contents; clearing it makes the next mesh number its
    // vertices from 0.
    vertices_.clear();
    slotIndices_.clear();
    return mesh;
}

}  // namespace engine
