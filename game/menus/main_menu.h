#pragma once

#include <functional>
#include <string>

#include "engine/audio/audio_mixer.h"
#include "engine/core/component.h"
#include "engine/core/sequence.h"
#include "game/levelplay/level_progress.h"
#include "game/menus/main_menu_ui.h"

namespace game {

// The main menu: applies the saved sound switches to the mixer, asks for the banner, reports
// that the menu opened, and carries the operations its buttons call.
class MainMenu : public engine::Component {
  public:
    MainMenuUI UI;
    // Lives as long as the engine.
    engine::AudioMixer* audioMixer = nullptr;
    // Store addresses, from the settings file: this game's page is the prefix followed by the
    // application identifier.
    std::string storePagePrefix;
    std::string developerPage;
    // The test coins button goes with the level picker's button.
    engine::Ref<engine::SceneObject> addCoinsBtn;
    // A short notice for when no store page can be opened.
    engine::Ref<engine::SceneObject> storeUnavailable;
    // The catalogue's two lists, for naming the level Play starts.
    int levelCount = 0;
    int bossLevelCount = 0;

    void Start() override;

    void Play();
    // The gameplay scene for a level played on its own (the daily puzzle), saved progress left
    // as it is. `prepare` runs under the loading overlay before the scene change (making the
    // level can take a moment); when it answers false the overlay goes and the menu stays.
    void OpenGamePlay(std::function<bool()> prepare = {});
    void UpdateCoins();
    // Names the level saved progress starts on the Play button; the level picker calls it too.
    void UpdatePlayLevel();
    void ShowChapter(LevelChoice next);
    void AddCoins();
    void MoreGames();
    void RateUs();

  private:
    void OpenStore(const std::string& address);
    engine::Sequence StartDelay();
    engine::Sequence LoadScene(std::string sceneName, bool doProgress,
                               std::function<bool()> prepare = {});

    engine::WaitForSeconds delay0_1{0.1};
};

}  // namespace game
