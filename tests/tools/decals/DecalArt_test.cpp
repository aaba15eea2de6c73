// The decal drawings against the committed textures: the files in
// assets/textures/ are what sideways-decals draws now (run it again after
// changing a drawing), and every decal leaves the paint visible around it.

#include "tools/decals/DecalArt.h"

#include <gtest/gtest.h>
#include <stb_image.h>

#include <cstdlib>
#include <string>

namespace {

TEST(DecalArt, EveryCommittedTextureIsWhatTheToolDrawsAndHasClearAndCoveredParts) {
    for (const decals::DecalRecipe& recipe : decals::decalCatalogue()) {
        SCOPED_TRACE(recipe.file);
        const std::string path = std::string(SIDEWAYS_ASSET_DIR) + "/textures/" + recipe.file;
        int width = 0, height = 0, channels = 0;
        stbi_uc* committed = stbi_load(path.c_str(), &width, &height, &channels, 4);
        ASSERT_NE(committed, nullptr) << "missing: run build/tools/decals/sideways-decals";
        ASSERT_EQ(width, decals::kDecalPixels);
        ASSERT_EQ(height, decals::kDecalPixels);
        const std::vector<std::uint8_t> drawn = decals::renderDecal(recipe, decals::kDecalPixels);
        int differing = 0, clear = 0, covered = 0;
        for (std::size_t i = 0; i < drawn.size(); ++i) {
            if (std::abs(static_cast<int>(drawn[i]) - static_cast<int>(committed[i])) > 1) ++differing;
            if (i % 4 == 3) {
                if (drawn[i] == 0) ++clear;
                if (drawn[i] == 255) ++covered;
            }
        }
        stbi_image_free(committed);
        EXPECT_EQ(differing, 0) << "the committed file is out of date: run build/tools/decals/sideways-decals";
        const int pixels = decals::kDecalPixels * decals::kDecalPixels;
        EXPECT_GT(clear, pixels / 10) << "a decal must leave paint around it";
        EXPECT_GT(covered, pixels / 10);
    }
}

}  // namespace
