// The layer table, the collision matrix and layer masks.

#include "engine/Log.h"
#include "engine/physics/Layers.h"

#include <gtest/gtest.h>

namespace enginetest {
namespace {

using engine::LayerMask;
using engine::Layers;

class LayersTest : public ::testing::Test {
protected:
    engine::LogCapture log;
    // The layer table is static and would carry a test's names and collision pairs into the next
    // one, so it is reset here, even after a failed check.
    ~LayersTest() override { Layers::reset(); }
};

TEST_F(LayersTest, NamesLookUpBothWaysAndCanBeAdded) {
    EXPECT_EQ(Layers::name(0), "Default");
    EXPECT_EQ(Layers::index("Vehicle"), 1);
    EXPECT_EQ(Layers::index("Nowhere"), -1);
    EXPECT_EQ(Layers::index(""), -1);  // unnamed layers do not match the empty name
    Layers::setName(12, "TX_DriftAssister");
    EXPECT_EQ(Layers::index("TX_DriftAssister"), 12);
    EXPECT_EQ(Layers::name(40), "");
}

TEST_F(LayersTest, TheMatrixIsSymmetricAndOutOfRangeIsRefused) {
    EXPECT_TRUE(Layers::collides(3, 7));
    // Set as (3, 7) and read back as (7, 3), so the change must reach both rows of the matrix.
    Layers::setCollision(3, 7, false);
    EXPECT_FALSE(Layers::collides(7, 3));
    EXPECT_FALSE(Layers::collisionMask(3).contains(7));
    EXPECT_TRUE(Layers::collisionMask(3).contains(3));
    Layers::setCollision(3, 32, false);
    EXPECT_TRUE(log.contains("layers are 0..31"));
    EXPECT_FALSE(Layers::collides(-1, 0));
    Layers::setName(-1, "Bad");
    EXPECT_TRUE(log.contains("outside 0..31"));
}

TEST_F(LayersTest, MasksFromNamesLeaveUnknownNamesOutWithALogLine) {
    const LayerMask mask = LayerMask::of({"Ground", "Prop", "Missing"});
    // Ground is layer 2 and Prop layer 5, giving 4 + 32 = 36; the unknown name adds no bit.
    EXPECT_EQ(mask.bits(), (1u << 2) | (1u << 5));
    EXPECT_TRUE(log.contains("\"Missing\""));
    EXPECT_TRUE(LayerMask::everything().contains(31));
    EXPECT_FALSE(LayerMask::nothing().contains(0));
    // Shifting a 32-bit value by 32 is undefined in C++, so this index needs its own answer, the
    // empty mask.
    EXPECT_EQ(LayerMask::layer(32), LayerMask::nothing());
    EXPECT_EQ(mask.without(2).with(0), LayerMask::of({"Default", "Prop"}));
}

}  // namespace
}  // namespace enginetest
