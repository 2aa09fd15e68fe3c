#include "game/menus/demo_levels.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/text_source.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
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
    if (auto* text =
            children.empty() ? nullptr : children.front()->object().GetComponent<engine::Text>()) {
        text->SetText(caption);
    }
    if (auto* button = item->GetComponent<engine::Button>()) {
        button->onClick.AddListener(std::move(onClick));
    }
}

void DemoLevels::SetLevel(int lvlNum) {
    SaveData::TangleSnakeLevel(lvlNum);
    object().SetActive(false);
}

void DemoLevels::SetBossLevel(int num) {
    SaveData::SnakeBossLevel(num);
}

}  // namespace game
