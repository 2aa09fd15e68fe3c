#include "engine/render/draw_plan.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::DrawPlan;
using Pass = DrawPlan::Pass;

struct Thing {
    int kind;
    int layer;
    Pass pass;
};

// Each draw as "pass:kind[payload payload ...]", o / s / b for opaque, shadow, blended.
std::vector<std::string> Plan(const std::vector<Thing>& things) {
    DrawPlan plan;
    for (std::size_t i = 0; i < things.size(); ++i) {
        plan.Add({things[i].kind, things[i].layer, things[i].pass, static_cast<std::uint32_t>(i)});
    }
    plan.Build();
    std::vector<std::string> out;
    for (const DrawPlan::Draw& d : plan.draws()) {
        std::string s = d.pass == Pass::Opaque ? "o" : d.pass == Pass::Shadow ? "s" : "b";
        s += ":" + std::to_string(d.kind) + "[";
        for (std::uint32_t k = 0; k < d.count; ++k) {
            s += (k ? " " : "") + std::to_string(plan.order()[d.first + k]);
        }
        out.push_back(s + "]");
    }
    return out;
}

TEST(DrawPlanTest, OpaqueKindsShareADrawTopLayerFirst) {
    // Three snakes on layers 0, 1, 2, each a body (kind 1) and a head (kind 2), over a board.
    const std::vector<Thing> things = {
        {0, 0, Pass::Opaque},                        // 0 board
        {1, 1, Pass::Opaque}, {2, 1, Pass::Opaque},  // 1 2
        {1, 2, Pass::Opaque}, {2, 2, Pass::Opaque},  // 3 4
        {1, 3, Pass::Opaque}, {2, 3, Pass::Opaque},  // 5 6
    };
    EXPECT_EQ(Plan(things), (std::vector<std::string>{"o:1[5 3 1]", "o:2[6 4 2]", "o:0[0]"}));
}

TEST(DrawPlanTest, ShadowsGoAfterOpaqueOneDrawPerKindInRisingLayers) {
    const std::vector<Thing> things = {
        {0, 0, Pass::Opaque}, {1, 1, Pass::Opaque}, {3, 1, Pass::Shadow},
        {1, 2, Pass::Opaque}, {3, 2, Pass::Shadow},
    };
    EXPECT_EQ(Plan(things), (std::vector<std::string>{"o:1[3 1]", "o:0[0]", "s:3[2 4]"}));
}

TEST(DrawPlanTest, ShadowKindsKeepTheOrderTheirLayersDrawThemIn) {
    // Body shadows of two lengths (kinds 1 and 2), head shadows (3) and neck shadows (4): every
    // layer draws a body, then its head, then its neck. The layer that meets length 2 first
    // must not put heads ahead of the length-1 bodies that come later.
    const std::vector<Thing> things = {
        {2, 0, Pass::Shadow}, {3, 0, Pass::Shadow}, {4, 0, Pass::Shadow},
        {1, 1, Pass::Shadow}, {3, 1, Pass::Shadow}, {4, 1, Pass::Shadow},
        {1, 2, Pass::Shadow}, {3, 2, Pass::Shadow}, {4, 2, Pass::Shadow},
    };
    EXPECT_EQ(Plan(things),
              (std::vector<std::string>{"s:2[0]", "s:1[3 6]", "s:3[1 4 7]", "s:4[2 5 8]"}));
}

TEST(DrawPlanTest, ContradictingLayersFallBackToFirstAppearance) {
    const std::vector<Thing> things = {
        {1, 0, Pass::Shadow},
        {2, 0, Pass::Shadow},
        {2, 1, Pass::Shadow},
        {1, 1, Pass::Shadow},
    };
    EXPECT_EQ(Plan(things), (std::vector<std::string>{"s:1[0 3]", "s:2[1 2]"}));
}

TEST(DrawPlanTest, BlendedThingsSplitShadowRunsAndKeepTheirOrder) {
    // A faint line on layer 1 between shadows of layers 1 and 2: the shadows of layer 1 and
    // below go before it, those above after it; blended things of one kind in a row share a draw.
    const std::vector<Thing> things = {
        {0, 0, Pass::Opaque}, {3, 1, Pass::Shadow},  {5, 1, Pass::Blended}, {5, 1, Pass::Blended},
        {3, 2, Pass::Shadow}, {6, 2, Pass::Blended}, {5, 2, Pass::Blended},
    };
    EXPECT_EQ(Plan(things), (std::vector<std::string>{"o:0[0]", "s:3[1]", "b:5[2 3]", "s:3[4]",
                                                      "b:6[5]", "b:5[6]"}));
}

TEST(DrawPlanTest, ClearStartsAFreshFrame) {
    DrawPlan plan;
    plan.Add({1, 0, Pass::Opaque, 7});
    plan.Build();
    plan.Clear();
    plan.Build();
    EXPECT_TRUE(plan.draws().empty());
    EXPECT_TRUE(plan.order().empty());
}

}  // namespace
