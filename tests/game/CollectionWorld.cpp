/*
 * Sets up and drives a headless main scene for tests of the collection screens and the purchase
 * popup. The constructor installs the fake services and loads the text table; a test then adds
 * table records and owned entries, and calls Load, which builds the canvas and hands its screens
 * to the UI and game managers. After that, taps, ads and frames advance the one shared engine in
 * world. Table rows and the user record live in process-wide statics, so they must be filled
 * before Load. Saved values are decoded from the file on disk, not taken from the live record.
 */
#include "CollectionWorld.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <optional>

#include "engine/assets/Resources.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/data/Globals.h"
#include "game/data/SaveImageCodec.h"
#include "game/data/TableDataMgr.h"
#include "game/data/UserData.h"
#include "game/run/GameManager.h"
#include "game/scenes/ProcessState.h"
#include "game/services/AdsManager.h"
#include "game/ui/CharacterUI.h"
#include "game/ui/CollectionSlot.h"
#include "game/ui/PopupUI_Purchase.h"
#include "game/ui/ProjectileUI.h"
#include "game/ui/UIManager.h"

using namespace engine;

namespace {

// Type 2 makes a character (ability 2, value 0.5) and any other type gets the projectile values
// (ability 1, value 10). Each record uses enchant cost type 1, so upgrade steps meant for it need
// series 1.
TData_Object Record(std::int32_t key, std::uint8_t type, std::int32_t showOrder, std::uint8_t costType,
                    std::int32_t costQty) {
    TData_Object r;
    r.key = key;
    r.Name_TextKey = type == 2 ? "Char_Name_01" : "Proj_Name_01";
    r.type = type;
    r.ability = type == 2 ? 2 : 1;
    r.ability_value = type == 2 ? 0.5f : 10.f;
    r.max_level = 5;
    r.enchant_cost_type = 1;
    r.cost_type = costType;
    r.cost_qty = costQty;
    // Icons cycle through numbers 1 to 8: key 7 gives 8, and key 8 wraps to 1.
    r.icon_resource =
        type == 2 ? "char_0" + std::to_string(1 + (key % 8)) : "proj_0" + std::to_string(1 + (key % 8));
    r.show_order = showOrder;
    return r;
}

}  // namespace

CollectionWorld::CollectionWorld() {
    // The run world has put every static back as a new process has it.
    Globals::s_CurLanguage = SystemLanguage::English;
    Resources::SetRoot(std::string(SKORBIT_SOURCE_DIR) + "/assets");
    TableDataMgr::_DatText.Load();
    GamesSdk::Install(&games);
    AnalyticsSdk::Install(&analytics);
    AdsSdk::Install(&ads);
    // A shown ad stays open, so a test can look at the state before the reward arrives.
    ads.show = FakeAdsSdk::Show::Hold;
    world.platform.clockFollowsTicks = true;
    // The user record is made now so the test can fill it before the scene loads.
    UserData::Instance();
}

// The screen runtime was built on the engine, so it goes first. The fakes are members that die
// after this body, so the installed pointers are cleared here, once the analytics work has been
// joined.
CollectionWorld::~CollectionWorld() {
    screen.reset();
    world.engine.reset();
    analytics.Join();
    GamesSdk::Install(nullptr);
    AnalyticsSdk::Install(nullptr);
    AdsSdk::Install(nullptr);
    ResetProcessState();
}

TData_Object CollectionWorld::Character(std::int32_t key, std::int32_t showOrder, std::uint8_t costType,
                                        std::int32_t costQty) {
    return Record(key, 2, showOrder, costType, costQty);
}

TData_Object CollectionWorld::Projectile(std::int32_t key, std::int32_t showOrder, std::uint8_t costType,
                                         std::int32_t costQty) {
    return Record(key, 1, showOrder, costType, costQty);
}

TData_Object_Enchant CollectionWorld::Step(std::uint8_t series, std::uint8_t level, std::uint8_t objectType,
                                           float stack, std::uint8_t costType, std::int32_t costQty) {
    TData_Object_Enchant e;
    e.enchant_cost_type = series;
    e.level = level;
    e.object_type = objectType;
    e.ability_stack = stack;
    e.cost_type = costType;
    e.cost_qty = costQty;
    return e;
}

// The list and the dictionary share one object. With a repeated key the list gets both records,
// while try_emplace keeps the first in the dictionary.
void CollectionWorld::Add(const TData_Object& record) {
    auto shared = std::make_shared<TData_Object>(record);
    TableDataMgr::_DatObject.mArrayData.push_back(shared);
    TableDataMgr::_DatObject.mDicData.try_emplace(record.key, shared);
}

void CollectionWorld::Add(const TData_Object_Enchant& step) {
    auto shared = std::make_shared<TData_Object_Enchant>(step);
    TableDataMgr::_DatObjectEnchant.mArrayData.push_back(shared);
    TableDataMgr::_DatObjectEnchant.mDicData.Add(step.enchant_cost_type, step.level, step.object_type,
                                                 shared);
}

// Calling it again for the same key overwrites that entry's level and flags. The returned
// reference lets the test adjust the entry further.
HasObjectInfo& CollectionWorld::Own(std::int32_t key, std::uint8_t level, bool equip) {
    HasObjectInfo& info = user().dicHasObjectInfo.GetOrAdd(key);
    info.mKey_Object = key;
    info.mLevel = level;
    info.mUnLock = true;
    info.mEquip = equip;
    return info;
}

void CollectionWorld::Load() {
    screen = std::make_unique<ScreenRuntime>(*world.engine);
    world.Load([this](RunWorld& w) {
        GameObject* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
        canvas->AddComponent<RectTransform>();
        GameObject::Create("EventSystem")->AddComponent<EventSystem>();
        screens = CollectionScreens::Build(canvas, canvas);
        w.ui->UI_Character = screens.character;
        w.ui->UI_Projectile = screens.projectile;
        w.ui->PopupUI_Purchase = screens.purchase;
        w.gm->characterUi = screens.characterUI;
        w.gm->projectileUI = screens.projectileUI;
    });
    // As the boot leaves it: the advertising manager kept and started, every placement loaded.
    AdsManager::CreateKept()->Init();
    Tick();
}

// Shown ads stay in the fake's list after closing, so a second call without a new show would close
// the same ad again and repeat its reward.
void CollectionWorld::WatchAd() {
    ASSERT_FALSE(ads.rewardedShows.empty());
    ads.Close(ads.rewardedShows.back(), true);
}

void CollectionWorld::SkipAd() {
    ASSERT_FALSE(ads.rewardedShows.empty());
    ads.Close(ads.rewardedShows.back(), false);
}

void CollectionWorld::Tick(float dt) {
    world.Tick(dt);
}

void CollectionWorld::Run(float seconds, float dt) {
    world.Run(seconds, dt);
}

// Canvas coordinates have their origin at the screen centre, so the point is scaled and then moved
// by half the screen: x 100 at scale 2 on a 1000 wide screen gives 700. It is worked out before
// the wait, so the element must not move meanwhile.
void CollectionWorld::Tap(GameObject* element) {
    auto* rt = element ? element->GetComponent<RectTransform>() : nullptr;
    ASSERT_NE(rt, nullptr);
    const Rect r = rt->canvasRect();
    const float s = rt->canvasScale();
    const Vector2 p{r.center().x * s + world.platform.screenWidth() * 0.5f,
                    r.center().y * s + world.platform.screenHeight() * 0.5f};
    // Buttons take presses from a quarter of a second after they were shown.
    Run(0.3f);
    // Down and up fall in separate frames, so the event system sees a press and then a release.
    world.platform.TouchDown(0, p);
    Tick();
    world.platform.TouchUp(0, p);
    Tick();
}

// Any id other than the two collection screens selects the purchase popup.
void CollectionWorld::Open(eUI_Category id) {
    UIManager* ui = UIManager::Instance();
    GameObject* target = id == eUI_Category::UI_Character    ? ui->UI_Character
                         : id == eUI_Category::UI_Projectile ? ui->UI_Projectile
                                                             : ui->PopupUI_Purchase;
    ui->UIOnOff(id, target);
    Tick();  // laid out for taps
}

UserData& CollectionWorld::user() const {
    return *UserData::Instance();
}

CollectionUI& CollectionWorld::characters() const {
    return *screens.characterUI;
}

CollectionUI& CollectionWorld::projectiles() const {
    return *screens.projectileUI;
}

PopupUI_Purchase& CollectionWorld::purchase() const {
    return *screens.purchaseUI;
}

std::vector<CollectionSlot*> CollectionWorld::Slots(const CollectionUI& screenUI) const {
    std::vector<CollectionSlot*> slots;
    for (std::size_t i = 0; i < screenUI.slotCount(); ++i)
        if (CollectionSlot* s = screenUI.slotAt(i); s && s->gameObject().activeSelf()) slots.push_back(s);
    return slots;
}

// Searches active slots only, so a record whose slot is hidden gives null, as does an unknown key.
CollectionSlot* CollectionWorld::SlotOf(const CollectionUI& screenUI, std::int32_t key) const {
    for (CollectionSlot* s : Slots(screenUI))
        if (s->mDatObject && s->mDatObject->key == key) return s;
    return nullptr;
}

namespace {
// A file that can't be opened and one that doesn't decode completely both give nullopt.
std::optional<SaveImage> ReadSaved() {
    std::ifstream in(UserData::FilePath(), std::ios::binary);
    if (!in) return std::nullopt;
    // The extra parentheses keep this from being parsed as a function declaration.
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                          std::istreambuf_iterator<char>());
    SaveImage image;
    if (SaveImageCodec::Decode(bytes, image).status != SaveReadResult::Status::Complete) return std::nullopt;
    return image;
}
}  // namespace

// An empty result can mean no readable save as well as a save without entries.
std::vector<HasObjectInfo> CollectionWorld::SavedEntries() const {
    const auto image = ReadSaved();
    return image ? image->entries : std::vector<HasObjectInfo>{};
}

// -1 marks a missing or unreadable save, which keeps it apart from a saved 0.
std::int32_t CollectionWorld::SavedGold() const {
    const auto image = ReadSaved();
    return image ? image->mGold : -1;
}

std::int32_t CollectionWorld::SavedGems() const {
    const auto image = ReadSaved();
    return image ? image->mGem : -1;
}

// Counts saves begun, by their log text; it depends on that wording and doesn't show that a write
// finished.
int CollectionWorld::saveCount() const {
    return log.Count("Data Save To Device Start");
}
