/*
 * Registers a scene whose label component runs an endless coroutine, raising a counter once a
 * second and updating both the text it displays and the log.
 */
#include "app/sandbox_scene.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/text_source.h"

namespace app {
namespace {

// Counts whole seconds of game time and shows them.
class TickLabel : public engine::Component, public engine::TextSource {
  public:
    void Start() override { StartSequence(Tick()); }
    // Returns a reference to the member, so it shows the latest text and lasts as long as the
    // component.
    const std::string& displayedText() const override { return text_; }

  private:
    // The loop has no exit of its own. Each pass waits before it counts, so "Ticks: 0" stays up
    // for the first second.
    engine::Sequence Tick() {
        const engine::WaitForSeconds second{1.0};
        for (;;) {
            co_await second;
            ++ticks_;
            text_ = "Ticks: " + std::to_string(ticks_);
            engine::Log::Info("sandbox tick " + std::to_string(ticks_));
        }
    }
    int ticks_ = 0;
    std::string text_ = "Ticks: 0";
};

}  // namespace

void RegisterSandboxScene(engine::Engine& engine) {
    engine.scenes().Register("Sandbox", [](engine::Engine& e) {
        e.CreateObject("tickLabel")->AddComponent<TickLabel>();
        auto* hidden = e.CreateObject("hiddenPanel");
        hidden->SetActive(false);
    });
}

}  // namespace app
