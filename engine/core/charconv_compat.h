#pragma once

// <charconv> with the floating-point overloads. The browser build's standard library (libc++
// 13, as Debian's emscripten ships it) has them for integers only; there the double overloads
// below stand in, so code says std::to_chars / std::from_chars on every build. The stand-ins
// are built on snprintf and strtod in the "C" locale and give what the standard ones give: the
// shortest text that reads back as the same double, and the same reading rules.
#include <charconv>
#include <system_error>

namespace engine::compat {

// std::to_chars(first, last, value): the shortest of fixed and scientific notation (fixed on
// a tie) with the fewest digits that read back as `value`.
std::to_chars_result ToCharsShortest(char* first, char* last, double value);
// std::from_chars(first, last, value) with chars_format::general: no leading space or '+',
// "inf", "infinity" and "nan" read, no hexadecimal prefix; out of range leaves `value` alone.
std::from_chars_result FromCharsGeneral(const char* first, const char* last, double& value);

}  // namespace engine::compat

#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000
namespace std {
inline to_chars_result to_chars(char* first, char* last, double value) {
    return engine::compat::ToCharsShortest(first, last, value);
}
}  // namespace std
#endif

#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 17000
namespace std {
inline from_chars_result from_chars(const char* first, const char* last, double& value) {
    return engine::compat::FromCharsGeneral(first, last, value);
}
}  // namespace std
#endif
