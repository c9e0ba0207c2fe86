/*
 * Loads small tables built from XML strings and checks what equipping, upgrading and scoring make
 * of their rows. An object's row gives the base value, and the enchant row for its series, level
 * and type gives the stack and cost. The results land in the user data, the firing callbacks, the
 * analytics events and the achievements. Achievement progress is kept in PlayerPrefs, so calls
 * within a test build on one another.
 */
#include "DataFixture.h"
#include "game/services/GPGSIds.h"

namespace {

std::string Doc(const std::string& datas) {
    return "<root><Datas>" + datas + "</Datas></root>";
}

// The value is passed as text and reaches the table unrounded. The series links the object to its
// enchant rows, and its default of 1 matches the rows used below.
std::string Object(int key, int type, int ability, const char* value, int series = 1) {
    return "<Data><key>" + std::to_string(key) + "</key><Name_TextKey>Name_" + std::to_string(key) +
           "</Name_TextKey><type>" + std::to_string(type) + "</type><ability>" + std::to_string(ability) +
           "</ability><ability_value>" + value + "</ability_value><enchant_cost_type>" +
           std::to_string(series) +
           "</enchant_cost_type><cost_qty>50</cost_qty><max_level>10</max_level></Data>";
}

// One upgrade step, found by series, level and object type. For example, Row(1, 4, 2, "0.05", 1,
// 400) is level 4 of type 2, with a stack of 0.05 and a cost of 400.
std::string Row(int series, int level, int type, const char* stack, int costType, int qty) {
    return "<Data><enchant_cost_type>" + std::to_string(series) + "</enchant_cost_type><level>" +
           std::to_string(level) + "</level><object_type>" + std::to_string(type) +
           "</object_type><ability_stack>" + stack + "</ability_stack><cost_type>" +
           std::to_string(costType) + "</cost_type><cost_qty>" + std::to_string(qty) + "</cost_qty></Data>";
}

class GUtilTest : public DataFixture {
protected:
    void SetUp() override {
        DataFixture::SetUp();
        // Levels 5 and 6 exist for both types with different numbers, so a lookup that ignored the
        // type would give wrong results in the tests below.
        UseTables(
            {{"object", Doc(Object(1001, 1, 1, "2.9") + Object(2001, 2, 2, "0.3") + Object(3001, 1, 7, "5"))},
             {"object_enchant",
              Doc(Row(1, 3, 1, "1.7", 1, 300) + Row(1, 4, 2, "0.05", 1, 400) + Row(1, 5, 1, "2.0", 2, 20) +
                  Row(1, 6, 1, "2.5", 3, 3) + Row(1, 5, 2, "0.06", 1, 500) + Row(1, 6, 2, "0.07", 1, 600))}});
        LoadTables();
        user = UserData::Instance();
        // Set directly rather than through Login, so achievements are recorded from the start and
        // no sign-in is counted.
        games.signedIn = true;
        // Drops whatever loading wrote, since some tests expect an empty log.
        log.Clear();
    }
    const TData_Object* Obj(int key) { return TableDataMgr::_DatObject.GetData(key); }
    UserData* user = nullptr;
};

TEST_F(GUtilTest, ShotPowerIsTheWholePartsOfValueAndStack) {
    HasObjectInfo proj{1001, 1, 0, true, true, 0};
    user->CalculateEquipAbility(proj, Obj(1001));
    EXPECT_EQ(user->mShootPower, 2);
    EXPECT_TRUE(log.Contains("ShootPower : 2"));
    proj.mLevel = 3;
    // Level 3 adds a stack of 1.7: the whole parts are 2 + 1 = 3, whereas cutting the sum 4.6
    // would give 4. Without a row passed in, it is looked up by the object's key.
    user->CalculateEquipAbility(proj, nullptr);
    EXPECT_EQ(user->mShootPower, 3);
}

TEST_F(GUtilTest, ShotSpeedSubtractsTheStackOfTheLevel) {
    HasObjectInfo ch{2001, 4, 0, true, true, 0};
    user->CalculateEquipAbility(ch, Obj(2001));
    // The base of 0.3 less the level 4 stack of 0.05.
    EXPECT_FLOAT_EQ(user->mShootSpeed, 0.25f);
    EXPECT_TRUE(log.Contains("ShootSpeed : 0.25"));
}

TEST_F(GUtilTest, UnequippedMissingRowOrUnknownAbilityLeaveTheNumbers) {
    // A value the table cannot produce, so a change would be noticed.
    user->mShootPower = 9;
    HasObjectInfo proj{1001, 3, 0, true, false, 0};
    user->CalculateEquipAbility(proj, Obj(1001));
    EXPECT_EQ(user->mShootPower, 9);
    EXPECT_TRUE(log.lines().empty());

    proj = {1001, 7, 0, true, true, 0};  // no row for level 7: the level-1 value
    user->CalculateEquipAbility(proj, Obj(1001));
    EXPECT_EQ(user->mShootPower, 2);

    // Ability 7 is neither power nor speed, so the object is equipped without any effect or log
    // line.
    HasObjectInfo odd{3001, 1, 0, true, true, 0};
    log.Clear();
    user->CalculateEquipAbility(odd, Obj(3001));
    EXPECT_EQ(user->mShootPower, 2);
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(GUtilTest, ApplyAbilityHandsTheValueToTheFiring) {
    // Neither callback delivers -1 here, so it marks one that has not been called.
    int power = -1;
    float speed = -1;
    GUtil::onShootPower = [&](int p) { power = p; };
    GUtil::onShootSpeed = [&](float s) { speed = s; };
    HasObjectInfo proj{1001, 3, 0, true, true, 0};
    GUtil::ApplyAbility(proj, nullptr);
    EXPECT_EQ(power, 3);
    EXPECT_FLOAT_EQ(speed, -1);
    HasObjectInfo ch{2001, 1, 0, true, false, 0};  // not equipped: the record's current value is copied
    // The table would give 0.3 at level 1, so 0.17 shows that the value comes from the user data
    // without being recalculated.
    user->mShootSpeed = 0.17f;
    GUtil::ApplyAbility(ch, Obj(2001));
    EXPECT_FLOAT_EQ(speed, 0.17f);
}

TEST_F(GUtilTest, UpgradeSetsTheAdsOfTheNextStep) {
    HasObjectInfo proj{1001, 4, 0, true, true, 0};
    // Two rows are involved: the cost reported is that of the level reached (20 at level 5), while
    // the ads come from the level after it.
    GUtil::UpgradeObject(proj, Obj(1001), "gem");  // to level 5; row 6 costs 3 ads
    EXPECT_EQ(proj.mLevel, 5);
    EXPECT_EQ(proj.mRemainAds, 3);
    // The whole parts of 2.9 and 2.0. Only the stack of the current level counts; adding the level
    // 3 row as well would give 5.
    EXPECT_EQ(user->mShootPower, 4);
    ASSERT_EQ(analytics.spends().size(), 1u);
    EXPECT_EQ(analytics.spends()[0], (FakeAnalyticsSdk::Spend{"Name_1001_Upgrade_5", "gem", 20}));

    HasObjectInfo ch{2001, 4, 1, true, true, 0};
    // The ad counter starts at 1 and must be cleared, because the following step is not paid with
    // ads. The event still carries the object's name although no row is passed in.
    GUtil::UpgradeObject(ch, nullptr, "gold");  // to level 5; row 6 costs gold
    EXPECT_EQ(ch.mRemainAds, 0);
    EXPECT_EQ(analytics.spends()[1], (FakeAnalyticsSdk::Spend{"Name_2001_Upgrade_5", "gold", 500}));
}

TEST_F(GUtilTest, UpgradeWithoutRowsReportsZeroAndClearsAds) {
    HasObjectInfo proj{1001, 8, 5, true, true, 0};
    // The tables end at level 6, so neither level 9 nor level 10 has a row: the level still rises,
    // the cost is 0 and the 5 ads left over are dropped.
    GUtil::UpgradeObject(proj, Obj(1001), "ads");
    EXPECT_EQ(proj.mLevel, 9);
    EXPECT_EQ(proj.mRemainAds, 0);
    EXPECT_EQ(analytics.spends().back().value, 0);
}

TEST_F(GUtilTest, UpgradesCountTowardsTheirAchievements) {
    HasObjectInfo ch{2001, 1, 0, true, true, 0};
    for (int i = 1; i <= 11; ++i) {
        // Resetting the level repeats the same upgrade, so only the stored count moves towards the
        // milestones.
        ch.mLevel = 1;
        GUtil::UpgradeObject(ch, Obj(2001), "gold");
        if (i == 4) {
            EXPECT_EQ(games.achievementIds(),
                      std::vector<std::string>{GPGSIds::achievement_character_upgrade_1});
        }
    }
    EXPECT_EQ(games.achievementIds(), (std::vector<std::string>{GPGSIds::achievement_character_upgrade_1,
                                                                GPGSIds::achievement_character_upgrade_2,
                                                                GPGSIds::achievement_character_upgrade_3}));
    // Eleven upgrades leave the counter at 10: it stops once the last milestone is reached.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("KeyUpCharCount", 0), 10);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("KeyUpEggCount", 0), 0);
    EXPECT_EQ(games.achievements[0].second, 100.0);
}

TEST_F(GUtilTest, ScoreAchievementSequence) {
    using Ids = std::vector<std::string>;
    GUtil::RecordAchieve(eAchieve_Type::Score, 99);
    EXPECT_TRUE(games.achievements.empty());
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("KeyScoreLevel"));

    // One score can pass several thresholds: 1200 reports 100, 500 and 1000 in order and stores
    // level 3.
    GUtil::RecordAchieve(eAchieve_Type::Score, 1200);
    EXPECT_EQ(games.achievementIds(), (Ids{GPGSIds::achievement_score_100, GPGSIds::achievement_score_500,
                                           GPGSIds::achievement_score_1000}));
    EXPECT_EQ(engine::PlayerPrefs::GetInt("KeyScoreLevel", 0), 3);

    games.achievements.clear();
    // Continues from the stored level 3, whose next threshold of 3000 is not reached, so nothing
    // is reported twice.
    GUtil::RecordAchieve(eAchieve_Type::Score, 1500);
    EXPECT_TRUE(games.achievements.empty());

    GUtil::RecordAchieve(eAchieve_Type::Score, 6000);
    EXPECT_EQ(games.achievementIds(),
              (Ids{GPGSIds::achievement_score_3000, GPGSIds::achievement_score_5000}));
    EXPECT_EQ(engine::PlayerPrefs::GetInt("KeyScoreLevel", 0), 5);

    games.achievements.clear();
    // Level 5 is the last one, so even a much higher score finds nothing left.
    GUtil::RecordAchieve(eAchieve_Type::Score, 100000);
    EXPECT_TRUE(games.achievements.empty());
}

TEST_F(GUtilTest, CollectionsStopAtThree) {
    // The fourth call neither reports an achievement nor moves the counter past 3.
    for (int i = 0; i < 4; ++i) GUtil::RecordAchieve(eAchieve_Type::Collection_Egg, 1);
    EXPECT_EQ(games.achievementIds(),
              (std::vector<std::string>{GPGSIds::achievement_projectile_collection_1,
                                        GPGSIds::achievement_projectile_collection_2,
                                        GPGSIds::achievement_projectile_collection_3}));
    EXPECT_EQ(engine::PlayerPrefs::GetInt("KeyColEggCount", 0), 3);
    GUtil::RecordAchieve(eAchieve_Type::Collection_Character, 1);
    EXPECT_EQ(games.achievementIds().back(), GPGSIds::achievement_character_collection_1);
}

TEST_F(GUtilTest, CountersAdvanceWhileSignedOut) {
    games.signedIn = false;
    // The counter goes to 1 although the report is lost; the later call makes it 2, which is no
    // milestone.
    GUtil::RecordAchieve(eAchieve_Type::Upgrade_Egg, 1);
    EXPECT_TRUE(games.achievements.empty());
    EXPECT_EQ(engine::PlayerPrefs::GetInt("KeyUpEggCount", 0), 1);
    games.signedIn = true;
    GUtil::RecordAchieve(eAchieve_Type::Upgrade_Egg, 1);
    EXPECT_TRUE(games.achievements.empty());  // the first milestone is not reported again
}

TEST_F(GUtilTest, RemainTimeToString) {
    using namespace std::chrono;
    auto text = [](auto d) { return GUtil::RemainTimeToString(duration_cast<GUtil::TimeSpan>(d)); };
    EXPECT_EQ(text(minutes(5) + seconds(7)), "05:07");
    EXPECT_EQ(text(hours(2) + minutes(3) + seconds(59)), "02:03");
    // Whole days are dropped, leaving 1 hour and 0 minutes. With an hour part the text shows hours
    // and minutes, without one minutes and seconds.
    EXPECT_EQ(text(hours(25)), "01:00");
    EXPECT_EQ(text(hours(24) + minutes(9)), "09:00");  // the day is not counted, so minutes and seconds
    EXPECT_EQ(text(seconds(0)), "00:00");
    // Parts of a second are cut off, not rounded up to 01:00.
    EXPECT_EQ(text(milliseconds(59999)), "00:59");
    // A negative span is not clamped to zero; the sign stays with the seconds.
    EXPECT_EQ(text(-seconds(5)), "00:-05");
}

}  // namespace
