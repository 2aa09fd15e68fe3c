/*
 * Keeps a table of server values and a separate application configuration that the typed getters
 * read. FetchConfigs queues a copy of the table with a due time; AfterUpdate later moves each due
 * copy into appConfig_ and calls the subscribers. A value set on the server side therefore stays
 * invisible to the getters until a fetch sent after the change has completed. LoadRemoteConfigFile
 * only fills a settings object, which takes effect once it is passed to Configure.
 */
#include "sdk/remote_config/remote_config_service.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/dev_overlay.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/platform/app_services.h"
#include "engine/platform/json_file.h"

namespace sdk {
namespace {

constexpr const char* kOverlayTitle = "Remote configuration";

}  // namespace

bool LoadRemoteConfigFile(const std::filesystem::path& file, RemoteConfigSettings& out,
                          std::string& error) {
    // Returns false so that every rejection below can set the message and leave in one statement.
    auto fail = [&](const std::string& field, const std::string& reason) {
        error = file.string() + ": " + field + ": " + reason;
        return false;
    };
    nlohmann::json doc;
    if (const std::string problem = engine::ReadJsonFile(file, doc); !problem.empty()) {
        return fail("(document)", problem);
    }
    if (!doc.is_object()) {
        return fail("(document)", "expected an object");
    }
    // Filled locally and moved to `out` at the end, so a rejected file leaves the caller's
    // settings untouched. A field the file omits keeps its default.
    RemoteConfigSettings settings;
    for (const auto& [key, value] : doc.items()) {
        if (key == "fetchLatencySeconds") {
            // The type test must come first: get<double> throws on a value that is not a number.
            if (!value.is_number() || value.get<double>() < 0.0) {
                return fail(key, "expected a number of seconds, 0 or more");
            }
            settings.fetchLatencySeconds = value.get<double>();
        } else if (key == "values") {
            if (!value.is_object()) {
                return fail(key, "expected an object of keys and values");
            }
            for (const auto& [name, v] : value.items()) {
                if (!v.is_boolean() && !v.is_number()) {
                    return fail("values." + name, "expected true, false or a number");
                }
            }
            settings.serverValues = value;
        } else {
            // A misspelt field fails the load instead of silently leaving the default in force.
            return fail(key, "unknown field");
        }
    }
    out = std::move(settings);
    return true;
}

RemoteConfigService::RemoteConfigService(engine::Engine& engine) : EngineSystem(engine) {
    // The callback captures `this`, so the destructor has to remove the section under the same
    // title.
    engine::DevOverlay::AddSection(kOverlayTitle, [this] {
        std::vector<engine::DevOverlay::Row> rows;
        rows.emplace_back("fetches", std::to_string(completed_) + " done, " +
                                         std::to_string(pending_.size()) + " pending");
        for (const auto& [key, value] : appConfig_.items()) {
            rows.emplace_back(key, value.dump());
        }
        return rows;
    });
}

RemoteConfigService::~RemoteConfigService() {
    engine::DevOverlay::RemoveSection(kOverlayTitle);
}

bool RemoteConfigService::Reachable() {
    return engine::AppServices::internetReachability() != engine::NetworkReachability::NotReachable;
}

// Fetches already pending keep the due time and snapshot they were queued with.
void RemoteConfigService::Configure(RemoteConfigSettings settings) {
    settings_ = std::move(settings);
}

// Unlike the file loader, this does not check the type; a string stored here reads as the default
// through the getters.
void RemoteConfigService::SetServerValue(const std::string& key, nlohmann::json value) {
    settings_.serverValues[key] = std::move(value);
}

void RemoteConfigService::ClearServerValues() {
    settings_.serverValues = nlohmann::json::object();
}

int RemoteConfigService::SubscribeFetchCompleted(FetchHandler handler) {
    const int id = nextHandler_++;
    handlers_.emplace_back(id, std::move(handler));
    return id;
}

void RemoteConfigService::UnsubscribeFetchCompleted(int id) {
    std::erase_if(handlers_, [id](const auto& h) { return h.first == id; });
}

void RemoteConfigService::FetchConfigs(const Attributes& /*userAttributes*/,
                                       const Attributes& /*appAttributes*/) {
    if (!Reachable()) {
        engine::Log::Info("remote config: FetchConfigs lost, the network is unreachable");
        return;
    }
    engine::Log::Info("remote config: FetchConfigs");
    // With a latency of 0.8, a fetch sent at 10.0 is due at 10.8. The values are copied now, so
    // later edits do not reach it.
    pending_.push_back(
        {engine().time().realtime + settings_.fetchLatencySeconds, settings_.serverValues});
}

bool RemoteConfigService::GetBool(const std::string& key, bool defaultValue) const {
    const auto it = appConfig_.find(key);
    // Numbers are not converted: a stored 1 yields the default, not true.
    return it != appConfig_.end() && it->is_boolean() ? it->get<bool>() : defaultValue;
}

float RemoteConfigService::GetFloat(const std::string& key, float defaultValue) const {
    const auto it = appConfig_.find(key);
    if (it == appConfig_.end() || !it->is_number()) {
        return defaultValue;
    }
    const double value = it->get<double>();
    // NaN compares false with everything, so the range test alone would let it through. 1e39 is
    // finite as a double but exceeds the float range, and gives the default.
    if (!std::isfinite(value) || std::abs(value) > std::numeric_limits<float>::max()) {
        LogOutOfRange(key, *it, "a 32-bit float", std::to_string(defaultValue));
        return defaultValue;
    }
    return static_cast<float>(value);
}

int RemoteConfigService::GetInt(const std::string& key, int defaultValue) const {
    const auto it = appConfig_.find(key);
    // A number stored with a fraction part, even 2.0, counts as floating point and gives the
    // default.
    if (it == appConfig_.end() || !it->is_number_integer()) {
        return defaultValue;
    }
    // An unsigned value above the signed range would read back negative through get<long long>.
    const bool fits = it->is_number_unsigned()
                          ? it->get<unsigned long long>() <=
                                static_cast<unsigned long long>(std::numeric_limits<int>::max())
                          : it->get<long long>() >= std::numeric_limits<int>::min() &&
                                it->get<long long>() <= std::numeric_limits<int>::max();
    // 3000000000, for example, is above 2147483647, so it is logged and the default returned.
    if (!fits) {
        LogOutOfRange(key, *it, "a 32-bit integer", std::to_string(defaultValue));
        return defaultValue;
    }
    return static_cast<int>(it->get<long long>());
}

void RemoteConfigService::LogOutOfRange(const std::string& key, const nlohmann::json& value,
                                        const char* kind, const std::string& fallback) {
    engine::Log::Warning("remote config: \"" + key + "\" = " + value.dump() + " does not fit " +
                         kind + "; keeping the default " + fallback);
}

void RemoteConfigService::AfterUpdate() {
    const double now = engine().time().realtime;
    // Due fetches leave pending_ before any handler runs, because a handler may call FetchConfigs
    // and grow that vector. Such a new fetch waits for the next AfterUpdate, even with zero
    // latency. Fetches due together are applied in request order, so the last one requested wins.
    std::vector<PendingFetch> due;
    for (auto it = pending_.begin(); it != pending_.end();) {
        if (it->due <= now) {
            due.push_back(std::move(*it));
            it = pending_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& fetch : due) {
        // A fetch lost here is already out of pending_: it is not retried, not counted and not
        // reported to subscribers.
        if (!Reachable()) {
            engine::Log::Info("remote config: fetch lost, the network went down");
            continue;
        }
        // Replaces the whole configuration rather than merging, so a key missing from the snapshot
        // goes back to its default. It precedes the handlers so that they read the new values.
        appConfig_ = std::move(fetch.snapshot);
        ++completed_;
        const FetchResponse response{"Success", static_cast<int>(appConfig_.size())};
        engine::Log::Info("remote config: fetch completed with " +
                          std::to_string(response.keyCount) + " keys");
        // Handlers may subscribe or unsubscribe while they run.
        const auto handlers = handlers_;
        // A handler removed during this loop is still called for this fetch, and one added during
        // it first hears of the next.
        for (const auto& [id, handler] : handlers) {
            handler(response);
        }
    }
}

}  // namespace sdk
