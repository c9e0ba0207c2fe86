#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "FakeAdsSdk.h"
#include "FakeAnalyticsSdk.h"
#include "FakeGamesSdk.h"
#include "RunWorld.h"
#include "engine/core/Debug.h"
#include "engine/runtime/ScreenRuntime.h"
#include "game/data/HasObjectInfo.h"
#include "game/data/TData_Object.h"
#include "game/data/TData_Object_Enchant.h"
#include "game/scenes/CollectionScreens.h"
#include "game/ui/eUI_Category.h"

class AdsManager;
class UserData;
class CollectionSlot;
class CollectionUI;
class PopupUI_Purchase;

// The run's small main scene with the real collection screens and purchase popup on a canvas, the
// screen runtime taking taps, the shipped text table and object and upgrade tables of the test's own.
// The UTC clock follows the frames, so cooldowns run down with the game time the test drives.
class CollectionWorld {
public:
    CollectionWorld();
    ~CollectionWorld();

    // Records of the test's own tables (the text table is the shipped one).
    static TData_Object Character(std::int32_t key, std::int32_t showOrder, std::uint8_t costType = 1,
                                  std::int32_t costQty = 100);
    static TData_Object Projectile(std::int32_t key, std::int32_t showOrder, std::uint8_t costType = 1,
                                   std::int32_t costQty = 100);
    static TData_Object_Enchant Step(std::uint8_t series, std::uint8_t level, std::uint8_t objectType,
                                     float stack, std::uint8_t costType, std::int32_t costQty);
    void Add(const TData_Object& record);
    void Add(const TData_Object_Enchant& step);
    // An owned entry (level, unlocked, equipped) in the record.
    HasObjectInfo& Own(std::int32_t key, std::uint8_t level = 1, bool equip = false);

    // Builds the scene; the record as the test has set it up.
    void Load();
    void Tick(float dt = 1.f / 60.f);
    void Run(float seconds, float dt = 1.f / 60.f);
    // A finger tap (down, a frame, up, a frame) on the centre of a UI element, a third of a second after
    // it was shown at the earliest, as a player taps.
    void Tap(engine::GameObject* element);
    void Open(eUI_Category screen);

    UserData& user() const;
    CollectionUI& characters() const;
    CollectionUI& projectiles() const;
    PopupUI_Purchase& purchase() const;
    // The active slots of a screen, in list order.
    std::vector<CollectionSlot*> Slots(const CollectionUI& screen) const;
    CollectionSlot* SlotOf(const CollectionUI& screen, std::int32_t key) const;
    // The record as dat.bin holds it now.
    std::vector<HasObjectInfo> SavedEntries() const;
    std::int32_t SavedGold() const;
    std::int32_t SavedGems() const;
    int saveCount() const;

    engine::LogCapture log{true};
    RunWorld world;
    std::unique_ptr<engine::ScreenRuntime> screen;
    CollectionScreens screens;
    FakeGamesSdk games;
    FakeAnalyticsSdk analytics;
    // Ads load at once and stay on screen once shown: the test ends each with WatchAd or SkipAd.
    FakeAdsSdk ads;

    // The rewarded ads shown so far, by ad unit.
    const std::vector<std::string>& adsShown() const { return ads.rewardedShows; }
    // Ends the last ad shown, watched to the end (its reward runs) or closed early.
    void WatchAd();
    void SkipAd();
};
