/*
 * Drives a toggle and a button directly through their setters and Click(), and records what their
 * listeners receive. Each fixture builds one widget with a persistent listener, the kind that
 * RemoveAllListeners keeps, and runs a frame before the test starts. Tests compare the record with
 * the exact calls expected, and step further frames only to follow the scale pulse of a pressed
 * button.
 */
#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/toggle.h"
#include "tests/engine/ui/ui_fixture.h"

namespace {

using ui_testing::UiTest;

class ToggleTest : public UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        auto* object = Element(canvasObject, "musicToggle", {0.5f, 0.5f}, {200, 100});
        toggle = object->AddComponent<engine::Toggle>();
        check = engine().CreateObject("check", &object->transform());
        toggle->onGraphic = check->ref();
        toggle->onValueChanged.AddPersistentListener([this](bool on) { changes.push_back(on); });
        Frames(1);
    }
    engine::Toggle* toggle = nullptr;
    engine::SceneObject* check = nullptr;
    std::vector<bool> changes;
};

TEST_F(ToggleTest, FiresOncePerRealChangeAndNeverForTheStateItShows) {
    ASSERT_TRUE(toggle->isOn());
    toggle->SetIsOn(true);
    EXPECT_TRUE(changes.empty());

    toggle->SetIsOn(false);
    toggle->SetIsOn(false);
    EXPECT_EQ(changes, std::vector<bool>({false}));
    EXPECT_FALSE(check->activeSelf());

    EXPECT_TRUE(toggle->Click());
    EXPECT_EQ(changes, std::vector<bool>({false, true}));
    EXPECT_TRUE(check->activeSelf());

    // The graphic still follows the state, while the count stays at 2 because listeners are
    // skipped.
    toggle->SetIsOnWithoutNotify(false);
    EXPECT_EQ(changes.size(), 2u);
    EXPECT_FALSE(check->activeSelf());
}

TEST_F(ToggleTest, ListenerThatWritesTheNewStateBackEndsThere) {
    // A settings screen wires the change event to a setter that sets the toggle again.
    int setterCalls = 0;
    toggle->onValueChanged.AddPersistentListener([this, &setterCalls](bool on) {
        ++setterCalls;
        // The inner call asks for the state the toggle already has, so it notifies nobody and the
        // recursion ends. This works only if the toggle stores the new state before it calls its
        // listeners.
        toggle->SetIsOn(on);
    });
    toggle->SetIsOn(false);
    EXPECT_EQ(setterCalls, 1);
    EXPECT_EQ(changes.size(), 1u);
}

class ButtonTest : public UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        object = Element(canvasObject, "noThanksBtn", {0.5f, 0.5f}, {300, 120});
        button = object->AddComponent<engine::Button>();
        button->onClick.AddPersistentListener([this] { calls.push_back("scene"); });
        Frames(1);
    }
    engine::SceneObject* object = nullptr;
    engine::Button* button = nullptr;
    std::vector<std::string> calls;
};

TEST_F(ButtonTest, RemoveAllListenersDropsRunTimeOnesAndKeepsSceneWiredOnes) {
    button->onClick.AddListener([this] { calls.push_back("old"); });
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener([this] { calls.push_back("new"); });

    EXPECT_TRUE(button->Click());
    EXPECT_EQ(calls, std::vector<std::string>({"scene", "new"}));
    EXPECT_EQ(button->onClick.persistentListenerCount(), 1);
    EXPECT_EQ(button->onClick.runtimeListenerCount(), 1);
}

TEST_F(ButtonTest, ListenerReplacingListenersMidClickTakesEffectNextClick) {
    button->onClick.AddListener([this] {
        calls.push_back("first");
        // Runs inside the click that called it. The click under way must not pick up "second", and
        // the next one no longer has "first"; the persistent "scene" stays in both.
        button->onClick.RemoveAllListeners();
        button->onClick.AddListener([this] { calls.push_back("second"); });
    });
    button->Click();
    button->Click();
    EXPECT_EQ(calls, std::vector<std::string>({"scene", "first", "scene", "second"}));
}

TEST_F(ButtonTest, ClickRefusedWhenInactiveOrNotInteractable) {
    button->interactable = false;
    EXPECT_FALSE(button->Click());
    // Each condition is put back before the next is tried, so each refusal has one cause.
    button->interactable = true;
    object->SetActive(false);
    EXPECT_FALSE(button->Click());
    object->SetActive(true);
    button->SetEnabled(false);
    EXPECT_FALSE(button->Click());
    EXPECT_TRUE(calls.empty());
}

TEST_F(ButtonTest, PressPulsesScaleOnRealTimeAndRestoresIt) {
    object->transform().SetLocalScale({1.5f, 1.5f, 1.0f});
    engine().SetTimeScale(0.0);  // a paused game still answers taps
    button->Click();
    // Four frames in, the scale lies between 1.35 and 1.5. It moves although game time stands
    // still, and it starts from the object's own 1.5 rather than from 1.
    Frames(4);
    EXPECT_TRUE(button->pulsing());
    EXPECT_LT(object->transform().localScale().x, 1.5f);
    EXPECT_GT(object->transform().localScale().x, 1.5f * 0.9f);
    RunFor(engine::Selectable::kPulseSeconds);
    EXPECT_FALSE(button->pulsing());
    EXPECT_EQ(object->transform().localScale(), engine::Vec3(1.5f, 1.5f, 1.0f));
}

TEST_F(ButtonTest, HidingTheButtonMidPulseLeavesItAtRestScale) {
    button->Click();
    Frames(3);
    ASSERT_LT(object->transform().localScale().x, 1.0f);
    object->SetActive(false);
    // No frame runs between hiding the button and the checks, so the scale cannot have been
    // restored by the pulse running out.
    object->SetActive(true);
    EXPECT_EQ(object->transform().localScale(), engine::Vec3(1.0f));
    EXPECT_FALSE(button->pulsing());
}

}  // namespace
