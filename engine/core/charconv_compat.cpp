#include "engine/core/charconv_compat.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace engine::compat {
namespace {

// The significant digits and decimal exponent of the shortest "%.*e" text that reads back as
// `value` (finite, not zero): 1234.5 gives "12345" and 3.
struct Shortest {
    std::string digits;
    int exponent = 0;
};

Shortest ShortestDigits(double value) {
    char text[40];
    for (int precision = 0; precision < 17; ++precision) {
        std::snprintf(text, sizeof text, "%.*e", precision, value);
        if (std::strtod(text, nullptr) == value) {
            break;
        }
    }
    Shortest s;
    const char* p = text;
    for (; *p != 'e'; ++p) {
        if (*p >= '0' && *p <= '9') {
            s.digits += *p;
        }
    }
    s.exponent = std::atoi(p + 1);
    while (s.digits.size() > 1 && s.digits.back() == '0') {
        s.digits.pop_back();
    }
    return s;
}

std::string Fixed(double value, const Shortest& s) {
    const int count = static_cast<int>(s.digits.size());
    if (s.exponent < 0) {
        return "0." + std::string(static_cast<std::size_t>(-s.exponent - 1), '0') + s.digits;
    }
    // A whole number is written out exactly, every digit, as printf's %.0f does.
    if (s.exponent + 1 >= count) {
        char text[320];
        std::snprintf(text, sizeof text, "%.0f", value);
        return text;
    }
    const auto point = static_cast<std::size_t>(s.exponent + 1);
    return s.digits.substr(0, point) + "." + s.digits.substr(point);
}

std::string Scientific(const Shortest& s) {
    std::string text = s.digits.substr(0, 1);
    if (s.digits.size() > 1) {
        text += "." + s.digits.substr(1);
    }
    // Room for any int exponent, so the text can never be cut short.
    char exponent[16];
    std::snprintf(exponent, sizeof exponent, "e%c%02d", s.exponent < 0 ? '-' : '+',
                  std::abs(s.exponent));
    return text + exponent;
}

std::string ShortestText(double value) {
    if (std::isnan(value)) {
        return std::signbit(value) ? "-nan" : "nan";
    }
    const std::string sign = std::signbit(value) ? "-" : "";
    if (std::isinf(value)) {
        return sign + "inf";
    }
    if (value == 0.0) {
        return sign + "0";
    }
    const Shortest s = ShortestDigits(std::fabs(value));
    const std::string fixed = Fixed(std::fabs(value), s);
    const std::string scientific = Scientific(s);
    return sign + (scientific.size() < fixed.size() ? scientific : fixed);
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

bool StartsWithNoCase(const char* p, const char* last, const char* word) {
    for (; *word; ++word, ++p) {
        if (p == last || (*p | 0x20) != *word) {
            return false;
        }
    }
    return true;
}

// How many characters from `p` form a decimal number as from_chars reads one (digits with at
// most one point, at least one digit, then an exponent only when it has digits).
std::size_t DecimalLength(const char* p, const char* last) {
    const char* q = p;
    bool digits = false;
    while (q != last && IsDigit(*q)) {
        ++q;
        digits = true;
    }
    if (q != last && *q == '.') {
        ++q;
        while (q != last && IsDigit(*q)) {
            ++q;
            digits = true;
        }
    }
    if (!digits) {
        return 0;
    }
    if (q != last && (*q == 'e' || *q == 'E')) {
        const char* e = q + 1;
        if (e != last && (*e == '+' || *e == '-')) {
            ++e;
        }
        if (e != last && IsDigit(*e)) {
            while (e != last && IsDigit(*e)) {
                ++e;
            }
            q = e;
        }
    }
    return static_cast<std::size_t>(q - p);
}

}  // namespace

std::to_chars_result ToCharsShortest(char* first, char* last, double value) {
    const std::string text = ShortestText(value);
    if (static_cast<std::size_t>(last - first) < text.size()) {
        return {last, std::errc::value_too_large};
    }
    std::memcpy(first, text.data(), text.size());
    return {first + text.size(), std::errc()};
}

std::from_chars_result FromCharsGeneral(const char* first, const char* last, double& value) {
    const char* p = first;
    const bool negative = p != last && *p == '-';
    if (negative) {
        ++p;
    }
    if (StartsWithNoCase(p, last, "inf")) {
        const char* end = p + (StartsWithNoCase(p, last, "infinity") ? 8 : 3);
        value = negative ? -HUGE_VAL : HUGE_VAL;
        return {end, std::errc()};
    }
    if (StartsWithNoCase(p, last, "nan")) {
        const char* end = p + 3;
        // An optional "(chars)" of letters, digits and underscores belongs to the nan.
        if (end != last && *end == '(') {
            const char* q = end + 1;
            while (q != last &&
                   (IsDigit(*q) || ((*q | 0x20) >= 'a' && (*q | 0x20) <= 'z') || *q == '_')) {
                ++q;
            }
            if (q != last && *q == ')') {
                end = q + 1;
            }
        }
        value = negative ? -std::nan("") : std::nan("");
        return {end, std::errc()};
    }
    const std::size_t length = DecimalLength(p, last);
    if (length == 0) {
        return {first, std::errc::invalid_argument};
    }
    // strtod on exactly the characters that make the number, so it neither reads hexadecimal
    // nor runs past `last`.
    const std::string text(first, p + length);
    errno = 0;
    const double parsed = std::strtod(text.c_str(), nullptr);
    const char* end = p + length;
    if (errno == ERANGE && (std::isinf(parsed) || parsed == 0.0)) {
        return {end, std::errc::result_out_of_range};
    }
    value = parsed;
    return {end, std::errc()};
}

}  // namespace engine::compat
