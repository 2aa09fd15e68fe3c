/*
 * Builds a CLI11 parser whose options write straight into the caller's AppOptions, then settles by
 * hand what CLI11 has no rule for: the two halves of the window size, the editor's defaults and
 * the run mode. Control passes from declaring to parsing to these later steps, and a refusal on
 * the way ends it with an exit status. An empty result means "carry on"; a held value, 0 included,
 * means "stop with this". Since the fields are bound by reference, the struct may already be
 * partly filled when a later check refuses the input.
 */
#include "app/app_options.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <regex>
#include <string>

namespace app {

namespace {

// CLI11's own range check prints the double range in full for a negative seed, and a number
// past 64 bits must be refused, not clamped to the largest one.
const CLI::Validator kSeedNumber(
    [](std::string& text) -> std::string {
        // from_chars reports a number past the type as out of range instead of clamping it:
        // 18446744073709551615 is taken, 18446744073709551616 is refused. It accepts no minus sign
        // for an unsigned type, so -1 fails too.
        std::uint64_t value = 0;
        const char* last = text.data() + text.size();
        const auto [end, error] = std::from_chars(text.data(), last, value);
        // The empty test matters because find_first_not_of also answers npos for a text with no
        // characters at all.
        const bool digits =
            !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
        // For a CLI11 validator an empty string means the text is accepted, and other text is the
        // error to show. The parsed value is dropped here; the option does its own conversion
        // afterwards.
        return digits && error == std::errc() && end == last
                   ? std::string()
                   : "expected a whole number from 0 to 18446744073709551615, got " + text;
    },
    "UINT64");

// Below this a window has no room for the interface; above it no screen shows it.
constexpr int kMinWindowSide = 100;
constexpr int kMaxWindowSide = 16384;

// CLI11 words an option given twice as "At Most 1 required but received 2"; this finds the
// option so the message can name it plainly.
const CLI::Option* RepeatedOption(const CLI::App& app) {
    // Searches depth first, an app's own options before those of its subcommands, and stops at the
    // first match. Null means that nothing was repeated.
    for (const CLI::Option* option : app.get_options()) {
        // A flag takes no value, so its expected maximum is 0; raising it to 1 keeps a flag given
        // once from looking repeated.
        const auto most = static_cast<std::size_t>(std::max(option->get_items_expected_max(), 1));
        // Options with another policy merge or pick among their values, so a high count is no
        // error for them.
        if (option->get_multi_option_policy() == CLI::MultiOptionPolicy::Throw &&
            option->count() > most) {
            return option;
        }
    }
    // The filter that accepts everything asks for all declared subcommands. One that was not used
    // does no harm, as its options have a count of 0.
    for (const CLI::App* sub : app.get_subcommands([](const CLI::App*) { return true; })) {
        if (const CLI::Option* option = RepeatedOption(*sub)) {
            return option;
        }
    }
    return nullptr;
}

// Chooses between CLI11's own text and a plainer one. `--seed 1 --seed 2` becomes "--seed was
// given twice; give it once", and a third one makes it "3 times".
std::string UsageError(const CLI::App& cli, const CLI::ParseError& error) {
    // An ArgumentMismatch can also mean too few values. The search then finds no repeated option,
    // and CLI11's message is used after all.
    const CLI::Option* repeated =
        dynamic_cast<const CLI::ArgumentMismatch*>(&error) ? RepeatedOption(cli) : nullptr;
    if (!repeated) {
        return error.what();
    }
    const std::size_t times = repeated->count();
    return repeated->get_name() + " was given " +
           (times == 2 ? std::string("twice") : std::to_string(times) + " times") +
           "; give it once";
}

}  // namespace

// The order inside matters: all options must be declared before the parse, and the window, editor
// and mode steps read what the parse stored. Defaults come from the struct as passed in, since an
// option that is not given leaves its field alone.
std::optional<int> ParseOptions(int argc, char** argv, AppOptions& o) {
    CLI::App cli{"Knotted: untangle the snakes, one tap at a time."};
    cli.set_help_all_flag("--help-all", "Show every subcommand's options");
    // Kept as text because one option fills two fields. Staying empty is also how the editor step
    // below knows that no size was asked for.
    std::string window;

    cli.add_flag("--headless", o.headless, "Run without a window (tests, tools, CI)");
    cli.add_flag("--quiet", o.quiet, "Do not echo the log to stderr");
    cli.add_option("--data-dir", o.dataDir, "Folder for saved progress and exports");
    cli.add_option("--seed", o.seed, "Seed of the random generator")->check(kSeedNumber);
    cli.add_option("--scenario", o.scenario, "Run a scenario file and exit with its status")
        ->check(CLI::ExistingFile);
    // The upper bound is 60 * 60 * 60 * 24 = 5184000 frames; a larger number is a usage error, not
    // cut down to the bound.
    cli.add_option("--frames", o.frames, "Stop after this many frames (0: run until quit)")
        ->check(CLI::Range(0L, kMaxFrames));
    cli.add_option("--window", window, "Window size in points, WxH (default 540x960)");
    cli.add_option("--scene", o.startScene, "Scene to start in");
    cli.add_option("--levels", o.levelsDir, "Folder with catalogue.json and level files");
    cli.add_option("--settings", o.settingsFile, "Settings file (store addresses, identifiers)");
    cli.add_option("--remote-config", o.remoteConfigFile, "Server-side remote configuration");
    cli.add_option("--content", o.contentDir, "Content folder (default: the game's content/)");
    cli.add_option("--screenshot-dir", o.screenshotDir, "Where `screenshot NAME` saves PNGs");
    cli.add_flag("--offline", o.offline, "Start with the network unreachable");
    cli.add_flag("--test-ads", o.testAds,
                 "Serve test ads: test ad units, the mediation debugger, the test buttons");

    auto* bake = cli.add_subcommand("bake", "Bake the snakes' skinning data into content/");
    auto* levels = cli.add_subcommand("levels", "Level catalogue tools");
    auto* check = levels->add_subcommand(
        "check", "Prove every level with the solver, play it out headless and report it");
    // Fills the same field as the top-level --levels, so the folder can be given before or after
    // the subcommand.
    check->add_option("--levels", o.levelsDir, "Folder with catalogue.json and level files");
    check
        ->add_option("--play-every", o.playEvery,
                     "Play out levels 1, 1+N, 1+2N... of each list (0: prove only)")
        ->check(CLI::Range(0, 1000000));
    check
        ->add_option("--jobs", o.jobs,
                     "Processes that share the levels (0: one a core, up to 4); every level's "
                     "line is the same for any number")
        ->check(CLI::Range(0, 64));
    auto* solve = levels->add_subcommand("solve", "Print a shortest clearing order of one level");
    solve->add_option("FILE", o.levelFile, "Level file")->required();
    auto* stats = levels->add_subcommand("stats", "Print the grading measures of every level");
    stats->add_option("--levels", o.levelsDir, "Folder with catalogue.json and level files");
    stats->add_flag("--json", o.json, "One JSON object a line");
    auto* generate = levels->add_subcommand("generate", "Generate levels on the difficulty curve");
    // This --seed has its own field. In `--seed 5 levels generate --seed 7` the game's seed
    // becomes 5 and the catalogue's 7.
    generate->add_option("--seed", o.generateSeed, "Seed of the catalogue")
        ->required()
        ->check(kSeedNumber);
    generate->add_option("--count", o.generateCount, "How many levels")
        ->required()
        ->check(CLI::Range(1, 1000));
    generate->add_option("--first", o.generateFirst, "Number of the first level (default 1)")
        ->check(CLI::Range(1, 1000));
    generate->add_flag("--boss", o.generateBoss, "Generate boss levels");
    generate
        ->add_option("--jobs", o.generateJobs,
                     "Threads (0: one a core, up to 8); the files are the same for any number")
        ->check(CLI::Range(0, 64));
    generate->add_option("--out", o.outPath, "Folder to write the levels into")->required();
    auto* preview = levels->add_subcommand("preview", "Draw a level (or a contact sheet) to a PNG");
    // The pointer is kept so that --sheet can exclude this option. Giving both fails in the parse;
    // giving neither is caught after it, where the mode is chosen.
    auto* previewFile =
        preview->add_option("FILE", o.previewFile, "A level file")->check(CLI::ExistingFile);
    preview->add_option("--sheet", o.previewSheet, "A catalogue folder: draw every level")
        ->check(CLI::ExistingDirectory)
        ->excludes(previewFile);
    preview->add_option("--pick", o.previewPick, "With --sheet: only these levels, e.g. 1,25,b3");
    preview->add_option("--out", o.outPath, "PNG to write")->required();
    auto* daily =
        levels->add_subcommand("daily", "Write the daily puzzle of a date as a level file");
    daily->add_option("DATE", o.dailyDate, "The date, YYYY-MM-DD")->required();
    daily->add_option("--out", o.outPath, "Level file to write")->required();
    // `levels` alone does nothing, so exactly one of its tools must be named. The top level has no
    // such rule, which lets a bare command line start the game.
    levels->require_subcommand(1);
    auto* soak = cli.add_subcommand(
        "soak", "Play many levels back to back in one process and report resident memory");
    // Here --levels is a number with a field of its own, unlike the folder option of the same name
    // at the top level.
    soak->add_option("--levels", o.soakLevels, "How many levels (default 100)")
        ->check(CLI::Range(1, 1'000'000));
    auto* edit = cli.add_subcommand(
        "edit", "Open the level editor on a level file (a new level when it does not exist)");
    // Neither required nor checked for existence, because a new level starts from a file that is
    // not there yet.
    edit->add_option("FILE", o.editFile, "Level file to edit (default: level.json)");
    // Options of the game itself (--content, --quiet...) may follow a subcommand too.
    for (auto* sub : {bake, levels, check, solve, stats, generate, preview, daily, edit}) {
        // An option that a subcommand does not know goes up to its parent. `levels check --content
        // DIR` passes through two of them, so `levels` must let it through as well as `check`.
        sub->fallthrough();
    }

    try {
        // CLI11 reports help as an exception too. Those types derive from ParseError, so their
        // handlers must stand before the general one, or asking for help would end as a usage
        // error with status 2.
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        // Prints the help text and gives 0. The caller still stops, as it looks at whether a value
        // is held and not at the value.
        return cli.exit(e);
    } catch (const CLI::CallForAllHelp& e) {
        return cli.exit(e);
    } catch (const CLI::CallForVersion& e) {
        return cli.exit(e);
    } catch (const CLI::ParseError& e) {
        // A usage error stops like a scenario that cannot run: status 2, with what was wrong.
        std::fprintf(stderr, "knotted: %s\nRun with --help for usage.\n",
                     UsageError(cli, e).c_str());
        return 2;
    }
    if (!window.empty()) {
        // The whole text must match, so "540x960" passes while "540x960 " and "540X960" do not. At
        // most five digits a side also keeps std::stoi below from overflowing.
        static const std::regex kSize(R"((\d{2,5})x(\d{2,5}))");
        std::smatch m;
        if (!std::regex_match(window, m, kSize)) {
            std::fprintf(stderr, "--window: expected WxH such as 540x960, got \"%s\"\n",
                         window.c_str());
            return 2;
        }
        o.windowWidth = std::stoi(m[1]);
        o.windowHeight = std::stoi(m[2]);
        // The pattern is wider than the limits: 99x960 matches it but its smaller side is under
        // 100, and 540x20000 fails on its larger side.
        if (std::min(o.windowWidth, o.windowHeight) < kMinWindowSide ||
            std::max(o.windowWidth, o.windowHeight) > kMaxWindowSide) {
            std::fprintf(stderr, "--window: each side must be from %d to %d, got \"%s\"\n",
                         kMinWindowSide, kMaxWindowSide, window.c_str());
            return 2;
        }
    }
    // The editor has no mode of its own. It stays in Play and differs by its start scene, so it
    // goes through the normal game start with a window.
    if (edit->parsed()) {
        if (o.editFile.empty()) {
            o.editFile = "level.json";
        }
        // A scene named with --scene wins over the editor.
        if (o.startScene.empty()) {
            o.startScene = "LevelEditor";
        }
        // The board and the panel side by side, unless a size was asked for.
        if (window.empty()) {
            o.windowWidth = 1280;
            o.windowHeight = 900;
        }
    }
    // The first subcommand found in this order sets the mode. The level tools are tested by their
    // own name, not through `levels`, which counts as parsed for each of them. Without a match the
    // mode keeps its initial Play.
    if (bake->parsed()) {
        o.mode = AppOptions::Mode::Bake;
        o.headless = true;
    } else if (check->parsed()) {
        o.mode = AppOptions::Mode::LevelsCheck;
        o.headless = true;
    } else if (solve->parsed()) {
        o.mode = AppOptions::Mode::LevelsSolve;
    } else if (stats->parsed()) {
        o.mode = AppOptions::Mode::LevelsStats;
    } else if (soak->parsed()) {
        o.mode = AppOptions::Mode::Soak;
        o.headless = true;
    } else if (generate->parsed()) {
        o.mode = AppOptions::Mode::LevelsGenerate;
        o.headless = true;
    } else if (daily->parsed()) {
        o.mode = AppOptions::Mode::LevelsDaily;
        o.headless = true;
    } else if (preview->parsed()) {
        // Equal emptiness means none or both were given. Both is already refused by the parse, so
        // this catches `levels preview --out a.png`, where there is nothing to draw.
        if (o.previewFile.empty() == o.previewSheet.empty()) {
            std::fprintf(stderr, "levels preview: give a level FILE or --sheet DIR\n");
            return 2;
        }
        o.mode = AppOptions::Mode::LevelsPreview;
        o.headless = true;
    }
    return std::nullopt;
}

}  // namespace app
