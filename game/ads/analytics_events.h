#pragma once

#include <atomic>
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/sequence.h"

namespace game {

// The game's one door to analytics. Lives from the first scene on and survives loads. Every
// event waits 0.6 s of real time and is dropped when the analytics service has not reported
// its dependencies ready by then.
class AnalyticsEvents : public engine::Component {
  public:
    // Written by the dependency check's worker thread, read on the main thread.
    static inline std::atomic<bool> isReady{false};
    static inline engine::Ref<AnalyticsEvents> instance;

    static void Event(std::string name, std::string parameterName, std::string parameterValue);
    static void SetUserProperty(const std::string& name, const std::string& property);

    void Awake() override;
    void Start() override;

  private:
    engine::Sequence Initialise();
    engine::Sequence LogAfterWait(std::string name, std::string parameterName,
                                  std::string parameterValue);

    // One wait shared by every sequence; each await runs its own full 0.6 s.
    static inline const engine::WaitForSecondsRealtime wait{0.6};
};

}  // namespace game
