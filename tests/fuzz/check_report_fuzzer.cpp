// Any bytes as what the processes of a shared `levels check` send, and as the text they quote:
// the report never throws, prints only valid UTF-8, and prints each level's text at most once.

#include <sstream>
#include <string>
#include <vector>

#include "engine/core/utf8.h"
#include "game/checks/check_report.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    constexpr int kWorkers = 3;
    std::ostringstream out;
    game::SharedReport report(kWorkers, out);
    const std::string_view bytes = fuzz::Bytes(data, size);
    // Each newline-separated piece: its first byte picks the worker and what the piece is.
    for (std::size_t start = 0; start < bytes.size();) {
        std::size_t end = bytes.find('\n', start);
        if (end == std::string_view::npos) {
            end = bytes.size();
        }
        const std::string_view piece = bytes.substr(start, end - start);
        start = end + 1;
        if (piece.empty()) {
            continue;
        }
        const auto head = static_cast<unsigned char>(piece[0]);
        const int worker = head % kWorkers;
        const int position = (head >> 2) % 8;
        const std::string_view text = piece.substr(1);
        std::string line;
        switch ((head >> 5) % 6) {
            case 0:
                line = std::string(text);  // a line as it arrived, whatever it holds
                break;
            case 1:
                line = game::StartingLine(position, text, text);
                break;
            case 2:
                line = game::LevelLine(position, text, head % 2 == 0);
                break;
            case 3:
                line = game::ErrorsLine({std::string(text)});
                break;
            case 4:
                line = game::FramesLine(static_cast<long>(head));
                break;
            default:
                line = game::StoppedLine(text);
                break;
        }
        if ((head >> 5) % 6 != 0) {
            FUZZ_REQUIRE(engine::IsValidUtf8(line), "a worker's line is not valid UTF-8");
        }
        report.Take(worker, line);
    }
    FUZZ_REQUIRE(engine::IsValidUtf8(out.str()), "the report is not valid UTF-8");
    for (int k = 0; k < kWorkers; ++k) {
        FUZZ_REQUIRE(engine::IsValidUtf8(report.Stopped(k, {false, "killed by signal 9"})),
                     "a worker's end is not valid UTF-8");
    }
    for (const std::string& error : report.errors()) {
        FUZZ_REQUIRE(engine::IsValidUtf8(error), "an error is not valid UTF-8");
    }
    FUZZ_REQUIRE(report.levels() <= game::SharedReport::kMaxPosition + 1,
                 "a level beyond any catalogue");
    FUZZ_REQUIRE(static_cast<std::size_t>(report.passed()) <= report.levels(), "the tally");
    return 0;
}
