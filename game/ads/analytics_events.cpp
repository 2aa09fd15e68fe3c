/*
 * Delays analytics events and forwards them once the service is ready. Start runs a dependency
 * check whose callback sets isReady; Event starts a sequence on the live instance, which reads
 * that flag after its wait. User properties take a shorter path, checking the flag at once and
 * going straight to the service.
 */
#include "game/ads/analytics_events.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "sdk/analytics/analytics_service.h"

namespace game {

void AnalyticsEvents::Awake() {
    if (!instance) {
        instance = refAs<AnalyticsEvents>();
    }
    engine().DontDestroyOnLoad(&object());
}

void AnalyticsEvents::Start() {
    StartSequence(Initialise());
}

engine::Sequence AnalyticsEvents::Initialise() {
    co_await wait;
    sdk::AnalyticsService& service = engine().System<sdk::AnalyticsService>();
    // Runs on the service's worker thread: only the atomic flags and the log are touched.
    service.CheckAndFixDependenciesAsync([&service](sdk::DependencyStatus status) {
        if (status == sdk::DependencyStatus::Available) {
            service.SetAnalyticsCollectionEnabled(true);
            // Set after collection is enabled, so a thread that reads true here finds that call
            // already made.
            isReady.store(true);
        } else {
            engine::Log::Error("Could not resolve all analytics dependencies: " +
                               std::string(sdk::DependencyStatusName(status)));
        }
    });
}

// The strings are taken by value and moved into the sequence, which outlives this call. Without a
// live instance the event is dropped.
void AnalyticsEvents::Event(std::string name, std::string parameterName,
                            std::string parameterValue) {
    if (AnalyticsEvents* self = instance.get()) {
        self->StartSequence(self->LogAfterWait(std::move(name), std::move(parameterName),
                                               std::move(parameterValue)));
    }
}

engine::Sequence AnalyticsEvents::LogAfterWait(std::string name, std::string parameterName,
                                               std::string parameterValue) {
    co_await wait;
    if (isReady.load()) {
        engine().System<sdk::AnalyticsService>().LogEvent(name, parameterName, parameterValue);
    }
}

// Nothing is queued: a property set before isReady turns true is lost.
void AnalyticsEvents::SetUserProperty(const std::string& name, const std::string& property) {
    engine::Engine* running = engine::Engine::TryCurrent();
    if (isReady.load() && running) {
        running->System<sdk::AnalyticsService>().SetUserProperty(name, property);
    }
}

}  // namespace game
