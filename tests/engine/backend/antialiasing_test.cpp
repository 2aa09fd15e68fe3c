/*
 * Checks how a renderer string, with an optional choice by name, becomes an antialiasing mode. The
 * first test leaves the choice out and depends on the renderer alone; the second sets the two
 * against each other and then tries the name lookup by itself.
 */
#include "engine/backend/antialiasing.h"

#include <gtest/gtest.h>

namespace {

using engine::Antialiasing;

TEST(AntialiasingTest, SoftwareDriversGetOnePassOverThePicture) {
    struct Case {
        const char* renderer;
        Antialiasing expected;
    };
    // The Radeon string also contains "LLVM" yet expects Msaa4x, so matching on that word alone
    // would be wrong. An empty renderer counts as hardware.
    const Case cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", Antialiasing::Fxaa},
        {"softpipe", Antialiasing::Fxaa},
        {"ANGLE (Google, Vulkan 1.3.0 (SwiftShader Device (Subzero)), SwiftShader driver)",
         Antialiasing::Fxaa},
        {"Mesa X11 Software Rasterizer", Antialiasing::Fxaa},
        {"AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6)", Antialiasing::Msaa4x},
        {"Mali-G76", Antialiasing::Msaa4x},
        {"", Antialiasing::Msaa4x},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(engine::AntialiasingFor(c.renderer), c.expected) << c.renderer;
    }
}

TEST(AntialiasingTest, AChoiceByNameOverridesAndNonsenseIsIgnored) {
    EXPECT_EQ(engine::AntialiasingFor("llvmpipe", "msaa"), Antialiasing::Msaa4x);
    EXPECT_EQ(engine::AntialiasingFor("Mali-G76", "fxaa"), Antialiasing::Fxaa);
    EXPECT_EQ(engine::AntialiasingFor("Mali-G76", "none"), Antialiasing::None);
    // An unknown choice falls back to the renderer, and llvmpipe gives Fxaa.
    EXPECT_EQ(engine::AntialiasingFor("llvmpipe", "MSAA please"), Antialiasing::Fxaa);
    for (Antialiasing a : {Antialiasing::None, Antialiasing::Msaa4x, Antialiasing::Fxaa}) {
        EXPECT_NE(engine::AntialiasingName(a), nullptr);
    }
    EXPECT_EQ(engine::AntialiasingFromName("msaa"), Antialiasing::Msaa4x);
    // The lookup takes "msaa" but not the longer form, even though the enumerator is Msaa4x.
    EXPECT_EQ(engine::AntialiasingFromName("msaa4x"), std::nullopt);
}

}  // namespace
