/*
 * Builds the settings popup, the pause popup and the share notice, and gives each one's
 * controlling component the images and texts it must change later. Both popups follow one pattern:
 * make the frame, add the component to its root, then create the buttons with that root as
 * receiver. Small helpers make the repeated buttons and return the image to keep, while their
 * captions gather in a list that is sized together at the end.
 */
#include "game/scenes/MenuPopups.h"

#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/scenes/ScenePalette.h"
#include "game/scenes/UiFactory.h"
#include "game/services/ShareManager.h"
#include "game/ui/AtlasImage.h"
#include "game/ui/PopupUI_Pause.h"
#include "game/ui/PopupUI_Setting.h"

using namespace engine;

namespace {

// A round toggle whose whole face is the switch's picture (set by code), with its caption under it.
AtlasImage* Toggle(GameObject* parent, const std::string& name, const char* sprite,
                   const std::string& captionKey, Vector2 pos, float size, GameObject* receiver,
                   const char* method, std::vector<Text*>& captions) {
    // The button's own picture is the switch's face, so the image returned at the end is the
    // button's and not a child's; swapping its sprite changes the whole toggle.
    Button* b = UiFactory::MakeButton(parent, name, UiFactory::UiAtlas(), sprite, {0.5f, 1.f}, pos,
                                      {size, size}, receiver, method, 0.f);
    Text* caption =
        UiFactory::LocaleLabel(&b->gameObject(), "Caption", captionKey, 36, {0.5f, 0.f}, {0.f, -36.f},
                               {240.f, 54.f}, TextAnchor::MiddleCenter, ScenePalette::kSoftText);
    caption->resizeTextForBestFit = true;
    caption->resizeTextMinSize = 22;
    // The caption only joins the list here. The caller must pass the finished list to
    // Text::FitTogether, or each caption keeps the size that suits it alone.
    captions.push_back(caption);
    return b->GetComponent<AtlasImage>();
}

// A wide button's glyph, so a screen can keep it as one of its images.
AtlasImage* GlyphOf(Button* b) {
    // Depends on the factory naming the glyph's object "Icon". A button without such a child gives
    // null, so a renamed child would leave the screens' image fields null rather than fail here.
    Transform* icon = b->transform().Find("Icon");
    return icon ? icon->gameObject().GetComponent<AtlasImage>() : nullptr;
}

// A small round link button with its caption under it (added to captions).
AtlasImage* Link(GameObject* parent, const std::string& name, const char* glyph,
                 const std::string& captionKey, Vector2 pos, GameObject* receiver, const char* method,
                 std::vector<Text*>& captions) {
    Button* b =
        UiFactory::IconButton(parent, name, "button", glyph, {0.5f, 1.f}, pos, 118.f, receiver, method);
    // Tints the round face only; the glyph is a separate child image and keeps its own colours.
    b->targetGraphic()->setColor(ScenePalette::kPanelEdge);
    Text* caption =
        UiFactory::LocaleLabel(&b->gameObject(), "Caption", captionKey, 28, {0.5f, 0.f}, {0.f, -30.f},
                               {168.f, 44.f}, TextAnchor::MiddleCenter, ScenePalette::kSoftText);
    caption->resizeTextForBestFit = true;
    // The floor is lower than the toggles' 22 because the caption box is just 168 wide, against
    // 240 there.
    caption->resizeTextMinSize = 16;
    captions.push_back(caption);
    return GlyphOf(b);
}

}  // namespace

// The popups and the share notice get different layers, so the notice can still be read while a
// popup is open.
MenuPopups MenuPopups::Build(GameObject* popups, GameObject* notices) {
    MenuPopups out;
    out.setting = BuildSetting(popups);
    out.pause = BuildPause(popups);
    out.share = BuildShare(notices);
    return out;
}

GameObject* MenuPopups::BuildSetting(GameObject* parent) {
    auto ui = UiFactory::UiAtlas();
    // No receiver is given for the close button because the popup's root, which has to receive it,
    // exists only once this call returns. The button is therefore made by hand below and stored in
    // p.close.
    UiFactory::Popup p =
        UiFactory::MakePopup(parent, "PopupUI_Setting", {920.f, 1420.f}, "Setting_Title", nullptr, "", 20.f);
    GameObject* root = p.root;
    auto* setting = root->AddComponent<PopupUI_Setting>();
    p.close = UiFactory::IconButton(p.panel, "Close", "button_red", "icon_close", {1.f, 1.f}, {-24.f, -24.f},
                                    112.f, root, "OnClick_Close");

    // The three switches, their captions at one size.
    std::vector<Text*> switchCaptions;
    // The toggles are 270 apart and their captions 240 wide, which leaves 30 units between
    // neighbouring captions.
    setting->imgMusic = Toggle(p.panel, "Music", "btn_popup_musicon", "Setting_Music", {-270.f, -290.f},
                               170.f, root, "OnClick_Music", switchCaptions);
    setting->imgSound = Toggle(p.panel, "EFSound", "btn_popup_soundon", "Setting_Sound", {0.f, -290.f}, 170.f,
                               root, "Onclick_EFSound", switchCaptions);
    setting->imgLanguage = Toggle(p.panel, "Language", "btn_popup_Ko", "Setting_Language", {270.f, -290.f},
                                  170.f, root, "OnClick_Language", switchCaptions);
    // Runs after all three captions are in the list, since one added later would not share the
    // common size.
    Text::FitTogether(switchCaptions);

    // The games services, the cloud save and sharing, a row each.
    auto row = [&](const char* name, const char* sprite, const char* glyph, const char* key, float y,
                   const char* method) {
        // The rows differ only in picture, text, height and operation. They are placed 144 apart
        // and are 124 tall, leaving a gap of 20: -530, -674, -818, -962.
        return UiFactory::WideButton(p.panel, name, sprite, glyph, key, {0.5f, 1.f}, {0.f, y}, {720.f, 124.f},
                                     root, method);
    };
    // The glyphs of these two rows are kept so the component can change them; the two rows after
    // them are only pressed, so their buttons are not stored.
    setting->imgAchieve = GlyphOf(
        row("Achieve", "button_blue", "icon_achievement", "Setting_Achieve", -530.f, "OnClick_Achieve"));
    setting->imgRanking = GlyphOf(row("Leaderboard", "button_blue", "icon_leaderboard", "Setting_Leaderboard",
                                      -674.f, "OnClick_Leaderboard"));
    row("SaveData", "button_green", "icon_cloud_save", "Setting_Save", -818.f, "onClick_SaveData");
    row("ShareButton", "button_yellow", "icon_share", "Setting_Share", -962.f, "ShareButton");

    // The links, under a quiet rule.
    GameObject* rule = UiFactory::Element("Rule", p.panel, {0.5f, 1.f}, {0.f, -1070.f}, {780.f, 4.f});
    // The palette's colour is taken apart to keep its red, green and blue while lowering the
    // opacity to 0.6.
    UiFactory::Decor(
        rule, nullptr, "",
        {ScenePalette::kPanelEdge.r, ScenePalette::kPanelEdge.g, ScenePalette::kPanelEdge.b, 0.6f});
    UiFactory::LocaleLabel(p.panel, "LinksTitle", "Setting_Links", 40, {0.5f, 1.f}, {0.f, -1120.f},
                           {600.f, 60.f}, TextAnchor::MiddleCenter, ScenePalette::kSoftText);
    // Their captions share one size, so the longest does not look smaller than its neighbours.
    std::vector<Text*> captions;
    // Five links stand 170 apart with captions 168 wide, so only 2 units separate the boxes. A
    // wider caption or a sixth link needs a new spacing.
    setting->imgReview = Link(p.panel, "Review", "icon_star", "Setting_Review", {-340.f, -1240.f}, root,
                              "OnClick_Review", captions);
    Link(p.panel, "MarketButton", "icon_tab_shop", "Setting_Market", {-170.f, -1240.f}, root, "MarketButton",
         captions);
    Link(p.panel, "MoreGameButton", "icon_tab_projectile", "Setting_More", {0.f, -1240.f}, root,
         "MoreGameButton", captions);
    Link(p.panel, "FaceBookButton", "icon_heart", "Setting_Facebook", {170.f, -1240.f}, root,
         "FaceBookButton", captions);
    Link(p.panel, "HompageButton", "icon_link", "Setting_Homepage", {340.f, -1240.f}, root, "HompageButton",
         captions);
    Text::FitTogether(captions);

    // The cloud save's answer, over the panel until it is acknowledged.
    GameObject* message = UiFactory::Stretch("DataSavePopUp", root);
    // The message is stretched over the popup's root and not the panel, and is made after the
    // panel's content, so it covers all of it. Being a Picture rather than a Decor, its dim also
    // stops touches from reaching the switches and rows underneath.
    UiFactory::Picture(message, nullptr, "", ScenePalette::kDim);
    GameObject* box = UiFactory::Element("Box", message, {0.5f, 0.5f}, {0.f, 0.f}, {780.f, 440.f});
    // The panel colour is used at full opacity here, so the settings behind do not show through
    // the answer.
    UiFactory::Picture(box, ui, "panel",
                       {ScenePalette::kPanel.r, ScenePalette::kPanel.g, ScenePalette::kPanel.b, 1.f}, 32.f);
    // Without its centre the frame draws just the border, leaving the box's own fill visible.
    UiFactory::Decor(UiFactory::Stretch("Edge", box), ui, "panel", ScenePalette::kPanelEdge, 32.f)
        ->fillCenter = false;
    GameObject* cloud = UiFactory::Element("Icon", box, {0.5f, 1.f}, {0.f, -80.f}, {110.f, 110.f});
    UiFactory::Decor(cloud, ui, "icon_cloud_save");
    // The text starts empty because the component writes the outcome of the save into it.
    setting->dataSavePopUpText =
        UiFactory::Label(box, "Text", "", 42, {0.5f, 0.5f}, {0.f, 10.f}, {700.f, 120.f});
    UiFactory::WideButton(box, "DataSaveClose", "button_green", "", "Common_OK", {0.5f, 0.f}, {0.f, 90.f},
                          {320.f, 110.f}, root, "OnClick_DataSaveClose");
    setting->dataSevePopUp = message;
    // The component already holds the pointer, so it can show the message later although it is
    // inactive from the start.
    message->SetActive(false);
    return root;
}

GameObject* MenuPopups::BuildPause(GameObject* parent) {
    // As in the settings popup, the close button waits until the root exists and can be its
    // receiver.
    UiFactory::Popup p =
        UiFactory::MakePopup(parent, "PopupUI_Pause", {820.f, 1130.f}, "Pause_Title", nullptr, "", 40.f);
    GameObject* root = p.root;
    auto* pause = root->AddComponent<PopupUI_Pause>();
    p.close = UiFactory::IconButton(p.panel, "Close", "button_red", "icon_close", {1.f, 1.f}, {-24.f, -24.f},
                                    112.f, root, "OnClick_Close");
    std::vector<Text*> switchCaptions;
    // With two toggles at -130 and 130 the captions are 260 apart and 240 wide, so 20 units remain
    // between them.
    pause->imgMusic = Toggle(p.panel, "Music", "btn_popup_musicon", "Setting_Music", {-130.f, -280.f}, 160.f,
                             root, "OnClick_Music", switchCaptions);
    pause->imgSound = Toggle(p.panel, "EFSound", "btn_popup_soundon", "Setting_Sound", {130.f, -280.f}, 160.f,
                             root, "Onclick_EFSound", switchCaptions);
    Text::FitTogether(switchCaptions);
    // The three choices are 180 apart and 150 tall, leaving 30 units between them. Each glyph is
    // handed to the component, which keeps images rather than the buttons.
    pause->imgPlay =
        GlyphOf(UiFactory::WideButton(p.panel, "Play", "button_green", "icon_play", "Pause_Resume",
                                      {0.5f, 1.f}, {0.f, -540.f}, {600.f, 150.f}, root, "OnClick_Play"));
    pause->imgRetry =
        GlyphOf(UiFactory::WideButton(p.panel, "Retry", "button_yellow", "icon_retry", "Pause_Retry",
                                      {0.5f, 1.f}, {0.f, -720.f}, {600.f, 150.f}, root, "OnClick_Retry"));
    pause->imgHome =
        GlyphOf(UiFactory::WideButton(p.panel, "Home", "button_blue", "icon_home", "Pause_Home", {0.5f, 1.f},
                                      {0.f, -900.f}, {600.f, 150.f}, root, "OnClick_Home"));
    return root;
}

ShareManager* MenuPopups::BuildShare(GameObject* notices) {
    auto ui = UiFactory::UiAtlas();
    GameObject* holder = GameObject::Create("ShareManager");
    // The manager sits on an object of its own, apart from the notice, so hiding the notice does
    // not deactivate the manager as well.
    auto* share = holder->AddComponent<ShareManager>();

    GameObject* notice =
        UiFactory::Element("ShareNotice", notices, {0.5f, 0.f}, {0.f, 330.f}, {940.f, 140.f});
    UiFactory::Decor(notice, ui, "panel", ScenePalette::kPanel, 32.f);
    GameObject* edge = UiFactory::Stretch("Edge", notice);
    UiFactory::Decor(edge, ui, "panel", ScenePalette::kPanelEdge, 32.f)->fillCenter = false;
    UiFactory::Icon(notice, ui, "icon_share", {-390.f, 0.f}, 84.f);
    // The text is shifted right to clear the icon: its box starts at 56 - 390 = -334, while the
    // icon ends at -390 + 42 = -348.
    Text* text = UiFactory::Label(notice, "Text", "", 40, {0.5f, 0.5f}, {56.f, 2.f}, {780.f, 120.f},
                                  TextAnchor::MiddleCenter);
    // Longer messages shrink from 40 to 24 to stay inside the notice.
    text->resizeTextForBestFit = true;
    text->resizeTextMinSize = 24;
    notice->SetActive(false);
    share->notice = notice;
    share->noticeText = text;
    return share;
}
