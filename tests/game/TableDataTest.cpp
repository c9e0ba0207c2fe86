/*
 * Loads the static game tables from XML strings and checks what lookups, list sizes and the log
 * show afterwards. Each test hands its documents to UseTables, runs LoadTables and then reads the
 * static tables of TableDataMgr, so the documents have to be in place before the load. A table
 * keeps two views of its data: mArrayData holds the records of a load in file order, while lookups
 * by key return the first record seen for that key. A table that cannot be loaded is logged by
 * name and does not stop the others.
 */
#include "DataFixture.h"

namespace {

std::string Doc(const std::string& datas) {
    return "<root><Datas>" + datas + "</Datas></root>";
}

// Both records use the key Hello, so the list should hold two entries while a lookup by key yields
// "Hi" and not "Second".
const std::string kTexts =
    Doc("<Data><key>Hello</key><text_kr>안녕</text_kr><text_en>Hi</text_en></Data>"
        "<Data><key>Hello</key><text_kr>둘째</text_kr><text_en>Second</text_en></Data>");
// extra_field belongs to no record field and must be ignored; badge_type is left out so that its
// default can be checked.
const std::string kObjects =
    Doc("<Data><key>2001</key><type>2</type><ability>2</ability><ability_value>0.2</ability_value>"
        "<cost_qty>0</cost_qty><show_order>1</show_order><extra_field>9</extra_field></Data>");
// Both rows share the key 1, 2, 2 and differ in cost, 100 against 999, which tells the test which
// of them a lookup returned.
const std::string kEnchant =
    Doc("<Data><enchant_cost_type>1</enchant_cost_type><level>2</level><object_type>2</object_type>"
        "<ability_stack>0.01</ability_stack><cost_qty>100</cost_qty></Data>"
        "<Data><enchant_cost_type>1</enchant_cost_type><level>2</level><object_type>2</object_type>"
        "<ability_stack>0.5</ability_stack><cost_qty>999</cost_qty></Data>");
const std::string kShop = Doc("<Data><key>3001</key><category>3</category></Data>");

class TableDataTest : public DataFixture {};

TEST_F(TableDataTest, LoadsTheFourTablesAndFirstRecordWins) {
    UseTables({{"text", kTexts}, {"object", kObjects}, {"object_enchant", kEnchant}, {"shop", kShop}});
    LoadTables();
    EXPECT_TRUE(TableDataMgr::Instance()->mIsLoaded);
    EXPECT_EQ(TableDataMgr::_DatText.mArrayData.size(), 2u);
    EXPECT_EQ(TableDataMgr::_DatText.GetText("Hello"), "Hi");
    ASSERT_NE(TableDataMgr::_DatObject.GetData(2001), nullptr);
    EXPECT_EQ(TableDataMgr::_DatObject.GetData(2001)->badge_type, 0);  // BadgeType NONE when absent
    const TData_Object_Enchant* row = TableDataMgr::_DatObjectEnchant.GetData(1, 2, 2);
    ASSERT_NE(row, nullptr);
    // 100 is the cost in the first of the two rows; 999 would mean that a later duplicate had
    // replaced it.
    EXPECT_EQ(row->cost_qty, 100);
    EXPECT_EQ(TableDataMgr::_DatObjectEnchant.mArrayData.size(), 2u);
    EXPECT_EQ(TableDataMgr::_DatShop.GetData(3001)->category, 3);
}

TEST_F(TableDataTest, GetTextFollowsTheLanguage) {
    UseTables({{"text", kTexts}});
    LoadTables();
    EXPECT_EQ(TableDataMgr::_DatText.GetText("Hello"), "Hi");  // before the settings: unknown, English
    // The language changes without a second load: GetText picks the column at each call, so one
    // loaded record serves all languages.
    Globals::s_CurLanguage = engine::SystemLanguage::Korean;
    EXPECT_EQ(TableDataMgr::_DatText.GetText("Hello"), "안녕");
    // The records have no Japanese column, so the lookup falls back to the English text.
    Globals::s_CurLanguage = engine::SystemLanguage::Japanese;
    EXPECT_EQ(TableDataMgr::_DatText.GetText("Hello"), "Hi");
}

TEST_F(TableDataTest, MissesAreLoggedExceptTheEmptyKey) {
    UseTables({{"text", kTexts}, {"object_enchant", kEnchant}});
    LoadTables();
    // The object and shop tables were not supplied, so the load has already logged failures.
    // Without this clear the check for an empty log below would fail.
    log.Clear();
    EXPECT_EQ(TableDataMgr::_DatText.GetText(""), "");
    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ(TableDataMgr::_DatText.GetText("Nope"), "");
    EXPECT_TRUE(log.Contains("[TableData_Text] Not Found Key : Nope"));
    EXPECT_EQ(TableDataMgr::_DatObjectEnchant.GetData(1, 5, 2), nullptr);
    EXPECT_TRUE(log.Contains("[TableData_Object_Enchant] Not Found Key : 1, 5, 2"));
    // The object table got no records in this test, so this also covers a lookup in an empty
    // table: null and a log line.
    EXPECT_EQ(TableDataMgr::_DatObject.GetData(42), nullptr);
    EXPECT_TRUE(log.Contains("[TableData_Object] Not Found Key : 42"));
    EXPECT_EQ(TableDataMgr::_DatShop.GetData(7), nullptr);
    EXPECT_TRUE(log.Contains("[TableData_Shop] Not Found Key : 7"));
}

TEST_F(TableDataTest, ABrokenFileFailsAloneWithItsName) {
    // Two different failures: the object document has the wrong outer element, and the shop row
    // holds a category of 300, which does not fit its field. The text and enchant tables are valid
    // and must still load.
    UseTables({{"text", kTexts},
               {"object", "<table><Datas>" + kObjects + "</Datas></table>"},
               {"object_enchant", kEnchant},
               {"shop", Doc("<Data><key>1</key><category>300</category></Data>")}});
    LoadTables();
    EXPECT_TRUE(log.Contains("Load [object] Table Fail. "));
    EXPECT_TRUE(log.Contains("Load [shop] Table Fail. "));
    EXPECT_TRUE(TableDataMgr::_DatObject.mArrayData.empty());
    EXPECT_TRUE(TableDataMgr::_DatShop.mArrayData.empty());
    EXPECT_EQ(TableDataMgr::_DatText.mArrayData.size(), 2u);
    EXPECT_EQ(TableDataMgr::_DatObjectEnchant.mArrayData.size(), 2u);
    // The flag says that the load has run, not that every table succeeded: it is set here although
    // two tables failed.
    EXPECT_TRUE(TableDataMgr::Instance()->mIsLoaded);
}

TEST_F(TableDataTest, AMissingResourceIsLogged) {
    UseTables({{"text", kTexts}});
    LoadTables();
    EXPECT_TRUE(log.Contains("Load [object] Table Fail. "));
    EXPECT_EQ(TableDataMgr::_DatText.mArrayData.size(), 2u);
}

TEST_F(TableDataTest, AReadErrorIsLoggedAsWhatFailed) {
    UseTables({{"text", kTexts}});
    // The path has to match the place where the load looks for the object table. UseTables was
    // given no object table, so the name is free; create_symlink throws if the path already
    // exists.
    const std::string object = engine::Resources::root() + "/DataTable/object.xml";
    std::filesystem::create_symlink("/proc/self/mem", object);  // reading offset 0 of it fails with EIO
    LoadTables();
    EXPECT_TRUE(log.Contains("Load [object] Table Fail. cannot read " + object + ": Input/output error"));
    // The read failure must be reported as such, and not as a parse error on content that was
    // never read.
    EXPECT_FALSE(log.Contains("XML error"));
    EXPECT_EQ(TableDataMgr::_DatText.mArrayData.size(), 2u);
}

TEST_F(TableDataTest, ASecondLoadOnTheSameManagerDoesNothing) {
    UseTables({{"text", kTexts}});
    LoadTables();
    // This document holds a single record, so a size of 2 after the second LoadTables shows that
    // the first load was kept.
    UseTables({{"text", Doc("<Data><key>Other</key></Data>")}});
    LoadTables();
    EXPECT_EQ(TableDataMgr::_DatText.mArrayData.size(), 2u);
}

// The tables are static while the loaded flag belongs to a manager, so a new manager loads again
// into the same tables. The list is then replaced, but the key lookup only gains keys it lacks:
// Other is added, and Hello still leads to the first manager's record with "Hi", although the new
// list holds one with "New".
TEST_F(TableDataTest, ALoadOnANewManagerReplacesTheListAndAddsMissingKeys) {
    UseTables({{"text", kTexts}});
    TableDataMgr first;
    first.Load();
    UseTables({{"text", Doc("<Data><key>Other</key><text_en>O</text_en></Data>"
                            "<Data><key>Hello</key><text_en>New</text_en></Data>")}});
    TableDataMgr second;
    second.Load();
    EXPECT_EQ(TableDataMgr::_DatText.mArrayData.size(), 2u);
    EXPECT_EQ(TableDataMgr::_DatText.mArrayData[0]->key, "Other");
    EXPECT_EQ(TableDataMgr::_DatText.GetText("Hello"), "Hi");  // the earlier record keeps its key
    EXPECT_EQ(TableDataMgr::_DatText.GetText("Other"), "O");
}

// No UseTables here, so the load reads the tables shipped with the game. The expected count of 16
// has to follow when object rows are added or removed.
TEST_F(TableDataTest, ShippedTablesLoadWithoutAFailure) {
    LoadTables();
    EXPECT_FALSE(log.Contains("Table Fail"));
    EXPECT_EQ(TableDataMgr::_DatObject.mArrayData.size(), 16u);
    Globals::s_CurLanguage = engine::SystemLanguage::Korean;
    EXPECT_EQ(TableDataMgr::_DatText.GetText("Best_Scroe"), "최고 점수");
}

}  // namespace
