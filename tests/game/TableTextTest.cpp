/*
 * Checks a label that waits for the tables: it keeps its own text without logging a miss, then
 * takes the entry on the first tick after the load and switches itself off.
 */
#include "DataFixture.h"
#include "engine/ui/Text.h"
#include "game/ui/TableText.h"

namespace {

class TableTextTest : public DataFixture {};

TEST_F(TableTextTest, ShowsItsTextUntilTheTableHoldsTheKeyThenTheEntryOnce) {
    auto* go = engine::GameObject::Create("Title");
    auto* label = go->AddComponent<engine::Text>();
    label->setText("SKORBIT");
    auto* text = go->AddComponent<TableText>();
    text->key = "Main_Title";
    for (int i = 0; i < 3; ++i) engine->Tick(0.02f);
    EXPECT_EQ(label->text(), "SKORBIT");
    EXPECT_FALSE(log.Contains("Not Found Key"));  // waiting is quiet

    // Set before the tick that takes the entry, since the widget does so only once.
    Globals::s_CurLanguage = engine::SystemLanguage::Korean;
    LoadTables();
    engine->Tick(0.02f);
    EXPECT_EQ(label->text(), "스코빗");
    EXPECT_FALSE(text->enabled());
}

}  // namespace
