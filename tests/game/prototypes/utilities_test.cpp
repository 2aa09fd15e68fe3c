/*
 * Exercises one component in two ways: its random text and its static button descriptions. The
 * first test reseeds the engine's random generator before each run of change() calls, so a run
 * depends on the seed alone. The second needs no engine and reads the descriptions straight from
 * the class.
 */
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/random.h"
#include "game/prototypes/example.h"
#include "game/prototypes/on_enable_disable.h"
#include "tests/support/engine_fixture.h"

namespace {

using UtilitiesTest = testing_support::EngineTest;

// Over a table of seeds: every draw is one capital letter, every letter turns up, and a seed
// gives the same letters again.
TEST_F(UtilitiesTest, ChangeDrawsEveryCapitalLetterAndNothingElse) {
    auto* example = engine().CreateObject("example")->AddComponent<game::Example>();
    for (std::uint64_t seed : {1u, 7u, 42u, 2024u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        engine::Random::Seed(seed);
        std::string drawn;
        std::set<char> seen;
        // If all letters are equally likely, 1500 draws miss a given one with a chance of
        // (25/26)^1500, about 3e-26, so a missing letter means the range is wrong.
        for (int i = 0; i < 1500; ++i) {
            example->change();
            // Stops before text[0] is read from an empty string, and shows that change() replaces
            // the text instead of appending.
            ASSERT_EQ(example->text.size(), 1u);
            const char c = example->text[0];
            ASSERT_TRUE(c >= 'A' && c <= 'Z') << "drew \"" << example->text << "\"";
            seen.insert(c);
            drawn += c;
        }
        EXPECT_EQ(seen.size(), 26u);
        engine::Random::Seed(seed);
        std::string again;
        for (int i = 0; i < 1500; ++i) {
            example->change();
            again += example->text;
        }
        EXPECT_EQ(again, drawn);
    }
}

TEST(ButtonAttributeTest, ExampleButtonsCarryTheirCaptionsAndMethods) {
    EXPECT_EQ(game::Example::button_1Button.text, "Button: Hello World");
    EXPECT_EQ(game::Example::button_1Button.method, "debug");
    // Only the button for change(), which alters text, registers an undo.
    EXPECT_FALSE(game::Example::button_1Button.registerUndo);
    EXPECT_EQ(game::Example::button_2Button.text, "Button: Undo register");
    EXPECT_EQ(game::Example::button_2Button.method, "change");
    EXPECT_TRUE(game::Example::button_2Button.registerUndo);
}

}  // namespace
