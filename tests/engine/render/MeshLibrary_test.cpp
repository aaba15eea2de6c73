/*
 * Checks how meshes are found by name, either as built-in shapes or from JSON files under the
 * asset folder's meshes directory. Each test gets its own scratch folder, writes the files it
 * needs, and then asks a fresh library for them. Good files are judged by slots and bounds, bad
 * ones by a null result and the captured log.
 */
#include "engine/render/MeshLibrary.h"

#include "engine/Log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace enginetest {
namespace {

// Mesh files written into a scratch asset folder.
class MeshLibraryTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The running test's name is part of the path, so tests run side by side do not share or
        // delete each other's files.
        folder = std::filesystem::temp_directory_path() /
                 ("sideways-meshes-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::create_directories(folder / "meshes");
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    void write(const std::string& name, const std::string& text) {
        // The stream is a temporary that closes at the end of this statement, so the text is on
        // disk before a library looks for it.
        std::ofstream(folder / "meshes" / (name + ".json")) << text;
    }

    engine::LogCapture log;
    std::filesystem::path folder;
};

TEST_F(MeshLibraryTest, BuiltInShapesAreUnitSized) {
    engine::MeshLibrary meshes(folder.string());
    for (const char* name : {"Box", "Cylinder", "Cone", "Sphere"}) {
        const engine::MeshData* mesh = meshes.find(name);
        ASSERT_NE(mesh, nullptr) << name;
        EXPECT_NEAR(mesh->boundsMax.y - mesh->boundsMin.y, 1.0f, 1e-4f) << name;
        // The looser tolerance leaves room for round shapes approximated by flat facets.
        EXPECT_NEAR(mesh->boundsMax.x - mesh->boundsMin.x, 1.0f, 0.02f) << name;
        ASSERT_EQ(mesh->slots.size(), 1u) << name;
    }
}

TEST_F(MeshLibraryTest, PartsFillTheirSlotsAndBounds) {
    write("Wheel", R"({"parts": [
        {"shape": "cylinder", "slot": 0, "radius": 0.34, "height": 0.24, "rotation": [0, 0, 90]},
        {"shape": "box", "slot": 2, "size": [0.1, 0.2, 0.2], "position": [0.2, 0, 0]}]})");
    engine::MeshLibrary meshes(folder.string());
    const engine::MeshData* wheel = meshes.find("Wheel");
    ASSERT_NE(wheel, nullptr);
    // The highest slot used is 2, so there are three slots; the unused slot 1 stays in the list
    // with no indices, which keeps slot numbers valid as positions.
    ASSERT_EQ(wheel->slots.size(), 3u);
    EXPECT_GT(wheel->slots[0].indexCount, 0u);
    EXPECT_EQ(wheel->slots[1].indexCount, 0u);
    EXPECT_GT(wheel->slots[2].indexCount, 0u);
    EXPECT_NEAR(wheel->boundsMax.y, 0.34f, 1e-3f);  // turned onto its side: the radius is upright
    // The small box sets this bound: its centre at 0.2 plus half its 0.1 width. The turned
    // cylinder reaches only 0.12, half its height.
    EXPECT_NEAR(wheel->boundsMax.x, 0.25f, 1e-4f);
}

TEST_F(MeshLibraryTest, ABrokenFileIsOneLogLineAndDrawsNothing) {
    // A null text means no file is written. Parts are counted from 0, so the bad size is in part
    // 1, and the valid part before it does not save the mesh. The unfinished JSON is 11 characters
    // long, hence an error at column 12.
    const struct {
        const char* name;
        const char* text;
        const char* logged;
    } cases[] = {
        {"Missing", nullptr, "Mesh \"Missing\" not found: no file meshes/Missing.json"},
        {"NotJson", "{\"parts\": [", "meshes/NotJson.json: not valid JSON: parse error at line 1, column 12"},
        {"NumberTooLarge", R"({"parts": [{"shape": "box", "size": [1e999, 1, 1]}]})",
         "meshes/NumberTooLarge.json: not valid JSON: number overflow parsing '1e999'"},
        {"NoParts", "{\"parts\": []}", "meshes/NoParts.json: field \"parts\": expected a list of solids"},
        {"BadShape", R"({"parts": [{"shape": "torus"}]})", "part 0, field \"shape\": \"torus\" is not"},
        {"BadSize", R"({"parts": [{"shape": "box"}, {"shape": "box", "size": [1, 2]}]})",
         "meshes/BadSize.json: part 1, field \"size\": expected 3 numbers"},
        {"BadSlot", R"({"parts": [{"shape": "box", "slot": 99}]})", "field \"slot\": expected 0 to 15"},
        {"../Escape", nullptr, "a mesh name is a plain file name"},
    };
    engine::MeshLibrary meshes(folder.string());
    for (const auto& c : cases) {
        if (c.text != nullptr) write(c.name, c.text);
        // Cleared for each case so that the count of one line below covers this name alone.
        log.clear();
        EXPECT_EQ(meshes.find(c.name), nullptr) << c.name;
        EXPECT_EQ(meshes.find(c.name), nullptr) << c.name;  // cached: not logged again
        ASSERT_EQ(log.lines().size(), 1u) << c.name;
        EXPECT_TRUE(log.contains(c.logged)) << log.lines().front().text;
    }
}

}  // namespace
}  // namespace enginetest
