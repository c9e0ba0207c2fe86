#include "game/services/desktop/StandInTexts.h"

#include "game/data/Globals.h"
#include "game/services/GPGSIds.h"

namespace {

// Both pointers refer to string literals, so a Pair can be copied and returned freely without
// owning anything.
struct Pair {
    const char* ko;
    const char* en;
};

// The switch has no default, which lets a compiler warn when a new Id is added without its texts.
Pair TextOf(StandInTexts::Id id) {
    using Id = StandInTexts::Id;
    switch (id) {
        case Id::Achievements:
            return {"업적", "Achievements"};
        case Id::Leaderboard:
            return {"리더보드", "Leaderboard"};
        case Id::Unlocked:
            return {"달성", "Unlocked"};
        case Id::Locked:
            return {"잠김", "Locked"};
        case Id::UnlockedCount:
            // The placeholders are numbered because Korean puts the total first. With 3 and 17 the
            // texts read "17개 중 3개 달성" and "3 of 17 unlocked", so {0} must stay the unlocked count
            // in both.
            return {"{1}개 중 {0}개 달성", "{0} of {1} unlocked"};
        case Id::SignedInAs:
            return {"{0} 계정", "Signed in as {0}"};
        case Id::SignedOut:
            return {"로그인하지 않아 기록되지 않아요", "Not signed in: nothing is recorded"};
        case Id::YourBest:
            return {"나의 최고 점수", "Your best"};
        case Id::Rank:
            // The same swap as in UnlockedCount: {0} is the rank and {1} the number of accounts,
            // whichever comes first in the sentence.
            return {"{1}명 중 {0}위", "Rank {0} of {1}"};
        case Id::NoScore:
            return {"아직 기록이 없어요", "No score yet"};
        case Id::LocalAccounts:
            return {"이 기기의 계정", "Accounts on this device"};
        case Id::AdBadge:
            return {"광고", "AD"};
        case Id::AdTitle:
            return {"스폰서", "Sponsored"};
        case Id::RewardIn:
            return {"{0}초 후 보상", "Reward in {0}"};
        case Id::RewardEarned:
            return {"보상 획득!", "Reward earned!"};
        case Id::AdEndsIn:
            return {"{0}초 후 닫을 수 있어요", "You can close it in {0}"};
        case Id::AdCanClose:
            return {"이제 닫을 수 있어요", "You can close it now"};
        case Id::AdProduct:
            return {"스타캣 러시", "Star Cat Rush"};
        case Id::AdProductLine:
            return {"별빛 고양이와 은하를 달려요!", "Race the galaxy with a star cat!"};
        case Id::AdInstall:
            return {"설치", "Install"};
        case Id::AdStandIn:
            return {"데스크톱 대체 광고입니다", "A desktop stand-in ad"};
        case Id::StoreName:
            return {"데스크톱 스토어", "Desktop Store"};
        case Id::StoreBuy:
            return {"구매", "Buy"};
        case Id::StoreCancel:
            return {"취소", "Cancel"};
        case Id::StoreProcessing:
            return {"결제 처리 중…", "Processing…"};
        case Id::StoreStandIn:
            return {"데스크톱 대체 스토어예요. 실제로 결제되지 않아요.",
                    "A desktop stand-in store: nothing is charged."};
        // This text and the three after it become the messages of DesktopStoreSdk's failed
        // results, and some are also written to the log after a prefix, which the lower-case
        // English suits.
        case Id::StoreDeclined:
            return {"결제가 거절되었어요", "the payment was declined"};
        case Id::StoreOffline:
            return {"인터넷에 연결되어 있지 않아요", "no internet connection"};
        case Id::StoreNoStore:
            return {"이 기기에는 스토어가 없어요", "there is no store on this device"};
        case Id::StoreNoAccount:
            return {"계정에 로그인해야 구매할 수 있어요", "sign in to an account to buy"};
    }
    // Reached only by a value outside the cases above. Empty strings rather than null pointers
    // matter here, because Get builds a std::string from the result.
    return {"", ""};
}

}  // namespace

// Every language other than Korean falls back to English. DesktopStoreSdk uses the same test to
// choose the currency, so titles and prices change together.
bool StandInTexts::Korean() {
    return Globals::s_CurLanguage == engine::SystemLanguage::Korean;
}

// Placeholders such as {0} are returned unfilled; the caller has to format them.
std::string StandInTexts::Get(Id id) {
    const Pair p = TextOf(id);
    return Korean() ? p.ko : p.en;
}

// Returns the achievements in table order, each with its id and the name and description in one
// language.
std::vector<StandInTexts::Achievement> StandInTexts::AchievementList() {
    struct Row {
        const char* id;
        Pair name;
        Pair description;
    };
    // Static, so the table with both languages is set up once, on the first call. A new
    // achievement needs a row here to appear in the list.
    static const Row rows[] = {
        {GPGSIds::achievement_score_100,
         {"첫 100점", "First Hundred"},
         {"최고 점수 100점", "Best score of 100"}},
        {GPGSIds::achievement_score_500,
         {"500점 돌파", "Five Hundred"},
         {"최고 점수 500점", "Best score of 500"}},
        {GPGSIds::achievement_score_1000,
         {"1000점 클럽", "Thousand Club"},
         {"최고 점수 1,000점", "Best score of 1,000"}},
        {GPGSIds::achievement_score_3000,
         {"하늘 높이", "Sky High"},
         {"최고 점수 3,000점", "Best score of 3,000"}},
        {GPGSIds::achievement_score_5000,
         {"궤도의 달인", "Orbit Master"},
         {"최고 점수 5,000점", "Best score of 5,000"}},
        {GPGSIds::achievement_character_collection_1,
         {"새 조종사", "New Pilot"},
         {"캐릭터 1개 획득", "Unlock a character"}},
        {GPGSIds::achievement_character_collection_2,
         {"승무원 모집", "Crew Builder"},
         {"캐릭터 2개 획득", "Unlock 2 characters"}},
        {GPGSIds::achievement_character_collection_3,
         {"가득 찬 격납고", "Full Hangar"},
         {"캐릭터 3개 획득", "Unlock 3 characters"}},
        {GPGSIds::achievement_projectile_collection_1,
         {"탄환 수집가", "Ammo Collector"},
         {"탄환 1개 획득", "Unlock a projectile"}},
        {GPGSIds::achievement_projectile_collection_2,
         {"무기고", "Arsenal"},
         {"탄환 2개 획득", "Unlock 2 projectiles"}},
        {GPGSIds::achievement_projectile_collection_3,
         {"완벽한 무기고", "Full Armory"},
         {"탄환 3개 획득", "Unlock 3 projectiles"}},
        {GPGSIds::achievement_character_upgrade_1,
         {"첫 정비", "Tune-Up"},
         {"캐릭터 강화 1회", "Upgrade a character once"}},
        {GPGSIds::achievement_character_upgrade_2,
         {"오버드라이브", "Overdrive"},
         {"캐릭터 강화 5회", "Upgrade characters 5 times"}},
        {GPGSIds::achievement_character_upgrade_3,
         {"풀 튜닝", "Fully Tuned"},
         {"캐릭터 강화 10회", "Upgrade characters 10 times"}},
        {GPGSIds::achievement_projectile_upgrade_1,
         {"날카로운 탄환", "Sharper Shots"},
         {"탄환 강화 1회", "Upgrade a projectile once"}},
        {GPGSIds::achievement_projectile_upgrade_2,
         {"강력한 한 방", "Heavy Hitter"},
         {"탄환 강화 5회", "Upgrade projectiles 5 times"}},
        {GPGSIds::achievement_projectile_upgrade_3,
         {"최대 화력", "Maximum Power"},
         {"탄환 강화 10회", "Upgrade projectiles 10 times"}},
    };
    // Read once before the loop, so all rows come out in the same language.
    const bool ko = Korean();
    std::vector<Achievement> out;
    for (const Row& r : rows)
        out.push_back({r.id, ko ? r.name.ko : r.name.en, ko ? r.description.ko : r.description.en});
    return out;
}
