/*
 * Checks that text is made valid UTF-8 by replacing malformed bytes one for one, and that the log
 * applies this to its lines. A table pairs inputs with expected outputs, and each row goes through
 * both the repair and the validity check.
 */
#include "engine/core/utf8.h"

#include <string>

#include <gtest/gtest.h>

#include "engine/core/log.h"

namespace {

TEST(Utf8Test, EveryMalformedByteBecomesOneReplacementAndGoodTextStays) {
    const std::string r = "\xEF\xBF\xBD";
    // The row with a NUL gives its length explicitly, because a string built from the bare literal
    // would end at the NUL.
    const struct {
        const char* what;
        std::string in;
        std::string out;
    } cases[] = {
        {"plain", "Level 1", "Level 1"},
        {"two, three and four bytes", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x90\x8D",
         "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x90\x8D"},
        {"stray continuation", "a\x80z", "a" + r + "z"},
        {"lead without its tail", "a\xC3", "a" + r},
        {"lead before ASCII", "\xC3(", r + "("},
        {"overlong slash", "\xC0\xAF", r + r},
        {"overlong three bytes", "\xE0\x80\xAF", r + r + r},
        {"surrogate", "\xED\xA0\x80", r + r + r},
        {"past U+10FFFF", "\xF4\x90\x80\x80", r + r + r + r},
        {"invalid byte", "\xFF", r},
        {"cut four bytes", "\xF0\x9F\x90", r + r + r},
        {"nul is fine", std::string("a\0b", 3), std::string("a\0b", 3)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(engine::ToValidUtf8(c.in), c.out);
        // The expected validity follows from the row itself: input counts as valid exactly when
        // the repair leaves it unchanged.
        EXPECT_EQ(engine::IsValidUtf8(c.in), c.in == c.out);
        EXPECT_TRUE(engine::IsValidUtf8(engine::ToValidUtf8(c.in)));
    }
}

TEST(Utf8Test, LogLinesAreAlwaysValid) {
    engine::Log::Clear();
    engine::Log::Error("file \xff.json");
    ASSERT_EQ(engine::Log::Lines().size(), 1u);
    EXPECT_EQ(engine::Log::Lines().back(), "[error] file \xEF\xBF\xBD.json");
}

}  // namespace
