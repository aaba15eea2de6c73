// A type name registered twice keeps its first meaning.

#include "tests/engine/data/FixtureTypes.h"

#include <gmock/gmock.h>

namespace engine::test {
namespace {

// Its one field, value, does not occur in Spinner, so the field names show which description the
// registry kept.
struct Impostor : Component {
    int value = 0;
    static void describe(TypeBuilder<Impostor>& type) { type.field("value", &Impostor::value); }
};

// Keeps the order in which the description lists its fields, which the ElementsAre check relies
// on.
std::vector<std::string> fieldNames(const TypeDescription& type) {
    std::vector<std::string> names;
    for (const FieldDescription& field : type.fields()) names.push_back(field.name());
    return names;
}

TEST(TypeRegistryTest, ANameRegisteredTwiceIsLoggedAndKeepsTheFirstType) {
    LogCapture log;
    TypeRegistry types;
    types.addComponent<Spinner>("Spinner");
    types.addComponent<Impostor>("Spinner");

    EXPECT_THAT(errorLines(log), ::testing::ElementsAre(::testing::HasSubstr("\"Spinner\" is already registered")));
    const TypeDescription* spinner = types.find("Spinner");
    // Creation and field list are checked separately, since a half-replaced entry could build one
    // type and describe the other.
    EXPECT_NE(dynamic_cast<Spinner*>(spinner->createComponent().get()), nullptr);
    EXPECT_THAT(fieldNames(*spinner), ::testing::ElementsAre("degreesPerSecond", "target"));
    // The refused type must not be reachable by its C++ type either.
    EXPECT_EQ(types.find<Impostor>(), nullptr);
}

}  // namespace
}  // namespace engine::test
