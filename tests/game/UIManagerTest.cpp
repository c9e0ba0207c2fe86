// The screen manager's register: at most one normal screen, popups that toggle, and the register (not
// the objects' active flags) deciding what opens and closes.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/runtime/Engine.h"
#include "game/ui/UIManager.h"

using namespace engine;
using C = eUI_Category;

namespace {

// Notes the order in which screens are hidden.
class HideRecorder : public Cloneable<HideRecorder> {
public:
    std::vector<std::string>* log = nullptr;
    // The pointer is null until the fixture sets it, so a recorder without a log stays silent.
    void OnDisable() override {
        if (log) log->push_back(gameObject().name());
    }
};

// Builds one manager and eight hidden screens, so each test starts with an empty register and
// nothing shown.
class UIManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ui = GameObject::Create("UIManager")->AddComponent<UIManager>();
        for (C id : {C::UI_Character, C::UI_Projectile, C::UI_Shop, C::UI_Revive, C::UI_GameOver,
                     C::PopupUI_Setting, C::PopupUI_Purchase, C::PopupUI_Confirm}) {
            GameObject* go = GameObject::Create(Name(id));
            go->AddComponent<HideRecorder>()->log = &hidden;
            // The recorder is added while the object is still active, so this hide reaches it and
            // leaves an entry; the log is cleared once all screens exist.
            go->SetActive(false);
            screens[id] = go;
        }
        hidden.clear();
    }

    // at() throws for an identifier missing from the map, so a screen added to SetUp needs its
    // name here as well.
    static std::string Name(C id) {
        static const std::map<C, std::string> names{{C::UI_Character, "UI_Character"},
                                                    {C::UI_Projectile, "UI_Projectile"},
                                                    {C::UI_Shop, "UI_Shop"},
                                                    {C::UI_Revive, "UI_Revive"},
                                                    {C::UI_GameOver, "UI_GameOver"},
                                                    {C::PopupUI_Setting, "PopupUI_Setting"},
                                                    {C::PopupUI_Purchase, "PopupUI_Purchase"},
                                                    {C::PopupUI_Confirm, "PopupUI_Confirm"}};
        return names.at(id);
    }

    // None stands for no screen and is passed with a null object. Looking it up with screens[id]
    // would insert a null entry into the map, which Shown() would then dereference.
    void OnOff(C id) { ui->UIOnOff(id, id == C::None ? nullptr : screens[id]); }

    // The screens shown now, by name, in identifier order.
    std::vector<std::string> Shown() const {
        // The map is ordered by identifier, so the result does not tell the order of opening: a
        // popup opened before UI_Character is still listed after it.
        std::vector<std::string> out;
        for (const auto& [id, go] : screens)
            if (go->activeSelf()) out.push_back(go->name());
        return out;
    }

    std::vector<std::string> hidden;  // outlives the engine, whose teardown hides the screens
    HeadlessPlatform platform;
    // Built from the platform and therefore declared after it: members are destroyed in reverse
    // order, so the platform is still there during the engine's teardown.
    std::unique_ptr<Engine> engine = std::make_unique<Engine>(platform);
    UIManager* ui = nullptr;
    std::map<C, GameObject*> screens;
};

// The requests are sent in the given order, while shown must be written in identifier order to
// match Shown().
struct Sequence {
    const char* what;
    std::vector<C> requests;
    std::vector<std::string> shown;
};

// The base fixture is a plain Test, so WithParamInterface is what adds GetParam() here.
class UIManagerSequence : public UIManagerTest, public ::testing::WithParamInterface<Sequence> {};

TEST_P(UIManagerSequence, LeavesExactlyTheseScreensOpen) {
    for (C id : GetParam().requests) OnOff(id);
    EXPECT_EQ(Shown(), GetParam().shown) << GetParam().what;
    // The active flags alone could look right while the register disagrees, so every screen
    // expected to be open must be registered too. The inner loop finds the identifier that belongs
    // to the name.
    for (const std::string& name : GetParam().shown) {
        bool registered = false;
        for (const auto& [id, go] : screens)
            if (go->name() == name) registered = ui->IsActiveUI(id);
        EXPECT_TRUE(registered) << name << " is shown but not registered";
    }
}

// Asking for an open popup closes it, while asking for the open normal screen leaves it open. In
// the case with three requests Setting opens, Purchase opens and Setting closes again, so only
// Purchase remains. None closes normal screens and popups alike and leaves the register ready for
// reopening.
INSTANTIATE_TEST_SUITE_P(
    Rules, UIManagerSequence,
    ::testing::Values(
        Sequence{
            "a normal screen replaces the open one", {C::UI_Character, C::UI_Projectile}, {"UI_Projectile"}},
        Sequence{"a normal screen leaves popups open",
                 {C::PopupUI_Setting, C::UI_Character},
                 {"UI_Character", "PopupUI_Setting"}},
        Sequence{"None closes popups too", {C::PopupUI_Setting, C::UI_Character, C::None}, {}},
        Sequence{"a popup toggles", {C::PopupUI_Setting, C::PopupUI_Setting}, {}},
        Sequence{
            "a second tap on the open screen keeps it", {C::UI_Character, C::UI_Character}, {"UI_Character"}},
        Sequence{"popups are independent of each other",
                 {C::PopupUI_Setting, C::PopupUI_Purchase, C::PopupUI_Setting},
                 {"PopupUI_Purchase"}},
        Sequence{"game over replaces the revive screen", {C::UI_Revive, C::UI_GameOver}, {"UI_GameOver"}},
        Sequence{"None on an empty register does nothing", {C::None, C::None}, {}},
        Sequence{"a screen closed by None opens again", {C::UI_Shop, C::None, C::UI_Shop}, {"UI_Shop"}}),
    [](const ::testing::TestParamInfo<Sequence>& info) { return "Case" + std::to_string(info.index); });

TEST_F(UIManagerTest, TheRegisterNotTheActiveFlagDecides) {
    OnOff(C::UI_GameOver);
    // The replay path hides the game-over screen directly: it stays registered...
    screens[C::UI_GameOver]->SetActive(false);
    EXPECT_TRUE(ui->IsActiveUI(C::UI_GameOver));
    // ...so opening it again shows nothing, and a later normal request still closes its entry.
    ui->ActiveUI(C::UI_GameOver, screens[C::UI_GameOver]);
    // ActiveUI found the identifier already registered and left the object alone, so the screen
    // stays hidden until its entry is removed.
    EXPECT_FALSE(screens[C::UI_GameOver]->activeSelf());
    OnOff(C::UI_Character);
    EXPECT_FALSE(ui->IsActiveUI(C::UI_GameOver));
    EXPECT_EQ(Shown(), std::vector<std::string>{"UI_Character"});

    // Closing what is not registered leaves a screen shown by other means alone.
    screens[C::PopupUI_Confirm]->SetActive(true);
    ui->DeActiveUI(C::PopupUI_Confirm, screens[C::PopupUI_Confirm]);
    EXPECT_TRUE(screens[C::PopupUI_Confirm]->activeSelf());
}

TEST_F(UIManagerTest, CloseHidesTheGivenObjectAndCloseAllGoesFromTheLastOpened) {
    OnOff(C::UI_Character);
    OnOff(C::PopupUI_Setting);
    OnOff(C::PopupUI_Purchase);
    // Drops whatever was recorded while opening, so the list holds only the hides made by
    // DeActiveAllUI.
    hidden.clear();
    ui->DeActiveAllUI();
    // The screens opened as UI_Character, PopupUI_Setting and PopupUI_Purchase, so closing from
    // the last one gives the reverse.
    EXPECT_EQ(hidden, (std::vector<std::string>{"PopupUI_Purchase", "PopupUI_Setting", "UI_Character"}));

    // DeActiveUI hides the object it is handed, whatever was registered under the identifier.
    OnOff(C::PopupUI_Setting);
    GameObject* other = GameObject::Create("Other");
    ui->DeActiveUI(C::PopupUI_Setting, other);
    EXPECT_FALSE(other->activeSelf());
    // The entry is removed by identifier but the hiding follows the pointer. A caller that passes
    // the wrong object leaves its screen visible and no longer registered, so both arguments must
    // belong together.
    EXPECT_TRUE(screens[C::PopupUI_Setting]->activeSelf());
    EXPECT_FALSE(ui->IsActiveUI(C::PopupUI_Setting));
}

}  // namespace
