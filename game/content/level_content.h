#pragma once

#include <cstddef>
#include <filesystem>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/spline/spline_curve.h"

namespace game::content {

// Plain records of the level files (see content/levels). Points are board coordinates (x, z);
// the board lies at y = 0. Every default is the record default of the field it fills.

struct PathRecord {
    engine::SplineType type = engine::SplineType::CatmullRom;
    std::vector<engine::Vec2> points;

    bool operator==(const PathRecord&) const = default;
};

struct SnakeRecord {
    PathRecord path;
    engine::Vec4 color{1.0f, 1.0f, 1.0f, 1.0f};
    int length = 0;
    int priority = 0;
    int minIndexForExit = 0;
    bool canTangle = false;

    bool operator==(const SnakeRecord&) const = default;
};

struct TrapRecord {
    float delay = 0.0f;
    std::vector<engine::Vec2> route;

    bool operator==(const TrapRecord&) const = default;
};

struct WallRecord {
    engine::Vec2 center{0.0f};
    engine::Vec2 size{0.0f};

    bool operator==(const WallRecord&) const = default;
};

// The field the level's bodies lie on: an upright rectangle of the board. Walls inside it shape
// its outline. A level without one has the whole field below the top bar and above the banner.
struct BoardRecord {
    engine::Vec2 center{0.0f, -0.6f};
    engine::Vec2 size{17.2f, 20.8f};

    bool operator==(const BoardRecord&) const = default;
};

struct LevelRecord {
    std::filesystem::path file;
    BoardRecord board;
    std::vector<SnakeRecord> snakes;
    std::vector<TrapRecord> traps;
    std::vector<WallRecord> walls;
    int totalMoves = 0;

    bool operator==(const LevelRecord&) const = default;
};

// One list of a catalogue's levels in play order. A level's record is read from its file the
// first time it is asked for and kept (a game plays one level at a time, so start-up reads
// only the list); a list can also hold records already in hand.
class LevelList {
  public:
    // A level whose file is read when its record is first asked for.
    void AddFile(std::filesystem::path file);
    void Add(LevelRecord record);
    void clear() { slots_.clear(); }

    std::size_t size() const { return slots_.size(); }
    bool empty() const { return slots_.empty(); }
    const std::filesystem::path& file(std::size_t index) const { return slots_[index].file; }

    // The level's record, read now if it has not been; null when its file is refused, and then
    // `error` says why ("FILE: FIELD: reason").
    std::shared_ptr<const LevelRecord> Read(std::size_t index) const;
    const std::string& error(std::size_t index) const;
    // The same as a plain record; a refused level reads as one without snakes.
    const LevelRecord& operator[](std::size_t index) const;
    // How many records have been read so far.
    std::size_t readCount() const;

    class const_iterator {
      public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = LevelRecord;
        using difference_type = std::ptrdiff_t;
        using pointer = const LevelRecord*;
        using reference = const LevelRecord&;
        const_iterator(const LevelList* list, std::size_t index) : list_(list), index_(index) {}
        reference operator*() const { return (*list_)[index_]; }
        pointer operator->() const { return &(*list_)[index_]; }
        const_iterator& operator++() {
            ++index_;
            return *this;
        }
        bool operator==(const const_iterator& other) const { return index_ == other.index_; }

      private:
        const LevelList* list_;
        std::size_t index_;
    };
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, slots_.size()}; }

  private:
    struct Slot {
        std::filesystem::path file;
        mutable std::shared_ptr<const LevelRecord> record;
        mutable std::shared_ptr<const LevelRecord> standIn;  // for a refused file
        mutable std::string error;
        mutable bool read = false;
    };
    std::vector<Slot> slots_;
};

// The levels in play order, as catalogue.json lists them.
struct Catalogue {
    std::filesystem::path folder;
    LevelList levels;
    LevelList bossLevels;

    // Level start needs at least one level of each kind.
    bool playable() const { return !levels.empty() && !bossLevels.empty(); }
};

}  // namespace game::content
