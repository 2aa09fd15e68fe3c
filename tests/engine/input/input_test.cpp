/*
 * Feeds input events between engine frames and checks what the game reads once a frame has run.
 * Key and pointer tests squeeze pressed, held and released into a three-character string and
 * compare it frame by frame. Tap tests register interceptors and world pickers that add their
 * names to one shared list, which shows both the order of asking and where a tap stopped. Events
 * have to be fed before the frame that should see them, since nothing is read or routed until it
 * runs.
 */
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/input.h"
#include "tests/support/engine_fixture.h"

namespace {

using engine::Input;
using engine::Key;
using engine::Vec2;

class InputTest : public testing_support::EngineTest {
  protected:
    Input& input() { return engine().System<Input>(); }
    // What the game reads about one key in the frame just run: D pressed, H held, U released.
    std::string State(Key key) {
        std::string s;
        // A dot stands for false, so ".H." is a key held since an earlier frame and "..U" one let
        // go in this frame.
        s += input().GetKeyDown(key) ? 'D' : '.';
        s += input().GetKey(key) ? 'H' : '.';
        s += input().GetKeyUp(key) ? 'U' : '.';
        return s;
    }
};

// Each frame feeds the key A with some events before it runs: '+' down, '-' up, '*' pressed for
// one frame by a script. The expected state is read after the frame.
struct KeyCase {
    const char* name;
    std::vector<std::string> events;
    // One state for each entry of events, as both are indexed by the frame.
    std::vector<std::string> expected;
};

// GoogleTest finds this by argument type and prints the case's name in place of its raw bytes.
void PrintTo(const KeyCase& c, std::ostream* os) {
    *os << c.name;
}

// A key changes at most once a frame and further changes wait. "+-+-" in one gap therefore plays
// out over four frames: down, up, down, up. A down for a key already down, or an up for one
// already up, changes nothing and costs no frame.
const KeyCase kKeyCases[] = {
    {"HeldOverFrames", {"+", "", "", "-", ""}, {"DH.", ".H.", ".H.", "..U", "..."}},
    {"PressAndReleaseBetweenFrames", {"+-", "", ""}, {"DH.", "..U", "..."}},
    {"ScriptedPressLastsOneFrame", {"*", "", ""}, {"DH.", "..U", "..."}},
    {"RepeatedDownPressesOnce", {"+", "+", "++", "-"}, {"DH.", ".H.", ".H.", "..U"}},
    {"UpWithoutDownDoesNothing", {"-", ""}, {"...", "..."}},
    {"ReleaseAndPressAgainBetweenFrames", {"+", "-+", ""}, {"DH.", "..U", "DH."}},
    {"QuickTapsAreNotLost", {"+-+-", "", "", ""}, {"DH.", "..U", "DH.", "..U"}},
};

class KeyTableTest : public InputTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(KeyTableTest, PressedHeldReleased) {
    const KeyCase& c = GetParam();
    // Guards expected[f] below against a table row whose lists differ in length.
    ASSERT_EQ(c.events.size(), c.expected.size());
    for (std::size_t f = 0; f < c.events.size(); ++f) {
        for (char e : c.events[f]) {
            if (e == '*') {
                input().PressForOneFrame(Key::A);
            } else {
                input().SetKeyDown(Key::A, e == '+');
            }
        }
        // Runs even when the frame's event string is empty, which is how changes still waiting
        // from earlier frames come out.
        Frames(1);
        EXPECT_EQ(State(Key::A), c.expected[f]) << "frame " << f;
        EXPECT_EQ(State(Key::D), "...") << "other keys stay untouched";
    }
}

// The case names become part of the test names, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Keys, KeyTableTest, ::testing::ValuesIn(kKeyCases),
                         [](const auto& param) { return std::string(param.param.name); });

// The pointer as a dragging tool sees it: moves while held keep it held, and a release and a new
// press between two frames read as two frames, as keys do.
TEST_F(InputTest, PointerPressDragAndRelease) {
    struct Frame {
        std::vector<std::pair<Vec2, bool>> events;
        std::string state;
        Vec2 at;
    };
    // Moves with the same button state merge into the last one: (3,3) and (4,4) read as (4,4) in
    // one frame. A press that follows a release waits along with its position, so the fourth frame
    // still reports (5,5) and the fifth (6,6), although nothing new was fed.
    const Frame frames[] = {
        {{{{1, 1}, false}}, "...", {1, 1}},
        {{{{2, 2}, true}}, "DH.", {2, 2}},
        {{{{3, 3}, true}, {{4, 4}, true}}, ".H.", {4, 4}},
        {{{{5, 5}, false}, {{6, 6}, true}}, "..U", {5, 5}},
        {{}, "DH.", {6, 6}},
        {{{{7, 7}, false}}, "..U", {7, 7}},
        {{}, "...", {7, 7}},
    };
    int index = 0;
    for (const Frame& f : frames) {
        for (const auto& [at, down] : f.events) {
            input().SetPointer(at, down);
        }
        Frames(1);
        std::string state;
        state += input().GetPointerDown() ? 'D' : '.';
        state += input().GetPointer() ? 'H' : '.';
        state += input().GetPointerUp() ? 'U' : '.';
        EXPECT_EQ(state, f.state) << "frame " << index;
        EXPECT_EQ(input().pointerPosition(), f.at) << "frame " << index;
        ++index;
    }
}

TEST_F(InputTest, HorizontalAxisFromLettersAndArrows) {
    struct Case {
        std::vector<Key> held;
        float axis;
    };
    // Two keys for the same side count once, giving -1 and not -2, while opposite sides cancel to
    // 0 even when one is a letter and the other an arrow.
    const Case cases[] = {
        {{}, 0.0f},
        {{Key::A}, -1.0f},
        {{Key::Left}, -1.0f},
        {{Key::D}, 1.0f},
        {{Key::Right}, 1.0f},
        {{Key::A, Key::Left}, -1.0f},
        {{Key::A, Key::D}, 0.0f},
        {{Key::Left, Key::D}, 0.0f},
        {{Key::W, Key::Up}, 0.0f},
    };
    for (const Case& c : cases) {
        for (Key k : c.held) {
            input().SetKeyDown(k, true);
        }
        Frames(1);
        EXPECT_EQ(input().GetAxisRaw("Horizontal"), c.axis) << c.held.size() << " keys";
        EXPECT_EQ(input().GetAxisRaw("Vertical"), 0.0f) << "only Horizontal is an axis";
        // All cases share one engine, so the keys are let go and a frame is run before the next
        // case starts.
        for (Key k : c.held) {
            input().SetKeyDown(k, false);
        }
        Frames(1);
    }
}

TEST_F(InputTest, JumpIsTheSpaceBar) {
    input().SetKeyDown(Key::Space, true);
    Frames(1);
    EXPECT_TRUE(input().GetButtonDown("Jump"));
    EXPECT_TRUE(input().GetButton("Jump"));
    EXPECT_FALSE(input().GetButton("Fire"));
    // With no new event the press is over after one frame, but the hold goes on.
    Frames(1);
    EXPECT_FALSE(input().GetButtonDown("Jump"));
    EXPECT_TRUE(input().GetButton("Jump"));
    input().SetKeyDown(Key::Space, false);
    Frames(1);
    EXPECT_FALSE(input().GetButton("Jump"));
}

TEST_F(InputTest, KeyNamesRoundTrip) {
    for (int i = 1; i < static_cast<int>(Key::Count); ++i) {
        const Key key = static_cast<Key>(i);
        EXPECT_EQ(engine::KeyFromName(engine::KeyName(key)), key) << engine::KeyName(key);
    }
    // A name that belongs to no key, the empty one included, gives Unknown.
    EXPECT_EQ(engine::KeyFromName("Space"), Key::Space);
    EXPECT_EQ(engine::KeyFromName("Q"), Key::Unknown);
    EXPECT_EQ(engine::KeyFromName(""), Key::Unknown);
}

// Puts a picker of rank 0 that takes every tap under each test, so a tap nobody else took ends the
// list with "world".
class TapDispatchTest : public InputTest {
  protected:
    void SetUp() override {
        InputTest::SetUp();
        input().AddWorldPicker(0, [this](Vec2) {
            heard.push_back("world");
            return true;
        });
    }
    // An interceptor that records its name and takes the taps left of `edge`.
    int AddLayer(const std::string& name, float edge) {
        // Name and edge are captured by value because the interceptor outlives this call. The id
        // returned is what removes it later.
        return input().AddTapInterceptor([this, name, edge](Vec2 p) {
            heard.push_back(name);
            return p.x < edge;
        });
    }
    void Tap(Vec2 p) {
        input().QueueTap(p);
        Frames(1);
    }
    std::vector<std::string> heard;
};

// The layer added last is asked first. At x = 10 the popup takes the tap (10 < 50), at 70 it
// declines and the board takes it, and at 200 both decline and the world gets it.
TEST_F(TapDispatchTest, TopLayerFirstAndTheWorldOnlyGetsWhatNobodyTook) {
    AddLayer("board ui", 100.0f);
    AddLayer("popup", 50.0f);
    Tap({10, 0});
    EXPECT_EQ(heard, (std::vector<std::string>{"popup"}));
    heard.clear();
    Tap({70, 0});
    EXPECT_EQ(heard, (std::vector<std::string>{"popup", "board ui"}));
    heard.clear();
    Tap({200, 0});
    EXPECT_EQ(heard, (std::vector<std::string>{"popup", "board ui", "world"}));
    EXPECT_EQ(input().tapsHandled(), 3);
}

TEST_F(TapDispatchTest, TapsWaitForTheNextInputPhase) {
    input().QueueTap({200, 0});
    EXPECT_TRUE(heard.empty());
    input().QueueTap({300, 0});
    Frames(1);
    // Both taps are routed in the one frame; unlike key presses they do not wait for a frame each.
    EXPECT_EQ(heard, (std::vector<std::string>{"world", "world"}));
    Frames(1);
    // Still two: a routed tap is not delivered again.
    EXPECT_EQ(heard.size(), 2u);
}

TEST_F(TapDispatchTest, HandlersMayAddAndRemoveInterceptorsMidTap) {
    const int bottom = AddLayer("bottom", 0.0f);
    // Captured by reference, because the id is known only after AddTapInterceptor has returned, by
    // which time the lambda is already built.
    int self = 0;
    // Closes itself and the layer under it, and opens a new one, all while the tap is routed.
    self = input().AddTapInterceptor([this, &self, bottom](Vec2) {
        heard.push_back("closing");
        input().RemoveTapInterceptor(self);
        input().RemoveTapInterceptor(bottom);
        AddLayer("opened", 0.0f);
        return false;
    });
    Tap({10, 0});
    // Changes made during a tap work both ways: the removed bottom layer is not asked any more,
    // and the newly opened one is first asked on the next tap.
    EXPECT_EQ(heard, (std::vector<std::string>{"closing", "world"}));
    heard.clear();
    Tap({10, 0});
    EXPECT_EQ(heard, (std::vector<std::string>{"opened", "world"}));
}

// World pickers: the higher rank is asked first, equal ranks in the order they came, and one
// that declines passes the tap on; removing one, even from inside a tap, stops it being asked.
TEST_F(TapDispatchTest, WorldPickersAreAskedByRankUntilOneTakesTheTap) {
    // Builds a picker that records its name and takes taps left of its edge.
    const auto picker = [this](const std::string& name, float edge) {
        return [this, name, edge](Vec2 p) {
            heard.push_back(name);
            return p.x < edge;
        };
    };
    const int game = input().AddWorldPicker(10, picker("game", 50.0f));
    input().AddWorldPicker(10, picker("game later", 100.0f));
    // Ranks below the fixture's world picker, which takes whatever reaches it, so this edge of
    // 1000 never comes into play.
    input().AddWorldPicker(-5, picker("never asked", 1000.0f));
    Tap({10, 0});
    EXPECT_EQ(heard, (std::vector<std::string>{"game"}));
    heard.clear();
    Tap({70, 0});
    EXPECT_EQ(heard, (std::vector<std::string>{"game", "game later"}));
    heard.clear();
    Tap({200, 0});
    EXPECT_EQ(heard, (std::vector<std::string>{"game", "game later", "world"}));
    heard.clear();

    int self = 0;
    self = input().AddWorldPicker(20, [this, &self, game](Vec2) {
        heard.push_back("closing");
        input().RemoveWorldPicker(self);
        input().RemoveWorldPicker(game);
        return false;
    });
    Tap({10, 0});
    // Rank 20 is asked first and removes itself and "game" before declining, so the tap goes on to
    // "game later", which takes it as 10 < 100.
    EXPECT_EQ(heard, (std::vector<std::string>{"closing", "game later"}));
    heard.clear();
    Tap({10, 0});
    EXPECT_EQ(heard, (std::vector<std::string>{"game later"}));
}

}  // namespace
