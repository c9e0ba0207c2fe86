// The small widgets the screens are built from: translated labels, atlas images, the safe-area fit,
// the version label and the self-hiding notice.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "DataFixture.h"
#include "engine/assets/SpriteAtlas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/AtlasImage.h"
#include "game/ui/LocaleReplace.h"
#include "game/ui/NoAds.h"
#include "game/ui/SafeAreaPanel.h"
#include "game/ui/VersionText.h"

using namespace engine;

namespace {

class UiWidgetsTest : public DataFixture {
protected:
    void SetUp() override {
        // The override replaces the base version, so it has to be called explicitly, and before
        // the load that relies on it.
        DataFixture::SetUp();
        LoadTables();
    }

    // A label with a replacer, as the scene builds one: the text first, then the widget.
    Text* Translated(const std::string& authored) {
        GameObject* go = GameObject::Create("Label");
        go->AddComponent<RectTransform>();
        auto* text = go->AddComponent<Text>();
        text->setText(authored);
        // Added last because the widget takes its key from the label's text when it is created.
        go->AddComponent<LocaleReplace>();
        return text;
    }

    // GetText follows the global language, so the language is switched for one lookup and then put
    // back. The expected texts can be fetched without disturbing the language under test.
    static std::string Entry(const std::string& key, SystemLanguage language) {
        const SystemLanguage was = Globals::s_CurLanguage;
        Globals::s_CurLanguage = language;
        std::string text = TableDataMgr::_DatText.GetText(key);
        Globals::s_CurLanguage = was;
        return text;
    }
};

struct LabelCase {
    const char* authored;
    const char* key;  // nullptr: the label must keep its authored text
};

class LocaleReplaceCases : public UiWidgetsTest, public ::testing::WithParamInterface<LabelCase> {};

TEST_P(LocaleReplaceCases, ShowsTheEntryInEachLanguageAfterASwitch) {
    const LabelCase& c = GetParam();
    Globals::s_CurLanguage = SystemLanguage::Korean;
    Text* label = Translated(c.authored);
    // Without a key both expectations are the authored text, so such a label must survive the two
    // switches unchanged.
    const std::string ko = c.key ? Entry(c.key, SystemLanguage::Korean) : c.authored;
    const std::string en = c.key ? Entry(c.key, SystemLanguage::English) : c.authored;
    EXPECT_EQ(label->text(), ko);
    Globals::ToggleLanguage();  // re-sets every registered replacer
    EXPECT_EQ(label->text(), en);
    Globals::ToggleLanguage();
    EXPECT_EQ(label->text(), ko);
}

// Only a # at the very start marks a key. It is cut off together with trailing carriage returns,
// so "#Best_Scroe\r\r" looks up Best_Scroe. "Score #1" has its # further in and remains ordinary
// text, as does a bare name without one.
INSTANTIATE_TEST_SUITE_P(Labels, LocaleReplaceCases,
                         ::testing::Values(LabelCase{"#Data_Save_Success", "Data_Save_Success"},
                                           LabelCase{"#Best_Scroe\r\r", "Best_Scroe"},
                                           LabelCase{"Data_Save_Success", nullptr}, LabelCase{"", nullptr},
                                           LabelCase{"Score #1", nullptr}));

// A failed lookup yields an empty text, which the label then shows. The key without its # stays in
// strKey and the authored text in mOld, so neither is lost.
TEST_F(UiWidgetsTest, AKeyTheTableLacksShowsNothingAndKeepsItsKey) {
    Text* label = Translated("#No_Such_Key");
    EXPECT_EQ(label->text(), "");
    auto* replacer = label->GetComponent<LocaleReplace>();
    EXPECT_EQ(replacer->strKey, "No_Such_Key");
    EXPECT_EQ(replacer->mOld, "#No_Such_Key");
}

TEST_F(UiWidgetsTest, ReplacersRegisterOnceAndAGoneOneIsSkipped) {
    Text* kept = Translated("#Common_OK");
    Text* gone = Translated("#Common_Cancel");
    kept->GetComponent<LocaleReplace>()->Awake();  // a second creation call must not register twice
    size_t live = 0;
    // Counts only the entries that refer to this replacer, so others in the shared list do not
    // affect the result.
    for (const auto& w : Globals::languages) live += w.get() == kept->GetComponent<LocaleReplace>() ? 1 : 0;
    EXPECT_EQ(live, 1u);

    Destroy(&gone->gameObject());
    // A tick passes between Destroy and the switch, so the toggle meets a list whose second
    // replacer is gone.
    engine->Tick(0.02f);
    // Starting from English makes the toggle end in Korean, the language expected below.
    Globals::s_CurLanguage = SystemLanguage::English;
    Globals::ToggleLanguage();
    EXPECT_EQ(kept->text(), Entry("Common_OK", SystemLanguage::Korean));
}

TEST_F(UiWidgetsTest, AtlasImageKeepsItsNameUntilItHasAnAtlas) {
    auto atlas = SpriteAtlas::Load("UI/Atlas/atlas_ui");
    ASSERT_TRUE(atlas->HasSprite("icon_gem"));
    GameObject* go = GameObject::Create("Icon");
    go->AddComponent<RectTransform>();
    auto* img = go->AddComponent<AtlasImage>();

    // The name is stored even though there is no atlas to look it up in, and is used once one is
    // present and the image gets enabled.
    img->setSpriteName("icon_gem");
    EXPECT_EQ(img->spriteName(), "icon_gem");
    EXPECT_EQ(img->sprite(), nullptr) << "no atlas yet";

    img->setAtlas(atlas);
    EXPECT_EQ(img->sprite(), nullptr) << "an atlas alone picks nothing until the image is enabled";
    // Switching the object off and on enables the image again, which is the moment it resolves its
    // stored name.
    go->SetActive(false);
    go->SetActive(true);
    EXPECT_EQ(img->sprite(), atlas->GetSprite("icon_gem"));

    img->setSpriteName("icon_gold");
    EXPECT_EQ(img->sprite(), atlas->GetSprite("icon_gold")) << "with an atlas a new name shows at once";
    // With the sprite cleared by hand, a repeated lookup would bring it back. It stays null
    // because setting an unchanged name returns early.
    img->setSprite(nullptr);
    img->setSpriteName("icon_gold");
    EXPECT_EQ(img->sprite(), nullptr) << "the same name again does not even look the sprite up";
}

// The area is given as x, y, width and height in pixels; min and max are the expected anchors as
// fractions of the screen.
struct SafeCase {
    Rect area;
    float width, height;
    Vector2 min, max;
};

class SafeAreaCases : public UiWidgetsTest, public ::testing::WithParamInterface<SafeCase> {};

TEST_P(SafeAreaCases, AnchorsArePartsOfTheScreen) {
    const SafeCase& c = GetParam();
    platform.setScreen(static_cast<int>(c.width), static_cast<int>(c.height), 440);
    platform.setSafeArea(c.area);
    GameObject* panel = GameObject::Create("Panel");
    auto* rt = panel->AddComponent<RectTransform>();
    rt->SetStretch();
    // This object is not a child of the panel: the list decides which transforms are fitted, not
    // the hierarchy.
    GameObject* other = GameObject::Create("Other");
    auto* otherRt = other->AddComponent<RectTransform>();
    // The panel is inactive while the component is added, so its creation step waits until
    // safeAreaList is filled. On an active object it would run with an empty list and fit nothing.
    panel->SetActive(false);
    auto* fit = panel->AddComponent<SafeAreaPanel>();
    fit->safeAreaList = {ObjectRef<RectTransform>(rt), ObjectRef<RectTransform>(otherRt)};
    panel->SetActive(true);  // creation: runs once

    // The tolerance is half a unit of the fourth decimal place, so anchors rounded to four places
    // pass: 60 / 1080 is 0.05556, and 0.0556 is off by about 4.4e-5.
    auto near = [](Vector2 a, Vector2 b) {
        return std::fabs(a.x - b.x) < 5e-5f && std::fabs(a.y - b.y) < 5e-5f;
    };
    for (RectTransform* t : {rt, otherRt}) {
        EXPECT_TRUE(near(t->anchorMin, c.min)) << t->anchorMin.x << "," << t->anchorMin.y;
        EXPECT_TRUE(near(t->anchorMax, c.max)) << t->anchorMax.x << "," << t->anchorMax.y;
    }
}

// The upper anchor comes from position plus size: 80 + 2180 = 2260 of 2340. In the last case the
// area runs from -40 to 2060 on a screen 1920 high, and both ends are held to 0 and 1. An area of
// zero size counts as the full screen, since taking it literally would collapse the panels.
INSTANTIATE_TEST_SUITE_P(
    Screens, SafeAreaCases,
    ::testing::Values(
        // A tall phone with a notch and a home bar: rounded to four places, (0, 0.0342) to (1, 0.9658).
        SafeCase{{0, 80, 1080, 2180}, 1080, 2340, {0, 80.f / 2340}, {1, 2260.f / 2340}},
        SafeCase{{0, 0, 540, 960}, 540, 960, {0, 0}, {1, 1}},
        SafeCase{{60, 0, 960, 1920}, 1080, 1920, {60.f / 1080, 0}, {1020.f / 1080, 1}},
        // A platform reporting no area, or one past the screen, leaves the panels on the screen.
        SafeCase{{0, 0, 0, 0}, 1080, 1920, {0, 0}, {1, 1}},
        SafeCase{{0, -40, 1080, 2100}, 1080, 1920, {0, 0}, {1, 1}}));

TEST_F(UiWidgetsTest, SafeAreaOfTheTallPhoneRoundsToTheFourPlaces) {
    Vector2 min, max;
    // Anchors is static and works on plain numbers, so no panel is needed. 80 / 2340 times 10000
    // is 341.88, which rounds to 342 and gives 0.0342.
    SafeAreaPanel::Anchors({0, 80, 1080, 2180}, {1080, 2340}, min, max);
    EXPECT_FLOAT_EQ(std::round(min.y * 10000) / 10000, 0.0342f);
    EXPECT_FLOAT_EQ(std::round(max.y * 10000) / 10000, 0.9658f);
}

TEST_F(UiWidgetsTest, VersionLabelAndSelfHidingNotice) {
    // Set before the component exists, because the label is already filled in when AddComponent
    // returns.
    platform.setAppVersion("2.3.4");
    GameObject* go = GameObject::Create("Version");
    auto* text = go->AddComponent<Text>();
    go->AddComponent<VersionText>();
    EXPECT_EQ(text->text(), "Ver.2.3.4");

    GameObject* notice = GameObject::Create("noAdsPopUp");
    auto* noAds = notice->AddComponent<NoAds>();
    // The method is found by its name as a string, so renaming EndAnimation on one side only would
    // break the link without a compile error. A true result means that a receiver was found.
    EXPECT_TRUE(notice->SendMessage("EndAnimation")) << "the clip's last event calls it by name";
    EXPECT_FALSE(notice->activeSelf());
    (void)noAds;
}

}  // namespace
