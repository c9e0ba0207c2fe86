// Checks the content that ships in assets/DataTable against what the game's code relies on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "game/data/TData_Object.h"
#include "game/data/TData_Object_Enchant.h"
#include "game/data/TData_Shop.h"
#include "game/data/TData_Text.h"
#include "game/data/TableXml.h"
#include "game/ui/CharacterUI.h"
#include "game/ui/ProjectileUI.h"

namespace {

// Parses the object, enchant, shop and text tables from the source tree and checks each record's
// values and the references between tables. The fixture reloads all four for each test, keeping
// the records in file order and the texts in a map by key, which ExpectText searches. Objects find
// their enchant rows by cost type, level and object type, and several tests rebuild that lookup.
// One test goes further and runs the values through the real upgrade panels' formatting.
std::string ReadAsset(const std::string& name) {
    // The path starts at the source directory fixed at build time, so the working directory does
    // not matter. A file that cannot be opened gives an empty string here and reports nothing
    // itself.
    std::ifstream in(std::string(SKORBIT_SOURCE_DIR) + "/assets/DataTable/" + name + ".xml",
                     std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Parses a table into records of type R, using the field list that R supplies. It uses EXPECT
// because ASSERT cannot be used in a function that returns a value, so after a parse error the
// test goes on with whatever records were filled in.
template <class R>
std::vector<std::shared_ptr<R>> Load(const std::string& name) {
    std::vector<std::shared_ptr<R>> records;
    std::string error;
    EXPECT_TRUE(TableXml::Parse<R>(ReadAsset(name), R::Fields(), records, error)) << name << ": " << error;
    return records;
}

class ShippedTables : public ::testing::Test {
protected:
    void SetUp() override {
        objects = Load<TData_Object>("object");
        enchants = Load<TData_Object_Enchant>("object_enchant");
        shop = Load<TData_Shop>("shop");
        for (const auto& t : Load<TData_Text>("text")) texts.emplace(t->key, t);  // first one wins
    }

    // The ASSERT guards the dereference below, but it leaves only this helper. The calling test
    // carries on after a missing key, so one run can report several.
    void ExpectText(const std::string& key, const std::string& where) {
        auto it = texts.find(key);
        ASSERT_NE(it, texts.end()) << "missing text key '" << key << "' (" << where << ")";
        EXPECT_FALSE(it->second->text_kr.empty()) << key;
        EXPECT_FALSE(it->second->text_en.empty()) << key;
    }

    std::vector<std::shared_ptr<TData_Object>> objects;
    std::vector<std::shared_ptr<TData_Object_Enchant>> enchants;
    std::vector<std::shared_ptr<TData_Shop>> shop;
    std::map<std::string, std::shared_ptr<TData_Text>> texts;
};

TEST_F(ShippedTables, ObjectsFollowTheFixedNames) {
    // With unique keys limited to 1001-1008 and 2001-2008, sixteen objects means that every key in
    // both ranges is present. Adding an object means changing this count and the ranges.
    ASSERT_EQ(objects.size(), 16u);
    std::set<int> keys;
    for (const auto& o : objects) {
        EXPECT_TRUE(keys.insert(o->key).second) << "duplicate object key " << o->key;
        // The icon's number is the key without its thousands: 2003 gives 3 and "char_03", 1008
        // gives 8 and "proj_08".
        const int n = o->key % 1000;
        char icon[16];
        if (o->type == 2) {
            EXPECT_EQ(o->ability, 2) << o->key;
            EXPECT_TRUE(o->key >= 2001 && o->key <= 2008) << o->key;
            std::snprintf(icon, sizeof icon, "char_%02d", n);
        } else {
            // Stops at any third type, for which no icon name would have been built to compare
            // with.
            ASSERT_EQ(o->type, 1) << o->key;
            EXPECT_EQ(o->ability, 1) << o->key;
            EXPECT_TRUE(o->key >= 1001 && o->key <= 1008) << o->key;
            std::snprintf(icon, sizeof icon, "proj_%02d", n);
        }
        EXPECT_EQ(o->icon_resource, icon);
        EXPECT_GE(o->max_level, 10);
        EXPECT_LE(o->max_level, 30);
        EXPECT_GT(o->ability_value, 0.f);
        EXPECT_TRUE(o->cost_type >= 1 && o->cost_type <= 3) << o->key;
        // Compares two conditions, so it holds both ways: a starter must be free, and any other
        // object must cost something.
        EXPECT_EQ(o->cost_qty == 0, o->key == 1001 || o->key == 2001)
            << "only the starters are free: " << o->key;
        if (o->cost_type == 3) {
            EXPECT_GT(o->buy_delay, 0) << o->key;
        }
        EXPECT_TRUE(o->badge_type >= 0 && o->badge_type <= 3);
        ExpectText(o->Name_TextKey, "object name");
    }
}

TEST_F(ShippedTables, ShowOrdersHaveNoGaps) {
    for (int type : {1, 2}) {
        std::vector<int> orders;
        for (const auto& o : objects)
            if (o->type == type) orders.push_back(o->show_order);
        std::sort(orders.begin(), orders.end());
        // After sorting, position i must hold i + 1. This catches duplicates as well as gaps: 1,
        // 2, 2, 4 fails at the third place, where 3 is due.
        for (std::size_t i = 0; i < orders.size(); ++i) EXPECT_EQ(orders[i], static_cast<int>(i) + 1) << type;
    }
}

TEST_F(ShippedTables, EveryObjectHasItsEnchantRows) {
    std::map<std::tuple<int, int, int>, const TData_Object_Enchant*> rows;
    // The three fields together identify a row, and emplace refuses a second row with the same
    // three. The map's raw pointers stay valid because the fixture's list owns the records.
    for (const auto& e : enchants)
        EXPECT_TRUE(rows.emplace(std::tuple(e->enchant_cost_type, e->level, e->object_type), e.get()).second)
            << "duplicate enchant row";
    for (const auto& o : objects) {
        // Starting from 0 means that the row for level 2 must already give more than nothing.
        float lastStack = 0;
        // Rows are needed from level 2 up to and including the maximum; level 1 is the object's
        // base value and needs no row.
        for (int level = 2; level <= o->max_level; ++level) {
            auto it = rows.find({o->enchant_cost_type, level, o->type});
            ASSERT_NE(it, rows.end()) << "object " << o->key << " has no row for level " << level;
            const TData_Object_Enchant& row = *it->second;
            EXPECT_GT(row.ability_stack, lastStack) << o->key << " level " << level;  // every step helps
            lastStack = row.ability_stack;
            EXPECT_TRUE(row.cost_type >= 1 && row.cost_type <= 3);
            EXPECT_GT(row.cost_qty, 0);
        }
        if (o->ability == 2) {
            // The stack is a running total, not a step, so only the last row is subtracted from
            // the base interval. A base of 0.5 with a final stack of 0.4 would leave 0.1 and pass;
            // a final stack of 0.47 would leave 0.03 and fail.
            EXPECT_GT(o->ability_value - lastStack, 0.04f) << "shot interval stays sane";
        }
    }
}

TEST_F(ShippedTables, GoldCostsRiseWithinEachSeries) {
    std::map<std::pair<int, int>, int> lastGold;
    for (const auto& e : enchants) {
        // Rows paid in another currency are skipped without resetting the series, so gold costs
        // must keep rising across them.
        if (e->cost_type != 1) continue;
        // A new series starts at 0, so its first gold cost must be positive. The comparison
        // follows file order, so the rows of a series must be listed with their costs rising.
        int& last = lastGold[{e->enchant_cost_type, e->object_type}];
        EXPECT_GT(e->cost_qty, last) << "series " << int(e->enchant_cost_type) << " level " << int(e->level);
        last = e->cost_qty;
    }
    // Counts the series that objects actually use, not those that merely have rows.
    std::set<int> series;
    for (const auto& o : objects) series.insert(o->enchant_cost_type);
    EXPECT_GE(series.size(), 2u);
}

TEST_F(ShippedTables, ShopHasEverySectionAndNoAdsComesLast) {
    // Also protects the back() calls at the end, which need at least one entry.
    ASSERT_FALSE(shop.empty());
    std::set<int> sections;
    bool adEntry = false;
    for (const auto& s : shop) {
        sections.insert(s->category);
        ExpectText(s->Name_TextKey, "shop name");
        ExpectText(s->Desc_TextKey, "shop description");
        EXPECT_TRUE(s->reward_no == 1 || s->reward_no == 2 || s->reward_no == 4);
        if (s->category == 4) {
            EXPECT_EQ(s->reward_no, 1);
            EXPECT_EQ(s->cost_type, 2) << "gold packs are paid in gems";
        }
        if (s->cost_type == 3) {
            adEntry = true;
            EXPECT_GT(s->buy_delay, 0);
            EXPECT_EQ(s->icon_resource, "shop_gem_ad");
        }
    }
    // Equality of sets rejects an unknown category as well as a missing one.
    EXPECT_EQ(sections, (std::set<int>{3, 4, 5}));
    EXPECT_TRUE(adEntry);
    // The last entry is the last in the file, so a new shop entry has to go above the no-ads one.
    EXPECT_EQ(shop.back()->category, 5);
    EXPECT_EQ(shop.back()->reward_no, 4);
    EXPECT_EQ(shop.back()->icon_resource, "shop_noads");
}

// The upgrade panel's line "<label> <now> ▶ <next> (<step>)" for every level below each object's
// maximum, in both languages: the two numbers differ and the step is never "-".
TEST_F(ShippedTables, EveryLevelShowsAVisibleChangeOnTheUpgradePanel) {
    std::map<std::tuple<int, int, int>, float> stacks;
    for (const auto& e : enchants)
        stacks.emplace(std::tuple(e->enchant_cost_type, e->level, e->object_type), e->ability_stack);
    // Built on their own, without a scene, because only their label key and line formatting are
    // used.
    const CharacterUI characters;
    const ProjectileUI projectiles;
    for (const auto& o : objects) {
        // The cast gives both branches a common base type; without it the conditional would not
        // compile for two sibling classes.
        const CollectionUI& panel = o->type == 2 ? static_cast<const CollectionUI&>(characters) : projectiles;
        const TData_Text& label = *texts.at(panel.StatLabelKey());
        auto stack = [&](int level) {
            // Level 1 has no row, so its stack is 0. For a higher level, at() throws if the row is
            // missing.
            return level == 1 ? 0.f : stacks.at({o->enchant_cost_type, level, o->type});
        };
        // Stops one short of the maximum, because each round also needs the row of the next level.
        for (int level = 1; level < o->max_level; ++level) {
            const float next = stack(level + 1);
            for (const std::string& name : {label.text_kr, label.text_en}) {
                const std::string line = panel.StatLine(name, *o, stack(level), &next);
                // "<label> A ▶ B <color=#00ff00>(D)</color>"
                const std::size_t arrow = line.find(" ▶ "), open = line.find(" <color"),
                                  paren = line.find('(');
                ASSERT_TRUE(arrow != std::string::npos && open != std::string::npos) << line;
                // Skips the label and one space, then reads up to the arrow. In "Power 10 ▶ 12
                // <color=#00ff00>(+2)</color>" the label has 5 bytes and the arrow part starts at
                // 8, so 8 - 5 - 1 = 2 bytes give "10".
                const std::string now = line.substr(name.size() + 1, arrow - name.size() - 1);
                // The 5 is the byte length of " ▶ " in UTF-8, three for the arrow and two for the
                // spaces. In the example above the text starts at 13 and the colour tag at 15,
                // which gives "12".
                const std::string after = line.substr(arrow + std::string(" ▶ ").size(), open - arrow - 5);
                const std::string step = line.substr(paren + 1, line.find(')') - paren - 1);
                // Compares the printed texts, not the floats, so a rise too small to survive the
                // rounding fails even though the stacks differ.
                EXPECT_NE(now, after) << o->key << " level " << level << ": " << line;
                EXPECT_NE(step, "-") << o->key << " level " << level << ": " << line;
                EXPECT_EQ(step.front(), '+') << line;
            }
        }
    }
}

TEST_F(ShippedTables, KeysThatTheScreensNameExistInBothLanguages) {
    // The keys must match the table letter for letter, including "Best_Scroe" as it is spelled
    // here.
    for (const char* key : {"Best_Scroe", "Text_Speed", "Text_Power", "Max_Level", "badge_Hot", "badge_New",
                            "badge_Event", "Data_Save_Success", "Data_Save_Failure"})
        ExpectText(key, "named by the screens");
    EXPECT_EQ(texts.at("Best_Scroe")->text_kr, "최고 점수");
}

TEST_F(ShippedTables, OneThingHasOneNameInEachLanguage) {
    // The settings and the game over open the same two boards of the games services.
    for (const auto& [setting, gameOver] : {std::pair{"Setting_Leaderboard", "GameOver_Leaderboard"},
                                            std::pair{"Setting_Achieve", "GameOver_Achieve"}}) {
        ExpectText(setting, "settings");
        ExpectText(gameOver, "game over");
        // If a key is missing, ExpectText has already reported it by name; at() then throws, which
        // ends the test as failed.
        EXPECT_EQ(texts.at(setting)->text_kr, texts.at(gameOver)->text_kr) << setting;
        EXPECT_EQ(texts.at(setting)->text_en, texts.at(gameOver)->text_en) << setting;
    }
    // A character's stat is shots per second, its fire rate (as the Korean says), not a speed of flight.
    EXPECT_EQ(texts.at("Text_Speed")->text_en, "Fire rate");
}

}  // namespace
