/*
 * Loads the shop description through LoadStore twice over: once as the real content/store.json, to
 * hold it to minimum counts and shapes, and then as a series of small documents, each broken in
 * one place. LoadStore reports through two members, a store that tests false on failure and an
 * error text that names the file, the field and the reason. The broken documents are spliced
 * together from shared valid fragments, and those fragments are loaded unbroken at the end to show
 * that they are not what fails.
 */
#include "game/content/store_content.h"

#include <fstream>

#include <gtest/gtest.h>

#include "tests/support/temp_dir.h"

namespace {

using game::content::LoadStore;

TEST(StoreContent, TheShippedShopSellsEnoughOfEveryKindAndEverySkinBuilds) {
    const auto load = LoadStore(testing_support::SourceDir() / "content/store.json");
    // Stops the test here on failure, since the next line dereferences the store.
    ASSERT_TRUE(load.store) << load.error;
    const auto& store = *load.store;
    EXPECT_GE(store.backgrounds.size(), 6u);
    EXPECT_GE(store.skins.size(), 6u);
    // "none" first, then at least eight things to wear.
    ASSERT_GE(store.accessories.size(), 9u);
    EXPECT_EQ(store.accessories.front().mesh, "none");
    for (std::size_t i = 1; i < store.accessories.size(); ++i) {
        EXPECT_NE(store.accessories[i].mesh, "none") << i;
    }
    // Starts at the fourth skin because the first three use their own geometry and may not carry a
    // body; from the fourth on, both body and head are required.
    for (std::size_t i = 3; i < store.skins.size(); ++i) {
        EXPECT_TRUE(store.skins[i].body && store.skins[i].head) << store.skins[i].name;
    }
}

TEST(StoreContent, BrokenShopsNameTheField) {
    testing_support::TempDir dir;
    const auto file = dir.path() / "store.json";
    const std::string bg =
        R"({"name": "A", "price": 0, "color": [1, 1, 1], "edgeColor": [0, 0, 0]})";
    const std::string skins =
        R"({"name": "S1", "price": 0}, {"name": "S2", "price": 5}, {"name": "S3", "price": 5})";
    const std::string hat = R"({"name": "None", "price": 0, "mesh": "none"})";
    // Each argument is the inside of one JSON array, so a case can add an entry by appending ",
    // {...}" to a fragment.
    const auto doc = [](const std::string& b, const std::string& s, const std::string& a) {
        return R"({"backgrounds": [)" + b + R"(], "skins": [)" + s + R"(], "accessories": [)" + a +
               "]}";
    };
    // Field paths count from 0 while the wording after them counts from 1: "backgrounds[0].price"
    // is "item 1".
    const std::pair<std::string, std::string> cases[] = {
        {doc(bg, R"({"name": "S1", "price": 0}, {"name": "S2", "price": 5})", hat),
         "skins: needs at least 3 entries"},
        {doc(bg, skins + R"(, {"name": "S4", "price": 9, "head": {}})", hat),
         "skins[3].body: is missing"},
        {doc(bg, skins + R"(, {"name": "S4", "price": 9, "body": {}})", hat),
         "skins[3].head: is missing"},
        {doc(bg, R"({"name": "S1", "price": 0, "body": {}}, {"name": "S2", "price": 5},
                    {"name": "S3", "price": 5})",
             hat),
         "skins[0]: skins 1 to 3 use their own body geometry"},
        {doc(bg,
             skins + R"(, {"name": "S4", "price": 9, "body": {"pattern": "plaid"}, "head": {}})",
             hat),
         "skins[3].body.pattern: unknown pattern \"plaid\""},
        {doc(R"({"name": "A", "price": 10, "color": [1, 1, 1], "edgeColor": [0, 0, 0]})", skins,
             hat),
         "backgrounds[0].price: item 1 must be free"},
        {doc(bg, skins, hat + R"(, {"name": "Wig", "price": 5, "mesh": "wig"})"),
         "accessories[1].mesh: unknown accessory \"wig\""},
        {doc(bg, skins, hat + R"(, {"name": "Cap", "price": -5, "mesh": "cap"})"),
         "accessories[1].price: must be at least 0"},
        {doc(bg, skins, hat + R"(, {"name": "Cap", "price": 5000000, "mesh": "cap"})"),
         "accessories[1].price: must be at most"},
        {doc(bg, skins, R"({"name": "None", "price": 0})"), "accessories[0].mesh: is missing"},
        {R"({"backgrounds": [], "skins": [], "accessories": []})", "backgrounds: needs at least 1"},
    };
    for (const auto& [text, expected] : cases) {
        // The temporary stream truncates the file and closes at the end of the statement, so the
        // text is on disk before LoadStore reads it.
        std::ofstream(file) << text;
        const auto load = LoadStore(file);
        EXPECT_FALSE(load.store) << text;
        // A substring search lets an expectation stop early, as "must be at most" does before the
        // limit itself.
        EXPECT_NE(load.error.find(file.string() + ": " + expected), std::string::npos)
            << load.error;
    }
    std::ofstream(file) << doc(bg, skins, hat);
    EXPECT_TRUE(LoadStore(file).store);
}

}  // namespace
