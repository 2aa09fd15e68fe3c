/*
 * Turns the settings JSON into a GameSettings value, or into one error that names the field at
 * fault. LoadGameSettings parses the document and walks it in a single && chain, passing nested
 * objects to ReadAds and Texts, which write straight into the struct being built. One FieldReader
 * is shared by the whole chain and keeps the error, so the first failure stops the reading and is
 * what the caller gets. Checks on the finished values follow the chain, and the struct is returned
 * only when they pass too.
 */
#include "game/content/game_settings.h"

#include "game/content/field_reader.h"
#include "sdk/analytics/analytics_service.h"

namespace game::content {
namespace {

using F = FieldReader;
using Json = F::Json;

// An object of text fields, each optional; a key outside the table is refused.
bool Texts(F& r, const Json& j, const std::string& field,
           std::initializer_list<std::pair<const char*, std::string*>> fields) {
    if (!j.is_object()) {
        return r.Fail(field, "expected an object");
    }
    // The loop runs over the document's keys, not over the table. An absent name is therefore no
    // error and leaves its string as it was, while a misspelt one, such as "bannerId" for
    // "bannerID", matches nothing and refuses the file.
    for (const auto& [key, value] : j.items()) {
        bool known = false;
        for (const auto& [name, out] : fields) {
            if (key == name) {
                known = true;
                if (!r.String(value, F::Child(field, key), *out)) {
                    return false;
                }
            }
        }
        if (!known) {
            return r.Fail(F::Child(field, key), "unknown field");
        }
    }
    return true;
}

// Fills the ads section in place. Each part is optional, and an absent one keeps its default from
// AdSettings, such as banner position 7. A new setting needs both its key in the list given to
// Object and a reader of its own below.
bool ReadAds(F& r, const Json& a, AdSettings& s) {
    return r.Object(a, "ads",
                    {"adType", "maxSdkKey", "bannerPosition", "mediation", "direct", "directTest",
                     "revenueNames"}) &&
           F::Optional(a, "adType",
                       [&](const Json& v) {
                           if (!r.String(v, "ads.adType", s.adType)) {
                               return false;
                           }
                           // The value is already stored when it is compared; that is acceptable
                           // because LoadGameSettings drops the whole struct on a refusal. The
                           // match is exact, so "testads" is refused.
                           return s.adType == "LiveAds" || s.adType == "TestAds" ||
                                  r.Fail("ads.adType", "expected LiveAds or TestAds");
                       }) &&
           F::Optional(a, "maxSdkKey",
                       [&](const Json& v) { return r.String(v, "ads.maxSdkKey", s.maxSdkKey); }) &&
           F::Optional(a, "bannerPosition",
                       [&](const Json& v) {
                           // Int gets only the lower bound 0 here, so the upper one is tested
                           // separately: 8 passes, 9 is refused. The && keeps that test from
                           // running on a value that could not be read.
                           return r.Int(v, "ads.bannerPosition", 0, s.bannerPosition) &&
                                  (s.bannerPosition <= 8 ||
                                   r.Fail("ads.bannerPosition", "must lie between 0 and 8"));
                       }) &&
           F::Optional(a, "mediation",
                       [&](const Json& v) {
                           return Texts(r, v, "ads.mediation",
                                        {{"appOpenID", &s.appOpenID},
                                         {"bannerID", &s.bannerID},
                                         {"interstitialID", &s.interstitialID},
                                         {"rewardedID", &s.rewardedID}});
                       }) &&
           F::Optional(a, "direct",
                       [&](const Json& v) {
                           return Texts(r, v, "ads.direct",
                                        {{"appID", &s.directAppID},
                                         {"bannerID", &s.directBannerID},
                                         {"appOpenID", &s.directAppOpenID},
                                         {"rewardedInterID", &s.directRewardedInterID},
                                         {"rewardedInterKeyword", &s.rewardedInterKeyword}});
                       }) &&
           F::Optional(a, "revenueNames",
                       [&](const Json& v) {
                           return Texts(r, v, "ads.revenueNames",
                                        {{"platform", &s.revenuePlatform},
                                         {"mediationSource", &s.mediationRevenueSource},
                                         {"directSource", &s.directRevenueSource}});
                       }) &&
           F::Optional(a, "directTest", [&](const Json& v) {
               return Texts(r, v, "ads.directTest",
                            {{"bannerID", &s.testBannerID},
                             {"appOpenID", &s.testAppOpenID},
                             {"rewardedInterID", &s.testRewardedInterID}});
           });
}

}  // namespace

SettingsLoad LoadGameSettings(const std::filesystem::path& file) {
    F r(file);
    Json doc;
    // Filled in place by the readers below. It stays local until every check has passed, so a
    // caller never sees half-read settings.
    GameSettings s;
    const bool read =
        r.Parse(doc) &&
        r.Object(doc, "",
                 {"applicationId", "version", "storePagePrefix", "developerPage", "analytics",
                  "ads", "consent"}) &&
        r.Required(doc, "", "applicationId",
                   [&](const Json& v) { return r.String(v, "applicationId", s.applicationId); }) &&
        r.Required(doc, "", "version",
                   [&](const Json& v) { return r.Int(v, "version", 0, s.version); }) &&
        r.Required(
            doc, "", "storePagePrefix",
            [&](const Json& v) { return r.String(v, "storePagePrefix", s.storePagePrefix); }) &&
        r.Required(doc, "", "developerPage",
                   [&](const Json& v) { return r.String(v, "developerPage", s.developerPage); }) &&
        F::Optional(doc, "ads", [&](const Json& a) { return ReadAds(r, a, s.ads); }) &&
        F::Optional(doc, "consent",
                    [&](const Json& c) {
                        return Texts(r, c, "consent",
                                     {{"privacyPolicy", &s.consent.privacyPolicy},
                                      {"termsAndConditions", &s.consent.termsAndConditions},
                                      {"testDeviceId", &s.consent.testDeviceId}});
                    }) &&
        F::Optional(doc, "analytics", [&](const Json& a) {
            return r.Object(a, "analytics", {"dependencyCheckSeconds", "dependencyStatus"}) &&
                   F::Optional(a, "dependencyCheckSeconds",
                               [&](const Json& v) {
                                   return r.Number(v, "analytics.dependencyCheckSeconds",
                                                   s.analyticsDependencyCheckSeconds);
                               }) &&
                   F::Optional(a, "dependencyStatus", [&](const Json& v) {
                       return r.String(v, "analytics.dependencyStatus",
                                       s.analyticsDependencyStatus);
                   });
        });
    if (!read) {
        return {std::nullopt, r.error()};
    }
    // Runs after the chain, so the default of 0.3 goes through the same test as a value from the
    // file. Zero is accepted, -0.5 is refused.
    if (s.analyticsDependencyCheckSeconds < 0.0) {
        r.Fail("analytics.dependencyCheckSeconds", "must not be negative");
        return {std::nullopt, r.error()};
    }
    // The lookup only proves that the name is known; the settings keep the text itself. The
    // default "Available" is looked up as well when the file gives no status.
    if (!sdk::DependencyStatusFromName(s.analyticsDependencyStatus)) {
        r.Fail("analytics.dependencyStatus",
               "unknown status \"" + s.analyticsDependencyStatus + "\"");
        return {std::nullopt, r.error()};
    }
    // Required covers a missing key, but an empty string still gets this far. The store page is
    // the prefix followed by this identifier, so an empty one would name no game.
    if (s.applicationId.empty()) {
        r.Fail("applicationId", "must not be empty");
        return {std::nullopt, r.error()};
    }
    return {std::move(s), {}};
}

}  // namespace game::content
