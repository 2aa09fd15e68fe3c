#include "sdk/remote_config/remote_config_service.h"

#include <algorithm>
#include <fstream>
#include <limits>
#include <sstream>

#include "engine/core/dev_overlay.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/platform/app_services.h"

namespace sdk {
namespace {

constexpr const char* kOverlayTitle = "Remote configuration";

}  // namespace

bool LoadRemoteConfigFile(const std::filesystem::path& file, RemoteConfigSettings& out,
                          std::string& error) {
    auto fail = [&](const std::string& field, const std::string& reason) {
        error = file.string() + ": " + field + ": " + reason;
        return false;
    };
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return fail("(document)", "cannot be opened");
    }
    std::stringstream text;
    text << in.rdbuf();
    nlohmann::json doc;
    // nlohmann tells where a document breaks only through its exception.
    try {
        doc = nlohmann::json::parse(text.str());
    } catch (const nlohmann::json::parse_error& e) {
        return fail("(document)", std::string("is not valid JSON (") + e.what() + ")");
    }
    if (!doc.is_object()) {
        return fail("(document)", "expected an object");
    }
    RemoteConfigSettings settings;
    for (const auto& [key, value] : doc.items()) {
        if (key == "fetchLatencySeconds") {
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
            return fail(key, "unknown field");
        }
    }
    out = std::move(settings);
    return true;
}

RemoteConfigService::RemoteConfigService(engine::Engine& engine) : EngineSystem(engine) {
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

void RemoteConfigService::Configure(RemoteConfigSettings settings) {
    settings_ = std::move(settings);
}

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
    pending_.push_back(
        {engine().time().realtime + settings_.fetchLatencySeconds, settings_.serverValues});
}

bool RemoteConfigService::GetBool(const std::string& key, bool defaultValue) const {
    const auto it = appConfig_.find(key);
    return it != appConfig_.end() && it->is_boolean() ? it->get<bool>() : defaultValue;
}

float RemoteConfigService::GetFloat(const std::string& key, float defaultValue) const {
    const auto it = appConfig_.find(key);
    return it != appConfig_.end() && it->is_number() ? it->get<float>() : defaultValue;
}

int RemoteConfigService::GetInt(const std::string& key, int defaultValue) const {
    const auto it = appConfig_.find(key);
    if (it == appConfig_.end() || !it->is_number_integer()) {
        return defaultValue;
    }
    const auto value = it->get<long long>();
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
        return defaultValue;
    }
    return static_cast<int>(value);
}

void RemoteConfigService::AfterUpdate() {
    const double now = engine().time().realtime;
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
        if (!Reachable()) {
            engine::Log::Info("remote config: fetch lost, the network went down");
            continue;
        }
        appConfig_ = std::move(fetch.snapshot);
        ++completed_;
        const FetchResponse response{"Success", static_cast<int>(appConfig_.size())};
        engine::Log::Info("remote config: fetch completed with " +
                          std::to_string(response.keyCount) + " keys");
        // Handlers may subscribe or unsubscribe while they run.
        const auto handlers = handlers_;
        for (const auto& [id, handler] : handlers) {
            handler(response);
        }
    }
}

}  // namespace sdk
