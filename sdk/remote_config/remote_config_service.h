#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/engine_system.h"

namespace sdk {

struct RemoteConfigSettings {
    // From request to answer, on the engine's real-time clock.
    double fetchLatencySeconds = 0.8;
    // The "server side": key to boolean or number, as an administrator set them.
    nlohmann::json serverValues = nlohmann::json::object();
};

// Reads {"fetchLatencySeconds": s, "values": {KEY: bool or number, ...}}. On a broken file
// returns false with "FILE: FIELD: reason" in `error`.
bool LoadRemoteConfigFile(const std::filesystem::path& file, RemoteConfigSettings& out,
                          std::string& error);

struct FetchResponse {
    std::string status = "Success";
    int keyCount = 0;
};

// Stand-in for the remote configuration service. A fetch takes a snapshot of the server values
// and completes after the configured latency, on the main thread, when the network is reachable
// both when it is sent and when its answer is due; otherwise it is lost, as a real request would
// be. Reachability is the device's (engine::AppServices). The completed snapshot becomes the
// application configuration the typed getters read.
class RemoteConfigService : public engine::EngineSystem {
  public:
    using Attributes = std::map<std::string, std::string>;
    using FetchHandler = std::function<void(const FetchResponse&)>;

    explicit RemoteConfigService(engine::Engine& engine);
    ~RemoteConfigService() override;

    void Configure(RemoteConfigSettings settings);
    void SetServerValue(const std::string& key, nlohmann::json value);
    void ClearServerValues();
    const nlohmann::json& serverValues() const { return settings_.serverValues; }

    int SubscribeFetchCompleted(FetchHandler handler);
    void UnsubscribeFetchCompleted(int id);
    int subscriberCount() const { return static_cast<int>(handlers_.size()); }

    void FetchConfigs(const Attributes& userAttributes, const Attributes& appAttributes);
    int pendingFetches() const { return static_cast<int>(pending_.size()); }
    int completedFetches() const { return completed_; }

    // The application configuration of the last completed fetch. A key that is absent, holds a
    // value of another type, or a number its type cannot hold (logged), reads as the default.
    bool GetBool(const std::string& key, bool defaultValue) const;
    float GetFloat(const std::string& key, float defaultValue) const;
    int GetInt(const std::string& key, int defaultValue) const;
    const nlohmann::json& appConfig() const { return appConfig_; }

    void AfterUpdate() override;

  private:
    struct PendingFetch {
        double due = 0.0;
        nlohmann::json snapshot;
    };
    static bool Reachable();
    static void LogOutOfRange(const std::string& key, const nlohmann::json& value, const char* kind,
                              const std::string& fallback);

    RemoteConfigSettings settings_;
    nlohmann::json appConfig_ = nlohmann::json::object();
    std::vector<std::pair<int, FetchHandler>> handlers_;
    std::vector<PendingFetch> pending_;
    int nextHandler_ = 1;
    int completed_ = 0;
};

}  // namespace sdk
