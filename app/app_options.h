#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace app {

// A day of frames at 60 Hz is far more than any tool run needs.
inline constexpr long kMaxFrames = 60L * 60 * 60 * 24;

// Everything the command line can set.
struct AppOptions {
    enum class Mode {
        Play,
        Bake,
        LevelsCheck,
        LevelsSolve,
        LevelsStats,
        LevelsGenerate,
        LevelsPreview,
        LevelsDaily,
        Soak
    };
    Mode mode = Mode::Play;
    bool headless = false;
    bool quiet = false;
    std::filesystem::path dataDir;  // empty: the platform default
    std::uint64_t seed = 1;
    std::filesystem::path scenario;
    long frames = 0;  // headless runs without a scenario: how many frames (0: until quit)
    int windowWidth = 540;
    int windowHeight = 960;
    std::string startScene;
    std::filesystem::path levelsDir;
    std::filesystem::path settingsFile;
    std::filesystem::path remoteConfigFile;
    std::filesystem::path contentDir;
    std::filesystem::path screenshotDir = ".";
    bool offline = false;
    bool testAds = false;
    // Level tools: which levels the check plays out (see game::LevelsCheckOptions), the file to
    // solve, and whether stats come as JSON lines.
    int playEvery = 1;
    int jobs = 0;  // levels check processes; 0: as many as the machine has, up to four
    std::filesystem::path levelFile;
    bool json = false;
    int soakLevels = 100;
    // levels generate
    std::uint64_t generateSeed = 1;
    int generateCount = 1;
    int generateFirst = 1;
    bool generateBoss = false;
    int generateJobs = 0;  // 0: one thread a core, up to eight
    // levels generate --out, levels preview --out
    std::filesystem::path outPath;
    // levels preview: one level file, or a catalogue folder for a contact sheet
    std::filesystem::path previewFile;
    std::filesystem::path previewSheet;
    std::string previewPick;  // with --sheet: "1,25,b3"
    // levels daily DATE
    std::string dailyDate;
    // knotted edit [FILE]
    std::filesystem::path editFile;
};

// Parses argv. On --help or a usage error returns the exit code to stop with.
std::optional<int> ParseOptions(int argc, char** argv, AppOptions& options);

}  // namespace app
