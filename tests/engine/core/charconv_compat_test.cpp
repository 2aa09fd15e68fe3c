#include "engine/core/charconv_compat.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

// The browser build's stand-ins are held against the desktop's standard library, which has the
// real floating-point overloads.
namespace {

std::string Standard(double value) {
    char text[64];
    return std::string(text, std::to_chars(text, text + sizeof text, value).ptr);
}

std::string StandIn(double value) {
    char text[64];
    const auto r = engine::compat::ToCharsShortest(text, text + sizeof text, value);
    EXPECT_EQ(r.ec, std::errc());
    return std::string(text, r.ptr);
}

TEST(CharconvCompatTest, ToCharsWritesWhatTheStandardWrites) {
    const double cases[] = {0.0,
                            -0.0,
                            1.0,
                            0.25,
                            1234.5,
                            -0.001,
                            0.0001,
                            1e21,
                            123456789012345680.0,
                            1e22,
                            100.0,
                            1e15,
                            1e16,
                            0.1 + 0.2,
                            1.0 / 3.0,
                            5e-324,
                            std::numeric_limits<double>::max(),
                            std::numeric_limits<double>::min(),
                            std::numeric_limits<double>::infinity(),
                            -std::numeric_limits<double>::infinity(),
                            std::nan("")};
    for (double value : cases) {
        SCOPED_TRACE(Standard(value));
        EXPECT_EQ(StandIn(value), Standard(value));
    }
    // Any bit pattern, and the short decimals money and timings use.
    std::mt19937_64 random(24);
    for (int i = 0; i < 20000; ++i) {
        // Random bits reach subnormals, infinities and NaNs, which a uniform range would hardly
        // touch. Comparing texts rather than doubles lets a NaN match itself.
        const double any = std::bit_cast<double>(random());
        // Gives 0 to 999.99 in steps of a hundredth: 12345 becomes 123.45.
        const double cents = static_cast<double>(random() % 100000) / 100.0;
        SCOPED_TRACE(Standard(any) + " / " + Standard(cents));
        EXPECT_EQ(StandIn(any), Standard(any));
        EXPECT_EQ(StandIn(cents), Standard(cents));
    }
}

TEST(CharconvCompatTest, ToCharsRefusesATooSmallBuffer) {
    // "1234.5" needs six characters and four are offered. The standard's contract for this failure
    // is value_too_large with the pointer at the end of the buffer.
    char text[4];
    const auto r = engine::compat::ToCharsShortest(text, text + sizeof text, 1234.5);
    EXPECT_EQ(r.ec, std::errc::value_too_large);
    EXPECT_EQ(r.ptr, text + sizeof text);
}

TEST(CharconvCompatTest, FromCharsReadsWhatTheStandardReads) {
    // Many of these are valid only up to a point: "1e+" reads as 1 and stops before the "e",
    // "0x1A" reads as 0 and stops before the "x". A leading plus or space is refused outright, and
    // "1e400" is out of range.
    const std::string_view cases[] = {"0",
                                      "-0",
                                      "1",
                                      "0.25",
                                      "1234.5",
                                      "-0.001",
                                      ".5",
                                      "5.",
                                      "1e3",
                                      "1E-3",
                                      "1e+3",
                                      "1e",
                                      "1e+",
                                      "2.5e",
                                      "12abc",
                                      "0x1A",
                                      "-0x1",
                                      "inf",
                                      "-INF",
                                      "infinity",
                                      "Infinityx",
                                      "nan",
                                      "nan(123)",
                                      "nan(",
                                      "-nan",
                                      "1e400",
                                      "-1e400",
                                      "1e-400",
                                      "4.9e-324",
                                      "",
                                      "-",
                                      "+1",
                                      " 1",
                                      ".",
                                      "-.",
                                      "e5",
                                      "00012.50",
                                      "0.30000000000000004",
                                      "1.7976931348623157e308"};
    for (std::string_view text : cases) {
        SCOPED_TRACE(std::string(text));
        const char* first = text.data();
        const char* last = text.data() + text.size();
        double expected = 42.0;
        double actual = 42.0;
        const auto want = std::from_chars(first, last, expected);
        const auto got = engine::compat::FromCharsGeneral(first, last, actual);
        EXPECT_EQ(got.ec, want.ec);
        // Compares how many characters were consumed, for example 2 for "12abc".
        EXPECT_EQ(got.ptr - first, want.ptr - first);
        // NaN never equals itself and its payload bits may differ, so just the sign is compared,
        // which tells "-nan" from "nan".
        if (std::isnan(expected)) {
            EXPECT_TRUE(std::isnan(actual));
            EXPECT_EQ(std::signbit(actual), std::signbit(expected));
        } else {
            // Comparing bits keeps "-0" apart from "0", which == would treat as equal, and allows
            // no rounding difference.
            EXPECT_EQ(std::bit_cast<std::uint64_t>(actual), std::bit_cast<std::uint64_t>(expected));
        }
    }
}

TEST(CharconvCompatTest, FromCharsReadsBackWhatToCharsWrote) {
    std::mt19937_64 random(42);
    for (int i = 0; i < 20000; ++i) {
        const double value = std::bit_cast<double>(random());
        // A NaN's payload does not survive being written as text, so its bits could not be
        // expected back. Infinities are skipped here too; the fixed cases above cover them.
        if (!std::isfinite(value)) {
            continue;
        }
        const std::string text = StandIn(value);
        double back = 0.0;
        const auto r =
            engine::compat::FromCharsGeneral(text.data(), text.data() + text.size(), back);
        ASSERT_EQ(r.ec, std::errc()) << text;
        // The parser has to use up the whole text; stopping early, say before an exponent, would
        // leave the pointer short.
        EXPECT_EQ(r.ptr, text.data() + text.size()) << text;
        // The shortest text must still identify one double, so the bits have to match exactly,
        // with no tolerance.
        EXPECT_EQ(std::bit_cast<std::uint64_t>(back), std::bit_cast<std::uint64_t>(value)) << text;
    }
}

}  // namespace
