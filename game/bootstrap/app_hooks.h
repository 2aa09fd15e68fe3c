#pragma once

#include <filesystem>

namespace engine {
class Engine;
}  // namespace engine

namespace game {

// What the executable tells the game about where things are. Empty paths take the defaults.
struct GameOptions {
    std::filesystem::path dataDir;           // analytics.jsonl goes here; empty: the platform's
    std::filesystem::path contentDir;        // empty: the game's own content/ folder
    std::filesystem::path levelsDir;         // empty: <content>/levels
    std::filesystem::path settingsFile;      // empty: <content>/settings.json
    std::filesystem::path remoteConfigFile;  // empty: <content>/remote_config.json
    std::filesystem::path adsFile;           // empty: <content>/ads.json
    bool testAds = false;                    // serve test ads whatever the settings say
    // False for tools that play the game in passing (the level check): nothing is written to
    // the data folder, so nothing is left behind even when the tool is killed.
    bool writeFiles = true;
    // False for a tool that reports a refused catalogue itself, so no reason is said twice.
    bool logCatalogueErrors = true;
    // The game reads a level's file when the level first comes up; a tool that goes through
    // every level reads them all at the start, so a broken file refuses the catalogue at once.
    bool readEveryLevel = false;
    // `knotted edit FILE`: the level file the scene "LevelEditor" edits; empty: no editor.
    std::filesystem::path editFile;
};

// Loads settings, remote configuration values, the level catalogue and the skinning data,
// configures the analytics and remote configuration stand-ins and registers the scenes
// "Consent", "SplashScreen", "MainMenu" and "GamePlay" (and "LevelEditor" given an editFile).
// Broken content is logged with its file, field and reason and never stops the game: a refused
// catalogue shows a notice instead of play.
// Returns false when anything was refused.
bool RegisterGame(engine::Engine& engine, const GameOptions& options);

}  // namespace game
