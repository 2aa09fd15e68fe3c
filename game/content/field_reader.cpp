/*
 * Checks JSON values one by one and copies the good ones into the caller's variables. Each reader
 * tests the type first, then size or range, and reports through Fail, which keeps the message and
 * returns false. The `field` strings are paths grown with Child and Item on the way down, used
 * only to say where a problem lies. After a false result the output may be partly written and
 * should not be used.
 */
#include "game/content/field_reader.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <sstream>

#include "engine/platform/json_file.h"

namespace game::content {

// The stored error is not cleared, so one reader serves one document. It does not block later
// reads either: they can still return true after a failure, so callers must heed each result.
bool FieldReader::Fail(const std::string& field, const std::string& reason) {
    if (error_.empty()) {
        error_ = file_.string() + ": " + (field.empty() ? "(document)" : field) + ": " + reason;
    }
    return false;
}

// An empty `field` stands for the document itself and adds no dot: "length" at the top,
// "snakes[2].length" further down.
std::string FieldReader::Child(const std::string& field, std::string_view key) {
    return field.empty() ? std::string(key) : field + "." + std::string(key);
}

// Stream formatting drops the trailing zeros std::to_string would add (0.5, not 0.500000) and
// keeps six significant digits.
std::string FieldReader::Decimal(double value) {
    std::ostringstream text;
    text << value;
    return text.str();
}

std::string FieldReader::Item(const std::string& field, std::size_t index) {
    return field + "[" + std::to_string(index) + "]";
}

// ReadJsonFile hands back an empty string on success, otherwise the reason.
bool FieldReader::Parse(Json& out) {
    const std::string problem = engine::ReadJsonFile(file_, out);
    return problem.empty() || Fail("", problem);
}

// Only refuses extra keys; a key that is absent passes here and is caught by Required.
bool FieldReader::Object(const Json& j, const std::string& field,
                         std::initializer_list<const char*> known) {
    if (!j.is_object()) {
        return Fail(field, std::string("expected an object, got ") + j.type_name());
    }
    for (const auto& item : j.items()) {
        const std::string& key = item.key();
        const bool isKnown =
            std::any_of(known.begin(), known.end(), [&key](const char* k) { return key == k; });
        if (!isKnown) {
            return Fail(Child(field, key), "unknown field");
        }
    }
    return true;
}

// Both limits are inclusive. The default maximum is the largest size_t, which no size can exceed.
bool FieldReader::Array(const Json& j, const std::string& field, std::size_t minimum,
                        std::size_t maximum) {
    if (!j.is_array()) {
        return Fail(field, std::string("expected an array, got ") + j.type_name());
    }
    if (j.size() < minimum) {
        return Fail(field, "needs at least " + std::to_string(minimum) + " entries, has " +
                               std::to_string(j.size()));
    }
    if (j.size() > maximum) {
        return Fail(field, "holds " + std::to_string(j.size()) +
                               " entries, more than the limit of " + std::to_string(maximum));
    }
    return true;
}

bool FieldReader::Int(const Json& j, const std::string& field, int minimum, int& out) {
    return Int(j, field, minimum, std::numeric_limits<int>::max(), out);
}

// A number written with a fraction, even 3.0, is refused rather than rounded. `out` is written
// only on success.
bool FieldReader::Int(const Json& j, const std::string& field, int minimum, int maximum, int& out) {
    if (!j.is_number_integer()) {
        return Fail(field, std::string("expected an integer, got ") + j.type_name());
    }
    // Must come before the conversion to long long, where a huge unsigned value would turn
    // negative: 18446744073709551615 would arrive as -1 and could pass a negative minimum.
    if (j.is_number_unsigned() && j.get<unsigned long long>() > std::numeric_limits<int>::max()) {
        return Fail(field, "is too large");
    }
    const auto value = j.get<long long>();
    if (value > maximum) {
        return Fail(field, value > std::numeric_limits<int>::max()
                               ? std::string("is too large")
                               : "must be at most " + std::to_string(maximum) + ", is " +
                                     std::to_string(value));
    }
    if (value < minimum) {
        return Fail(
            field, "must be at least " + std::to_string(minimum) + ", is " + std::to_string(value));
    }
    // The value lies between two ints by now, so the cast loses nothing.
    out = static_cast<int>(value);
    return true;
}

// Goes through double so that a value such as 1e39 is reported instead of overflowing the float.
// Smaller values are rounded to the nearest float.
bool FieldReader::Number(const Json& j, const std::string& field, float& out) {
    double value = 0.0;
    if (!Number(j, field, value)) {
        return false;
    }
    if (std::abs(value) > std::numeric_limits<float>::max()) {
        return Fail(field, "is beyond the range of a 32-bit float");
    }
    out = static_cast<float>(value);
    return true;
}

// Accepts integers too. `out` is set before the finite check, so a refused value can remain in it.
bool FieldReader::Number(const Json& j, const std::string& field, double& out) {
    if (!j.is_number()) {
        return Fail(field, std::string("expected a number, got ") + j.type_name());
    }
    out = j.get<double>();
    if (!std::isfinite(out)) {
        return Fail(field, "must be a finite number");
    }
    return true;
}

// No conversions: 0, 1 and "true" are refused.
bool FieldReader::Bool(const Json& j, const std::string& field, bool& out) {
    if (!j.is_boolean()) {
        return Fail(field, std::string("expected true or false, got ") + j.type_name());
    }
    out = j.get<bool>();
    return true;
}

// An empty string is accepted; a caller that needs text must check for it.
bool FieldReader::String(const Json& j, const std::string& field, std::string& out) {
    if (!j.is_string()) {
        return Fail(field, std::string("expected a string, got ") + j.type_name());
    }
    out = j.get<std::string>();
    return true;
}

bool FieldReader::Point(const Json& j, const std::string& field, float range, engine::Vec2& out) {
    // The size is tested before the entries are indexed, since indexing past the end of a const
    // array is undefined.
    if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number()) {
        return Fail(field, "expected a point [x, z] of two numbers");
    }
    const double x = j[0].get<double>();
    const double z = j[1].get<double>();
    // Written as a negated <= so that NaN, which fails every comparison, is refused as well. The
    // limit itself passes: with a range of 100, 100 is accepted and 100.5 is not.
    if (!(std::abs(x) <= range) || !(std::abs(z) <= range)) {
        return Fail(field, "lies outside the board range of -" + Decimal(range) + " to " +
                               Decimal(range) + " on each axis");
    }
    out = {static_cast<float>(x), static_cast<float>(z)};
    return true;
}

bool FieldReader::Points(const Json& j, const std::string& field, std::size_t minimum,
                         std::size_t maximum, float range, std::vector<engine::Vec2>& out) {
    if (!Array(j, field, minimum, maximum)) {
        return false;
    }
    // Replaces the previous size of `out`. If a point fails, those before it are already stored.
    out.resize(j.size());
    for (std::size_t i = 0; i < j.size(); ++i) {
        if (!Point(j[i], Item(field, i), range, out[i])) {
            return false;
        }
    }
    return true;
}

bool FieldReader::Color(const Json& j, const std::string& field, engine::Vec4& out) {
    if (!j.is_array() || (j.size() != 3 && j.size() != 4)) {
        return Fail(field, "expected a colour [r, g, b] or [r, g, b, a]");
    }
    for (std::size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_number() || j[i].get<double>() < 0.0 || j[i].get<double>() > 1.0) {
            return Fail(Item(field, i), "expected a number from 0 to 1");
        }
        out[static_cast<int>(i)] = j[i].get<float>();
    }
    // Sets alpha to opaque explicitly, so whatever `out` held before does not show through. With
    // four entries the loop has already filled it.
    if (j.size() == 3) {
        out.w = 1.0f;
    }
    return true;
}

}  // namespace game::content
