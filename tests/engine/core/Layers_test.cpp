// The layer table, the collision matrix and layer masks.

#include "engine/Layers.h"
#include "engine/Log.h"

#include <gtest/gtest.h>

namespace enginetest {
namespace {

using engine::LayerMask;
using engine::Layers;

class LayersTest : public ::testing::Test {
protected:
    // Declared before the table, so it is already capturing when the table is constructed.
    engine::LogCapture log;
    Layers layers;
};

TEST_F(LayersTest, NamesLookUpBothWaysAndCanBeAdded) {
    EXPECT_EQ(layers.name(0), "Default");
    EXPECT_EQ(layers.index("Vehicle"), 1);
    EXPECT_EQ(layers.index("Nowhere"), -1);
    EXPECT_EQ(layers.index(""), -1);  // unnamed layers do not match the empty name
    layers.setName(12, "TX_DriftAssister");
    EXPECT_EQ(layers.index("TX_DriftAssister"), 12);
    // An index outside the table gives an empty name.
    EXPECT_EQ(layers.name(40), "");
}

TEST_F(LayersTest, TheMatrixIsSymmetricAndOutOfRangeIsRefused) {
    EXPECT_TRUE(layers.collides(3, 7));
    layers.setCollision(3, 7, false);
    // Set as (3, 7) but read as (7, 3), which shows that one call changes both directions.
    EXPECT_FALSE(layers.collides(7, 3));
    EXPECT_FALSE(layers.collisionMask(3).contains(7));
    EXPECT_TRUE(layers.collisionMask(3).contains(3));
    // 32 is the first index past the end.
    layers.setCollision(3, 32, false);
    EXPECT_TRUE(log.contains("layers are 0..31"));
    EXPECT_FALSE(layers.collides(-1, 0));
    layers.setName(-1, "Bad");
    EXPECT_TRUE(log.contains("outside 0..31"));
}

TEST_F(LayersTest, MasksFromNamesLeaveUnknownNamesOutWithALogLine) {
    const LayerMask mask = layers.mask({"Ground", "Prop", "Missing"});
    // Ground is layer 2 and Prop layer 5, so the bits are 4 + 32 = 36; the unknown name adds none.
    EXPECT_EQ(mask.bits(), (1u << 2) | (1u << 5));
    EXPECT_TRUE(log.contains("\"Missing\""));
    EXPECT_TRUE(LayerMask::everything().contains(31));
    EXPECT_FALSE(LayerMask::nothing().contains(0));
    EXPECT_EQ(LayerMask::layer(32), LayerMask::nothing());
    // Dropping layer 2 from 36 leaves 32, and adding layer 0 gives 33, which is Default and Prop.
    EXPECT_EQ(mask.without(2).with(0), layers.mask({"Default", "Prop"}));
}

}  // namespace
}  // namespace enginetest
