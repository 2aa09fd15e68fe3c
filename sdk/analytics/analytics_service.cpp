/*
 * Records analytics events and user properties in memory, and appends each as a JSON line when a
 * data folder is configured. Dependency checks take another path: each parks a background worker,
 * and AfterUpdate releases it once its time has come. The handler then runs on the worker while
 * the releasing thread waits for it. Destroying the service cancels the checks still parked,
 * without calling their handlers.
 */
#include "sdk/analytics/analytics_service.h"

#include <algorithm>
#include <condition_variable>
#include <future>
#include <mutex>

#include <nlohmann/json.hpp>

#include "engine/core/background.h"
#include "engine/core/charconv_compat.h"
#include "engine/core/dev_overlay.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/platform/json_file.h"

namespace sdk {
namespace {

// Both lookups below read this table, so a status added here converts in both directions.
constexpr std::pair<DependencyStatus, std::string_view> kStatusNames[] = {
    {DependencyStatus::Available, "Available"},
    {DependencyStatus::UnavailableDisabled, "UnavailableDisabled"},
    {DependencyStatus::UnavailableInvalid, "UnavailableInvalid"},
    {DependencyStatus::UnavailableMissing, "UnavailableMissing"},
    {DependencyStatus::UnavailablePermission, "UnavailablePermission"},
    {DependencyStatus::UnavailableUpdaterequired, "UnavailableUpdaterequired"},
    {DependencyStatus::UnavailableUpdating, "UnavailableUpdating"},
    {DependencyStatus::UnavailableOther, "UnavailableOther"},
};

constexpr const char* kOverlayTitle = "Analytics";
constexpr std::size_t kOverlayEvents = 12;

}  // namespace

AnalyticsParameter AnalyticsParameter::Number(std::string name, double number) {
    char text[32];
    // to_chars writes the shortest text that reads back as the same double, whatever the locale:
    // 0.1 gives "0.1". That takes at most 24 characters, so 32 are enough.
    const auto end = std::to_chars(text, text + sizeof text, number).ptr;
    AnalyticsParameter p(std::move(name), std::string(text, end));
    p.number = number;
    return p;
}

std::string_view DependencyStatusName(DependencyStatus status) {
    for (const auto& [value, name] : kStatusNames) {
        if (value == status) {
            return name;
        }
    }
    return "UnavailableOther";
}

std::optional<DependencyStatus> DependencyStatusFromName(std::string_view name) {
    for (const auto& [value, text] : kStatusNames) {
        if (text == name) {
            return value;
        }
    }
    return std::nullopt;
}

// One dependency check: a worker parked until the service lets it report. Where the build has
// no threads the worker runs when it is let go, on the thread that lets it.
class AnalyticsService::PendingCheck {
  public:
    // The worker starts in the body, once every member is initialised, because Work may lock the
    // mutex and read the state immediately.
    PendingCheck(double due, DependencyHandler handler) : due_(due), handler_(std::move(handler)) {
        worker_ = engine::RunInBackground([this] { Work(); });
    }
    // After Complete this does nothing more: the state has left Waiting and the future has been
    // used up.
    ~PendingCheck() { Finish(State::Cancelled, DependencyStatus::UnavailableOther); }
    PendingCheck(const PendingCheck&) = delete;
    PendingCheck& operator=(const PendingCheck&) = delete;

    double due() const { return due_; }
    // Lets the worker report `status` and waits until its handler has returned.
    void Complete(DependencyStatus status) { Finish(State::Released, status); }

  private:
    enum class State { Waiting, Released, Cancelled };

    void Work() {
        std::unique_lock lock(mutex_);
        // The predicate covers a release that comes before the wait begins, as well as spurious
        // wakeups.
        wake_.wait(lock, [this] { return state_ != State::Waiting; });
        if (state_ == State::Released && handler_) {
            const DependencyStatus status = status_;
            // The status is copied under the lock and the handler runs without it, so a slow
            // handler doesn't hold the mutex.
            lock.unlock();
            handler_(status);
        }
    }
    void Finish(State state, DependencyStatus status) {
        {
            std::lock_guard lock(mutex_);
            // The first call decides: a check already released can't turn into a cancelled one.
            if (state_ == State::Waiting) {
                state_ = state;
                status_ = status;
            }
        }
        wake_.notify_one();
        if (worker_.valid()) {
            // get() waits for the worker, rethrows anything its handler threw, and leaves the
            // future invalid so that a second call skips it. The state is set before this, so a
            // worker that only runs here finds its wait already satisfied.
            worker_.get();
        }
    }

    double due_;
    DependencyHandler handler_;
    std::mutex mutex_;
    std::condition_variable wake_;
    State state_ = State::Waiting;
    DependencyStatus status_ = DependencyStatus::UnavailableOther;
    std::future<void> worker_;
};

AnalyticsService::AnalyticsService(engine::Engine& engine) : EngineSystem(engine) {
    engine::DevOverlay::AddSection(kOverlayTitle, [this] {
        std::vector<engine::DevOverlay::Row> rows;
        rows.emplace_back("collection", collectionEnabled() ? "on" : "off");
        rows.emplace_back("events", std::to_string(events_.size()));
        // Shows the latest events only: with 30 recorded, first is 18 and rows 18 to 29 are
        // listed.
        const std::size_t first =
            events_.size() > kOverlayEvents ? events_.size() - kOverlayEvents : 0;
        for (std::size_t i = first; i < events_.size(); ++i) {
            std::string params;
            for (const auto& p : events_[i].params) {
                params += (params.empty() ? "" : ", ") + p.name + "=" + p.value;
            }
            rows.emplace_back(events_[i].name, params);
        }
        for (const auto& [name, value] : userProperties_) {
            rows.emplace_back("property " + name, value);
        }
        return rows;
    });
}

AnalyticsService::~AnalyticsService() {
    // The section's callback captures this, so it has to go before the members it reads.
    engine::DevOverlay::RemoveSection(kOverlayTitle);
    pending_.clear();  // cancels and joins every parked worker
}

void AnalyticsService::Configure(AnalyticsSettings settings) {
    settings_ = std::move(settings);
    // Dropping the old file first means that an empty folder turns writing off, even if an earlier
    // call had turned it on.
    file_.reset();
    if (!settings_.dataDir.empty()) {
        file_.emplace(settings_.dataDir / kEventsFile);
    }
}

void AnalyticsService::CheckAndFixDependenciesAsync(DependencyHandler onComplete) {
    engine::Log::Info("analytics: CheckAndFixDependenciesAsync");
    // Fixed at the time of the call: at realtime 10 with a 0.5 second delay, the check completes
    // in the first AfterUpdate at 10.5 or later. A later Configure doesn't move it.
    const double due = engine().time().realtime + settings_.dependencyCheckSeconds;
    pending_.push_back(std::make_unique<PendingCheck>(due, std::move(onComplete)));
}

void AnalyticsService::SetAnalyticsCollectionEnabled(bool enabled) {
    collectionEnabled_.store(enabled);
}

void AnalyticsService::LogEvent(const std::string& name, const std::string& parameterName,
                                const std::string& parameterValue) {
    LogEvent(name, {{parameterName, parameterValue}});
}

void AnalyticsService::LogEvent(const std::string& name, std::vector<AnalyticsParameter> params) {
    // A dropped event leaves only the log line: it is neither written, counted nor kept for the
    // overlay.
    if (!collectionEnabled()) {
        engine::Log::Info("analytics: LogEvent " + name + " dropped, collection is off");
        return;
    }
    engine::Log::Info("analytics: LogEvent " + name);
    AnalyticsEventRecord record{name, std::move(params), engine().time().realtime};
    nlohmann::json line{{"event", record.name}, {"realtime", record.realtime}};
    // Created up front so that an event without parameters still has "params": {}.
    line["params"] = nlohmann::json::object();
    for (const auto& p : record.params) {
        // Numeric parameters are written as JSON numbers, the rest as strings. If two share a
        // name, the line keeps the last one while the record keeps both.
        line["params"][p.name] = p.number ? nlohmann::json(*p.number) : nlohmann::json(p.value);
    }
    Append(engine::JsonText(line));
    // Must come before the move below, which empties the record.
    ++counts_[record.name];
    events_.push_back(std::move(record));
}

// Doesn't consult the collection switch, so properties are kept and written even while events are
// dropped. Setting a name again replaces the value in memory but adds another line to the file.
void AnalyticsService::SetUserProperty(const std::string& name, const std::string& property) {
    engine::Log::Info("analytics: SetUserProperty " + name + " = " + property);
    userProperties_[name] = property;
    Append(engine::JsonText(nlohmann::json{
        {"userProperty", name}, {"value", property}, {"realtime", engine().time().realtime}}));
}

// A name that was never recorded gives 0, and looking it up adds no entry.
int AnalyticsService::CountEvents(std::string_view name) const {
    const auto it = counts_.find(name);
    return it == counts_.end() ? 0 : it->second;
}

void AnalyticsService::AfterUpdate() {
    const double now = engine().time().realtime;
    // Completion handlers may start new checks, so take the due ones out first.
    std::vector<std::unique_ptr<PendingCheck>> due;
    for (auto it = pending_.begin(); it != pending_.end();) {
        if ((*it)->due() <= now) {
            due.push_back(std::move(*it));
            // erase returns the next element, so the iterator advances only in the other branch.
            // Due checks keep the order in which they were requested.
            it = pending_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& check : due) {
        engine::Log::Info("analytics: dependency check completed: " +
                          std::string(DependencyStatusName(settings_.dependencyStatus)));
        // Blocks until the handler has returned, so a check the handler starts on its worker
        // thread can join pending_ without racing this loop. It waits for a later AfterUpdate even
        // with a zero delay. The status is the one configured now, not the one at the time of the
        // request.
        check->Complete(settings_.dependencyStatus);
    }
}

void AnalyticsService::Append(const std::string& jsonLine) {
    if (file_) {
        file_->Append(jsonLine);
    }
}

}  // namespace sdk
