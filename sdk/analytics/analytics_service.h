#pragma once

#include <atomic>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/engine_system.h"
#include "engine/core/recent.h"
#include "engine/platform/line_file.h"

namespace sdk {

// What the dependency check of the analytics service reports.
enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdaterequired,
    UnavailableUpdating,
    UnavailableOther,
};

std::string_view DependencyStatusName(DependencyStatus status);
std::optional<DependencyStatus> DependencyStatusFromName(std::string_view name);

struct AnalyticsSettings {
    // How long the dependency check takes, on the engine's real-time clock (so a headless run
    // gives the same answer at the same frame every time).
    double dependencyCheckSeconds = 0.3;
    DependencyStatus dependencyStatus = DependencyStatus::Available;
    // Where analytics.jsonl is appended; empty keeps events in memory only.
    std::filesystem::path dataDir;
};

// A string parameter, or a 64-bit float one (its value then also written out in `value`).
struct AnalyticsParameter {
    AnalyticsParameter(std::string name, std::string value)
        : name(std::move(name)), value(std::move(value)) {}
    static AnalyticsParameter Number(std::string name, double number);

    std::string name;
    std::string value;
    std::optional<double> number;
};

struct AnalyticsEventRecord {
    std::string name;
    std::vector<AnalyticsParameter> params;
    double realtime = 0.0;
};

// Stand-in for the analytics service the game reports to. Events and user properties are kept
// in memory, listed in the developer overlay and appended to analytics.jsonl; every call is
// logged. Events logged while collection is off are dropped, as the real service does. The file
// is rotated at its cap (analytics.jsonl.1 keeps the one before).
//
// The dependency check completes on a worker thread, as the real service's does. The service
// lets the worker go at the check's due time and holds the frame until its completion handler
// has returned, so handlers see a consistent world and the answer always lands on the same frame.
// Handlers must still only do what is safe from another thread (atomics, the log).
class AnalyticsService : public engine::EngineSystem {
  public:
    using DependencyHandler = std::function<void(DependencyStatus)>;
    static constexpr const char* kEventsFile = "analytics.jsonl";

    explicit AnalyticsService(engine::Engine& engine);
    ~AnalyticsService() override;

    void Configure(AnalyticsSettings settings);
    const AnalyticsSettings& settings() const { return settings_; }
    // What checks that have not completed yet will report.
    void SetDependencyStatus(DependencyStatus status) { settings_.dependencyStatus = status; }

    void CheckAndFixDependenciesAsync(DependencyHandler onComplete);
    // Safe from any thread.
    void SetAnalyticsCollectionEnabled(bool enabled);
    bool collectionEnabled() const { return collectionEnabled_.load(); }

    void LogEvent(const std::string& name, const std::string& parameterName,
                  const std::string& parameterValue);
    void LogEvent(const std::string& name, std::vector<AnalyticsParameter> params);
    void SetUserProperty(const std::string& name, const std::string& property);

    // The latest events sent; CountEvents counts every one of the run.
    const engine::Recent<AnalyticsEventRecord>& events() const { return events_; }
    static constexpr std::size_t kEventsKept = 300;
    const std::map<std::string, std::string>& userProperties() const { return userProperties_; }
    int CountEvents(std::string_view name) const;
    int pendingChecks() const { return static_cast<int>(pending_.size()); }

    void AfterUpdate() override;

  private:
    class PendingCheck;
    void Append(const std::string& jsonLine);

    AnalyticsSettings settings_;
    std::optional<engine::LineFile> file_;  // while the settings name a data folder
    std::atomic<bool> collectionEnabled_{false};
    engine::Recent<AnalyticsEventRecord> events_{kEventsKept};
    std::map<std::string, int, std::less<>> counts_;
    std::map<std::string, std::string> userProperties_;
    std::vector<std::unique_ptr<PendingCheck>> pending_;
};

}  // namespace sdk
