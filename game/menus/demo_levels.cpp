/*
 * Builds a picker with one button for each level and each boss level, and marks the one the saved
 * progress leads to. The object names given in Start ("Level3", "Boss2") are the link: MarkCurrent
 * builds the same name from the save and looks for it among the list's children. A press writes
 * the save first and then calls onChosen, so a listener reads the new progress.
 */
#include "game/menus/demo_levels.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/text_source.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_list.h"
#include "engine/ui/text.h"
#include "game/levelplay/level_progress.h"
#include "game/records/save_data.h"

namespace game {

void DemoLevels::Start() {
    for (int num = 1; num <= totalLevels; ++num) {
        AddButton("Level" + std::to_string(num), std::to_string(num),
                  [self = refAs<DemoLevels>(), num] {
                      if (DemoLevels* picker = self.get()) {
                          picker->SetLevel(num);
                      }
                  });
    }
    for (int num = 1; num <= totalBossLevels; ++num) {
        AddButton("Boss" + std::to_string(num), "Boss " + std::to_string(num),
                  [self = refAs<DemoLevels>(), num] {
                      if (DemoLevels* picker = self.get()) {
                          picker->SetBossLevel(num);
                      }
                  });
    }
    MarkCurrent(true);
}

void DemoLevels::OnEnable() {
    // The first opening marks in Start, once the buttons exist.
    MarkCurrent(true);
}

void DemoLevels::MarkCurrent(bool scroll) {
    engine::SceneObject* list = content.get();
    if (!list || totalLevels < 1 || totalBossLevels < 1) {
        current_.clear();
        return;
    }
    const SavedProgress saved{SaveData::TangleSnakeLevel(), SaveData::SnakeBossLevel()};
    // The mark follows what ChooseLevel picks from the save, which is not necessarily the button
    // pressed last.
    const LevelChoice choice = ChooseLevel(saved, totalLevels, totalBossLevels);
    // Indices count from 0 and names from 1: levelIndex 4 is "Level5".
    const std::string name = choice.boss ? "Boss" + std::to_string(choice.bossIndex + 1)
                                         : "Level" + std::to_string(choice.levelIndex + 1);
    current_.clear();
    const auto& buttons = list->transform().children();
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        engine::SceneObject& button = buttons[i]->object();
        const bool marked = button.name() == name;
        if (auto* face = button.GetComponent<engine::Image>()) {
            // Every button is coloured on each pass, so the previous mark clears without being
            // looked up.
            face->color = marked ? currentColor : buttonColor;
        }
        if (!marked) {
            continue;
        }
        current_ = name;
        if (auto* scrolling = list->GetComponent<engine::ScrollList>(); scrolling && scroll) {
            // The list scrolls by child index. Levels are added before bosses, so in a list that
            // began empty, with 50 levels, "Boss2" is child 51.
            scrolling->ScrollToShow(static_cast<int>(i));
        }
    }
}

void DemoLevels::AddButton(const std::string& name, const std::string& caption,
                           std::function<void()> onClick) {
    engine::SceneObject* list = content.get();
    engine::SceneObject* item =
        list ? engine().Instantiate(buttonTemplate, engine::Vec3{0.0f}, engine::IdentityQuat(),
                                    &list->transform())
             : nullptr;
    if (!item) {
        engine::Log::Error("DemoLevels: no list or button template to build the picker from");
        return;
    }
    item->SetName(name);
    const auto& children = item->transform().children();
    // Only the template's first child is searched for the caption's text; without one the button
    // still works, uncaptioned.
    if (auto* text =
            children.empty() ? nullptr : children.front()->object().GetComponent<engine::Text>()) {
        text->SetText(caption);
    }
    if (auto* button = item->GetComponent<engine::Button>()) {
        button->onClick.AddListener(std::move(onClick));
    }
}

void DemoLevels::SetLevel(int lvlNum) {
    // No MarkCurrent is needed here: the picker closes, and OnEnable marks afresh from the save at
    // the next opening.
    SaveData::TangleSnakeLevel(lvlNum);
    object().SetActive(false);
    if (onChosen) {
        onChosen();
    }
}

void DemoLevels::SetBossLevel(int num) {
    // Saved before marking, because MarkCurrent reads the progress back from SaveData.
    SaveData::SnakeBossLevel(num);
    // The picker stays open: the mark follows, the list stays where the player scrolled it.
    MarkCurrent(false);
    if (onChosen) {
        onChosen();
    }
}

}  // namespace game
