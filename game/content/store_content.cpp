/*
 * Loads the shop's JSON into three typed lists and refuses the whole file at its first fault.
 * LoadStore checks the top-level keys and gives each list to ReadList, which checks the length and
 * passes every element to its item reader. All readers share one FieldReader, which keeps the
 * reason for a refusal, and they carry the path of the current field along for that message. Their
 * && chains stop at the first false, so nothing is read after a failure.
 */
#include "game/content/store_content.h"

#include <algorithm>

#include "game/content/field_reader.h"

namespace game::content {
namespace {

using F = FieldReader;
using Json = F::Json;

// No list needs more; a longer one is a typo or a broken export.
constexpr std::size_t kMaxItems = 64;
// Prices fit a balance many times over without ever overflowing a sum of a few.
constexpr int kMaxPrice = 1'000'000;
// Skins 1 to 3 bring their own body geometry; the generator's skin table starts looks at 4.
constexpr std::size_t kGeometrySkins = 3;

// Writes `out` only once the name is known, so a refused pattern leaves the default in place.
bool ReadPattern(F& r, const Json& j, const std::string& field, engine::Pattern& out) {
    std::string name;
    if (!r.String(j, field, name)) {
        return false;
    }
    const auto pattern = engine::PatternFromName(name);
    if (!pattern) {
        return r.Fail(field, "unknown pattern \"" + name + "\"");
    }
    out = *pattern;
    return true;
}

bool ReadNameAndPrice(F& r, const Json& j, const std::string& field, std::string& name,
                      int& price) {
    return r.Required(j, field, "name", [&](const Json& v) {
        return r.String(v, F::Child(field, "name"), name);
    }) && r.Required(j, field, "price", [&](const Json& v) {
        const std::string at = F::Child(field, "price");
        // The ceiling is tested only after Int succeeds, so a failed read keeps its own reason. A
        // price of 1000000 passes and 1000001 is refused.
        return r.Int(v, at, 0, price) &&
               (price <= kMaxPrice || r.Fail(at, "must be at most " + std::to_string(kMaxPrice)));
    });
}

// The figure's two fields, optional, in the object `j` that holds them.
bool ReadFigureFields(F& r, const Json& j, const std::string& field, Figure& out) {
    // A missing key still counts as success and leaves the Figure's default, so an item without
    // "pattern" has Pattern::None.
    return F::Optional(j, "pattern",
                       [&](const Json& v) {
                           return ReadPattern(r, v, F::Child(field, "pattern"), out.pattern);
                       }) &&
           F::Optional(j, "patternColor", [&](const Json& v) {
               return r.Color(v, F::Child(field, "patternColor"), out.patternColor);
           });
}

// A look is an object of its own, so its keys are checked here. ReadFigureFields leaves that check
// to its caller, because a background holds the same two fields among others.
bool ReadLook(F& r, const Json& j, const std::string& field, Figure& out) {
    return r.Object(j, field, {"pattern", "patternColor"}) && ReadFigureFields(r, j, field, out);
}

bool ReadBackground(F& r, const Json& j, const std::string& field, BackgroundItem& out) {
    // The key list must also name the two figure fields, since they sit directly in the
    // background's object.
    return r.Object(j, field, {"name", "price", "color", "edgeColor", "pattern", "patternColor"}) &&
           ReadNameAndPrice(r, j, field, out.name, out.price) &&
           r.Required(
               j, field, "color",
               [&](const Json& v) { return r.Color(v, F::Child(field, "color"), out.color); }) &&
           r.Required(j, field, "edgeColor",
                      [&](const Json& v) {
                          return r.Color(v, F::Child(field, "edgeColor"), out.edgeColor);
                      }) &&
           ReadFigureFields(r, j, field, out.figure);
}

// `index` counts from 0, while the messages count skins from 1.
bool ReadSkin(F& r, const Json& j, const std::string& field, std::size_t index, SkinItem& out) {
    const bool read =
        r.Object(j, field, {"name", "price", "sample", "body", "head"}) &&
        ReadNameAndPrice(r, j, field, out.name, out.price) &&
        F::Optional(
            j, "sample",
            [&](const Json& v) { return r.Color(v, F::Child(field, "sample"), out.sample); }) &&
        F::Optional(j, "body",
                    [&](const Json& v) {
                        // emplace() runs before the look is read and only when the key is present.
                        // An empty object therefore still counts as a given body, with a default
                        // Figure, and the checks below can tell it from a missing one.
                        return ReadLook(r, v, F::Child(field, "body"), out.body.emplace());
                    }) &&
        F::Optional(j, "head", [&](const Json& v) {
            return ReadLook(r, v, F::Child(field, "head"), out.head.emplace());
        });
    if (!read) {
        return false;
    }
    // Indexes 0 to 2 are skins 1 to 3; index 3 is skin 4, the first that must bring both looks.
    const bool ownGeometry = index < kGeometrySkins;
    // These rules depend on the position in the list as well as on the fields, so they wait until
    // all fields are read.
    if (ownGeometry && (out.body || out.head)) {
        return r.Fail(field, "skins 1 to 3 use their own body geometry and take no body or head");
    }
    if (!ownGeometry && !out.body) {
        return r.Fail(F::Child(field, "body"), "is missing (every skin from 4 on needs one)");
    }
    if (!ownGeometry && !out.head) {
        return r.Fail(F::Child(field, "head"), "is missing (every skin from 4 on needs one)");
    }
    return true;
}

bool ReadAccessory(F& r, const Json& j, const std::string& field, AccessoryItem& out) {
    const bool read =
        r.Object(j, field, {"name", "price", "mesh", "color", "trimColor"}) &&
        ReadNameAndPrice(r, j, field, out.name, out.price) &&
        r.Required(j, field, "mesh",
                   [&](const Json& v) { return r.String(v, F::Child(field, "mesh"), out.mesh); }) &&
        F::Optional(
            j, "color",
            [&](const Json& v) { return r.Color(v, F::Child(field, "color"), out.color); }) &&
        F::Optional(j, "trimColor", [&](const Json& v) {
            return r.Color(v, F::Child(field, "trimColor"), out.trimColor);
        });
    if (!read) {
        return false;
    }
    const auto& names = AccessoryMeshNames();
    // The comparison is exact, so "Crown" is refused although "crown" is listed. Adding a shape
    // means adding its name to AccessoryMeshNames() too, or the file cannot use it.
    if (std::find(names.begin(), names.end(), out.mesh) == names.end()) {
        return r.Fail(F::Child(field, "mesh"), "unknown accessory \"" + out.mesh + "\"");
    }
    return true;
}

// Calls `read` with the element, its path, its index from 0 and the slot to fill. Only the skin
// reader uses the index.
template <class Item, class Read>
bool ReadList(F& r, const Json& doc, const char* key, std::size_t minimum, std::vector<Item>& out,
              Read read) {
    return r.Required(doc, "", key, [&](const Json& list) {
        // Each caller passes a minimum of at least 1, which out.front() at the end relies on.
        if (!r.Array(list, key, minimum)) {
            return false;
        }
        // Checked before the resize, so an oversized list is refused without making room for its
        // items. 64 items pass, 65 do not.
        if (list.size() > kMaxItems) {
            return r.Fail(key, "holds " + std::to_string(list.size()) + " items, at most " +
                                   std::to_string(kMaxItems) + " are allowed");
        }
        // The slots are made up front with their struct defaults, and the readers overwrite just
        // the fields the file gives.
        out.resize(list.size());
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (!read(list[i], F::Item(key, i), i, out[i])) {
                return false;
            }
        }
        // Item 1 is what every player starts with.
        return out.front().price == 0 || r.Fail(F::Item(key, 0) + ".price", "item 1 must be free");
    });
}

}  // namespace

// The list is built on the first call and lives until the program ends, so callers may keep the
// reference.
const std::vector<std::string>& AccessoryMeshNames() {
    static const std::vector<std::string> names{"none",   "cap",   "crown", "bow",   "glasses",
                                                "flower", "horns", "halo",  "tophat"};
    return names;
}

StoreLoad LoadStore(const std::filesystem::path& file) {
    F r(file);
    Json doc;
    StoreContent store;
    // Parse has to come first, as the later steps read `doc`. The lists are then read in a fixed
    // order, so a file with faults in two lists reports the earlier one.
    const bool read =
        r.Parse(doc) && r.Object(doc, "", {"backgrounds", "skins", "accessories"}) &&
        ReadList(r, doc, "backgrounds", 1, store.backgrounds,
                 [&](const Json& j, const std::string& field, std::size_t, BackgroundItem& out) {
                     return ReadBackground(r, j, field, out);
                 }) &&
        ReadList(r, doc, "skins", kGeometrySkins, store.skins,
                 [&](const Json& j, const std::string& field, std::size_t i, SkinItem& out) {
                     return ReadSkin(r, j, field, i, out);
                 }) &&
        ReadList(r, doc, "accessories", 1, store.accessories,
                 [&](const Json& j, const std::string& field, std::size_t, AccessoryItem& out) {
                     return ReadAccessory(r, j, field, out);
                 });
    // Lists already read are dropped with the local store, so a caller gets a complete store or
    // none.
    if (!read) {
        return {std::nullopt, r.error()};
    }
    return {std::move(store), {}};
}

}  // namespace game::content
