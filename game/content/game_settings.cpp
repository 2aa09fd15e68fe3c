#include "game/content/game_settings.h"

#include "game/content/field_reader.h"
#include "sdk/analytics/analytics_service.h"

namespace game::content {

SettingsLoad LoadGameSettings(const std::filesystem::path& file) {
    using F = FieldReader;
    using Json = F::Json;
    F r(file);
    Json doc;
    GameSettings s;
    const bool read =
        r.Parse(doc) &&
        r.Object(doc, "",
                 {"applicationId", "version", "storePagePrefix", "developerPage", "analytics"}) &&
        r.Required(doc, "", "applicationId",
                   [&](const Json& v) { return r.String(v, "applicationId", s.applicationId); }) &&
        r.Required(doc, "", "version",
                   [&](const Json& v) { return r.Int(v, "version", 0, s.version); }) &&
        r.Required(
            doc, "", "storePagePrefix",
            [&](const Json& v) { return r.String(v, "storePagePrefix", s.storePagePrefix); }) &&
        r.Required(doc, "", "developerPage",
                   [&](const Json& v) { return r.String(v, "developerPage", s.developerPage); }) &&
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
    if (s.analyticsDependencyCheckSeconds < 0.0) {
        r.Fail("analytics.dependencyCheckSeconds", "must not be negative");
        return {std::nullopt, r.error()};
    }
    if (!sdk::DependencyStatusFromName(s.analyticsDependencyStatus)) {
        r.Fail("analytics.dependencyStatus",
               "unknown status \"" + s.analyticsDependencyStatus + "\"");
        return {std::nullopt, r.error()};
    }
    if (s.applicationId.empty()) {
        r.Fail("applicationId", "must not be empty");
        return {std::nullopt, r.error()};
    }
    return {std::move(s), {}};
}

}  // namespace game::content
