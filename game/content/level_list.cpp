/*
 * Serves a catalogue list's levels from slots, reading a level file only when its record is first
 * needed. Read does the loading and keeps either the record or the reason for refusal; error and
 * operator[] go through it, so either can be the call that reaches the disk. The kept fields are
 * mutable, so these const calls still write to the slot.
 */
#include "game/content/level_content.h"

#include <algorithm>
#include <utility>

#include "game/content/level_loader.h"

namespace game::content {

void LevelList::AddFile(std::filesystem::path file) {
    slots_.push_back(Slot{std::move(file), nullptr, nullptr, {}, false});
}

void LevelList::Add(LevelRecord record) {
    std::filesystem::path file = record.file;
    slots_.push_back(Slot{std::move(file),
                          std::make_shared<const LevelRecord>(std::move(record)),
                          nullptr,
                          {},
                          true});
}

std::shared_ptr<const LevelRecord> LevelList::Read(std::size_t index) const {
    const Slot& slot = slots_[index];
    if (!slot.read) {
        // Set before the load, so a refused file is not tried again: later calls return null and
        // the first error stays.
        slot.read = true;
        LevelLoad load = LoadLevelFile(slot.file);
        if (load.level) {
            slot.record = std::make_shared<const LevelRecord>(std::move(*load.level));
        } else {
            slot.error = std::move(load.error);
        }
    }
    return slot.record;
}

const std::string& LevelList::error(std::size_t index) const {
    Read(index);
    return slots_[index].error;
}

const LevelRecord& LevelList::operator[](std::size_t index) const {
    if (const LevelRecord* record = Read(index).get()) {
        return *record;
    }
    // Refused: an empty record that still names its file.
    const Slot& slot = slots_[index];
    // Made once and kept, because the caller gets a reference that must outlive this call.
    if (!slot.standIn) {
        LevelRecord standIn;
        standIn.file = slot.file;
        slot.standIn = std::make_shared<const LevelRecord>(std::move(standIn));
    }
    return *slot.standIn;
}

std::size_t LevelList::readCount() const {
    return static_cast<std::size_t>(
        std::count_if(slots_.begin(), slots_.end(), [](const Slot& s) { return s.read; }));
}

}  // namespace game::content
