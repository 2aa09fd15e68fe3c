/*
 * Turns the ad simulation's JSON settings into checked structs, and maps the ad-kind and consent
 * enums to and from their text names. LoadAdSimFile fills a copy of the defaults through Reader,
 * whose Members walks an object and hands each key to a lambda that routes it to a typed check.
 * The first refusal ends the whole walk, because each level passes false upward, and its message
 * comes out through Reader::error.
 */
#include "sdk/ads/ad_settings.h"

#include <cmath>
#include <functional>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/platform/json_file.h"

namespace sdk {
namespace {

// These spellings are also the keys under "kinds" in the settings file; a kind without a row here
// would be refused there as an unknown field.
constexpr std::pair<AdKind, std::string_view> kKindNames[] = {
    {AdKind::Interstitial, "interstitial"},
    {AdKind::Rewarded, "rewarded"},
    {AdKind::RewardedInterstitial, "rewardedInterstitial"},
    {AdKind::AppOpen, "appOpen"},
    {AdKind::Banner, "banner"},
};

constexpr std::pair<ConsentStatus, std::string_view> kStatusNames[] = {
    {ConsentStatus::Unknown, "Unknown"},
    {ConsentStatus::NotRequired, "NotRequired"},
    {ConsentStatus::Required, "Required"},
    {ConsentStatus::Obtained, "Obtained"},
};

// No ad runs longer than an hour; anything beyond is a typing slip.
constexpr double kMaxSeconds = 3600.0;
constexpr double kMaxRevenue = 1000.0;

using Json = nlohmann::json;

// Reads one document's fields, remembering the first refusal as "FILE: FIELD: reason".
class Reader {
  public:
    explicit Reader(const std::filesystem::path& file) : file_(file) {}

    // Returns false so that a check can refuse in a single return statement. It overwrites error_,
    // so the first refusal survives only because callers stop as soon as a check fails.
    bool Fail(const std::string& field, const std::string& reason) {
        error_ = file_.string() + ": " + field + ": " + reason;
        return false;
    }
    const std::string& error() const { return error_; }

    // Both bounds are inclusive, and out is written only on success. A banner's displayFailure of
    // 1.5, for example, is refused as kinds.banner.displayFailure: must lie between 0 and 1.
    bool Number(const Json& v, const std::string& field, double min, double max, double& out) {
        if (!v.is_number() || !std::isfinite(v.get<double>())) {
            return Fail(field, "expected a number");
        }
        const double value = v.get<double>();
        if (value < min || value > max) {
            std::ostringstream range;
            range << "must lie between " << min << " and " << max;
            return Fail(field, range.str());
        }
        out = value;
        return true;
    }
    // A single number n stands for the fixed range [n, n], so it is read into both ends. An array
    // needs exactly two numbers, the first not above the second. lo may already be overwritten
    // when hi is refused, so the results count only when this returns true.
    bool Range(const Json& v, const std::string& field, double max, double& lo, double& hi) {
        if (v.is_number()) {
            return Number(v, field, 0.0, max, lo) && Number(v, field, 0.0, max, hi);
        }
        if (!v.is_array() || v.size() != 2) {
            return Fail(field, "expected a number or [min, max]");
        }
        if (!Number(v[0], field + ".0", 0.0, max, lo) ||
            !Number(v[1], field + ".1", 0.0, max, hi)) {
            return false;
        }
        return lo <= hi || Fail(field, "the minimum is above the maximum");
    }
    bool Bool(const Json& v, const std::string& field, bool& out) {
        if (!v.is_boolean()) {
            return Fail(field, "expected true or false");
        }
        out = v.get<bool>();
        return true;
    }
    // Calls `read(key, value)` for every member; an unknown key is refused.
    bool Members(const Json& object, const std::string& field,
                 const std::function<bool(const std::string&, const Json&, bool&)>& read) {
        if (!object.is_object()) {
            return Fail(field.empty() ? "(document)" : field, "expected an object");
        }
        // nlohmann::json sorts object keys by default, so of several mistakes the one reported is
        // the first in key order, not in file order.
        for (const auto& [key, value] : object.items()) {
            bool known = false;
            if (!read(key, value, known)) {
                return false;
            }
            // For an unknown key the callback clears known and returns true, and the message with
            // the full path is built here; false from the callback means a refusal is already
            // recorded.
            if (!known) {
                return Fail(field.empty() ? key : field + "." + key, "unknown field");
            }
        }
        return true;
    }

  private:
    std::filesystem::path file_;
    std::string error_;
};

bool ReadKind(Reader& r, const Json& doc, const std::string& field, AdKind kind,
              AdKindSettings& s) {
    const bool read =
        r.Members(doc, field, [&](const std::string& key, const Json& v, bool& known) {
            const std::string at = field + "." + key;
            // Assumed known up front so that each branch can return its check directly; only the
            // fall-through at the end takes it back.
            known = true;
            if (key == "fill") {
                return r.Number(v, at, 0.0, 1.0, s.fill);
            }
            if (key == "loadSeconds") {
                return r.Range(v, at, kMaxSeconds, s.loadSecondsMin, s.loadSecondsMax);
            }
            if (key == "displayFailure") {
                return r.Number(v, at, 0.0, 1.0, s.displayFailure);
            }
            if (key == "durationSeconds") {
                return r.Number(v, at, 0.0, kMaxSeconds, s.durationSeconds);
            }
            if (key == "closableAfterSeconds") {
                return r.Number(v, at, 0.0, kMaxSeconds, s.closableAfterSeconds);
            }
            if (key == "rewardAtSeconds") {
                return r.Number(v, at, 0.0, kMaxSeconds, s.rewardAtSeconds);
            }
            if (key == "revenue") {
                return r.Range(v, at, kMaxRevenue, s.revenueMin, s.revenueMax);
            }
            known = false;
            return true;
        });
    if (!read) {
        return false;
    }
    // Compared after the whole object is read, since a field left out keeps its default. A file
    // that sets only durationSeconds to 3 for the interstitial is refused, because
    // closableAfterSeconds still holds 5.
    if (s.closableAfterSeconds > s.durationSeconds) {
        return r.Fail(field + ".closableAfterSeconds", "must not be after durationSeconds");
    }
    if (IsRewarding(kind) && s.rewardAtSeconds > s.durationSeconds) {
        return r.Fail(field + ".rewardAtSeconds", "must not be after durationSeconds");
    }
    return true;
}

bool ReadConsent(Reader& r, const Json& doc, ConsentSettings& s) {
    return r.Members(doc, "consent", [&](const std::string& key, const Json& v, bool& known) {
        const std::string at = "consent." + key;
        known = true;
        if (key == "status") {
            const auto status =
                v.is_string() ? ConsentStatusFromName(v.get<std::string>()) : std::nullopt;
            if (!status) {
                return r.Fail(at, "expected Unknown, NotRequired, Required or Obtained");
            }
            s.status = *status;
            return true;
        }
        if (key == "formAvailable") {
            return r.Bool(v, at, s.formAvailable);
        }
        if (key == "updateSeconds") {
            return r.Number(v, at, 0.0, kMaxSeconds, s.updateSeconds);
        }
        if (key == "formLoadSeconds") {
            return r.Number(v, at, 0.0, kMaxSeconds, s.formLoadSeconds);
        }
        if (key == "formAnswerSeconds") {
            return r.Number(v, at, 0.0, kMaxSeconds, s.formAnswerSeconds);
        }
        known = false;
        return true;
    });
}

}  // namespace

// The fallback is not a name that AdKindFromName accepts, while the one in ConsentStatusName reads
// back as Unknown.
std::string_view AdKindName(AdKind kind) {
    for (const auto& [value, name] : kKindNames) {
        if (value == kind) {
            return name;
        }
    }
    return "unknown";
}

std::optional<AdKind> AdKindFromName(std::string_view name) {
    for (const auto& [value, text] : kKindNames) {
        if (text == name) {
            return value;
        }
    }
    return std::nullopt;
}

std::string_view ConsentStatusName(ConsentStatus status) {
    for (const auto& [value, name] : kStatusNames) {
        if (value == status) {
            return name;
        }
    }
    return "Unknown";
}

std::optional<ConsentStatus> ConsentStatusFromName(std::string_view name) {
    for (const auto& [value, text] : kStatusNames) {
        if (text == name) {
            return value;
        }
    }
    return std::nullopt;
}

AdSimSettings DefaultAdSimSettings() {
    // Interstitial is not assigned below, so it keeps the initialisers of AdKindSettings: 5
    // seconds long and closable after 5.
    AdSimSettings s;
    // Rewarding formats may be left early (forfeiting the reward); the others only at the end.
    s.of(AdKind::Rewarded) = {1.0, 0.5, 1.5, 0.0, 15.0, 3.0, 12.0, 0.02, 0.02};
    // The values are positional, in the order AdKindSettings declares its fields: this ad loads in
    // 0.5 to 1.5 seconds, runs for 10, can be closed after 3 and gives its reward at 8. All the
    // fields are doubles, so reordering the struct would shift the values without a compile error.
    s.of(AdKind::RewardedInterstitial) = {1.0, 0.5, 1.5, 0.0, 10.0, 3.0, 8.0, 0.015, 0.015};
    s.of(AdKind::AppOpen) = {1.0, 0.5, 1.5, 0.0, 4.0, 2.0, 0.0, 0.004, 0.004};
    s.of(AdKind::Banner) = {1.0, 0.5, 1.5, 0.0, 0.0, 0.0, 0.0, 0.001, 0.001};
    return s;
}

bool LoadAdSimFile(const std::filesystem::path& file, AdSimSettings& out, std::string& error) {
    Reader r(file);
    Json doc;
    // The bounded reader of every content file: a regular file under the cap, every parser
    // exception (a number beyond double range among them) caught.
    if (const std::string problem = engine::ReadJsonFile(file, doc); !problem.empty()) {
        r.Fail("(document)", problem);
        error = r.error();
        return false;
    }
    // Filled as a local copy, so a refusal halfway leaves the caller's settings untouched.
    AdSimSettings s = DefaultAdSimSettings();
    const bool read = r.Members(doc, "", [&](const std::string& key, const Json& v, bool& known) {
        known = true;
        if (key == "initSeconds") {
            return r.Number(v, key, 0.0, kMaxSeconds, s.initSeconds);
        }
        if (key == "consent") {
            return ReadConsent(r, v, s.consent);
        }
        if (key == "kinds") {
            return r.Members(v, "kinds", [&](const std::string& name, const Json& k, bool& ok) {
                // A name that is no ad kind returns true with ok false, which makes Members report
                // it as an unknown field, such as kinds.video.
                const auto kind = AdKindFromName(name);
                ok = kind.has_value();
                return !kind || ReadKind(r, k, "kinds." + name, *kind, s.of(*kind));
            });
        }
        known = false;
        return true;
    });
    if (!read) {
        error = r.error();
        return false;
    }
    out = std::move(s);
    return true;
}

}  // namespace sdk
