/*
 * Shows a full-screen ad made of the game's own art, with a countdown in real time. Open builds
 * the whole object tree, stores the callbacks and registers the overlay as current; Update then
 * lowers the remaining time and rewrites the text each frame. Close reports through onClosed_
 * whether the countdown had finished, at most once, while Click can report any number of times.
 * OnDestroy removes the registration.
 */
#include "game/services/desktop/AdOverlay.h"

#include <cmath>
#include <memory>

#include <fmt/format.h>

#include "engine/assets/SpriteAtlas.h"
#include "engine/core/ObjectRef.h"
#include "engine/core/Time.h"
#include "engine/render/Animation.h"
#include "engine/render/AnimationClip.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/scenes/ScenePalette.h"
#include "game/scenes/UiFactory.h"
#include "game/services/desktop/OverlayFrame.h"
#include "game/services/desktop/StandInTexts.h"

using namespace engine;
using T = StandInTexts::Id;

namespace {

// An object reference instead of a raw pointer, so that Current does not hand out an overlay that
// has been destroyed.
ObjectRef<AdOverlay> gCurrent;

constexpr Color kBackdrop{0.05f, 0.03f, 0.16f, 1.f};
constexpr Color kDark{0.09f, 0.10f, 0.22f, 1.f};

// The star cat bobs gently, in real time like the countdown.
void Bob(GameObject* go) {
    auto clip = std::make_shared<AnimationClip>("Bob", WrapMode::Loop);
    // The first and last keys are equal, so the loop restarts without a jump: up 35 units in 1.2 s
    // and back down by 2.4 s. These heights replace the 150 at which Open places the hero.
    clip->SetLocalPosition("",
                           {{0.f, {0.f, 130.f, 0.f}}, {1.2f, {0.f, 165.f, 0.f}}, {2.4f, {0.f, 130.f, 0.f}}},
                           AnimationClip::Ease::Smooth);
    auto* anim = go->AddComponent<Animation>();
    anim->useUnscaledTime = true;
    anim->AddClip(clip);
}

}  // namespace

AdOverlay* AdOverlay::Current() {
    return gCurrent.get();
}

// The returned overlay belongs to the scene, not to the caller; it lives until Close destroys it.
// Either callback may be empty.
AdOverlay* AdOverlay::Open(const std::string& unit, bool rewarded, std::function<void(bool)> onClosed,
                           std::function<void()> onClicked) {
    GameObject* root = GameObject::Create("AdOverlay");
    // A scene change while the ad is up must not remove it, or its close callback would be lost.
    DontDestroyOnLoad(root);
    // Draws 50 above the sorting order the other overlays use, so an ad covers them as well.
    root->AddComponent<Canvas>()->sortingOrder = OverlayFrame::kSortingOrder + 50;
    root->AddComponent<RectTransform>();
    auto* self = root->AddComponent<AdOverlay>();
    self->unit = unit;
    self->rewarded = rewarded;
    // Set before ShowCountdown runs at the end of Open, which turns it into the first text.
    self->remaining = rewarded ? kRewardedSeconds : kInterstitialSeconds;
    self->onClosed_ = std::move(onClosed);
    self->onClicked_ = std::move(onClicked);
    // A later overlay takes this place even if an earlier one is still open.
    gCurrent = ObjectRef<AdOverlay>(self);

    auto ui = UiFactory::UiAtlas();
    auto objects = UiFactory::ObjectAtlas();
    auto game = SpriteAtlas::Load("Atlas/atlas_game");
    GameObject* back = UiFactory::Stretch("Backdrop", root);
    UiFactory::Picture(back, nullptr, "", kBackdrop);  // takes every touch meant for the game
    GameObject* stars = UiFactory::Stretch("Stars", root);
    UiFactory::Decor(stars, game, "bg_stars");
    GameObject* area = UiFactory::SafeArea("Area", root);

    // Top bar: what this is, how long it runs, how to close it.
    GameObject* badge = UiFactory::Element("Badge", area, {0.f, 1.f}, {110.f, -80.f}, {140.f, 76.f});
    UiFactory::Decor(badge, ui, "button_yellow", Color::white(), 30.f);
    UiFactory::Label(badge, "Text", StandInTexts::Get(T::AdBadge), 40, {0.5f, 0.5f}, {0.f, 2.f},
                     {130.f, 64.f}, TextAnchor::MiddleCenter, kDark);
    Text* title =
        UiFactory::Label(area, "Title", StandInTexts::Get(T::AdTitle), 40, {0.f, 1.f}, {350.f, -80.f},
                         {300.f, 70.f}, TextAnchor::MiddleLeft, ScenePalette::kSoftText);
    // The translations differ in length, so the title may shrink down to size 26 to stay inside
    // its 300 by 70 box.
    title->resizeTextForBestFit = true;
    title->resizeTextMinSize = 26;
    GameObject* pill = UiFactory::Element("Countdown", area, {1.f, 1.f}, {-365.f, -80.f}, {400.f, 84.f});
    UiFactory::Decor(pill, ui, "panel", ScenePalette::kPanel, 32.f);
    // Left empty here; ShowCountdown fills it.
    self->countdown = UiFactory::Label(pill, "Text", "", 38, {0.5f, 0.5f}, {0.f, 2.f}, {380.f, 70.f},
                                       TextAnchor::MiddleCenter, ScenePalette::kText);
    self->countdown->resizeTextForBestFit = true;
    self->countdown->resizeTextMinSize = 24;
    // The button receives root and the method's name as text, so renaming Close means changing
    // this string too; the same holds for "Click" below.
    self->closeButton = &UiFactory::IconButton(area, "AdClose", "button", "icon_close", {1.f, 1.f},
                                               {-90.f, -80.f}, 104.f, root, "Close")
                             ->gameObject();

    // The ad itself: the game's star cat.
    GameObject* card = UiFactory::Element("Card", area, {0.5f, 0.5f}, {0.f, -40.f}, {900.f, 1180.f});
    UiFactory::Decor(card, ui, "panel", {0.20f, 0.16f, 0.46f, 0.96f}, 40.f);
    GameObject* glow = UiFactory::Element("Glow", card, {0.5f, 0.5f}, {0.f, 150.f}, {640.f, 640.f});
    UiFactory::Decor(glow, ui, "logo", {1.f, 1.f, 1.f, 0.18f});
    GameObject* hero = UiFactory::Element("Hero", card, {0.5f, 0.5f}, {0.f, 150.f}, {500.f, 500.f});
    UiFactory::Decor(hero, objects, "char_08");
    Bob(hero);
    UiFactory::Label(card, "Product", StandInTexts::Get(T::AdProduct), 84, {0.5f, 0.5f}, {0.f, -200.f},
                     {840.f, 110.f}, TextAnchor::MiddleCenter, ScenePalette::kGold);
    UiFactory::Label(card, "Line", StandInTexts::Get(T::AdProductLine), 44, {0.5f, 0.5f}, {0.f, -290.f},
                     {840.f, 70.f}, TextAnchor::MiddleCenter, ScenePalette::kSoftText);
    Button* install = UiFactory::MakeButton(card, "AdInstall", ui, "button_green", {0.5f, 0.5f},
                                            {0.f, -430.f}, {560.f, 140.f}, root, "Click");
    UiFactory::Label(&install->gameObject(), "Label", StandInTexts::Get(T::AdInstall), 56, {0.5f, 0.5f},
                     {0.f, 6.f}, {500.f, 100.f});
    UiFactory::Label(area, "Note", StandInTexts::Get(T::AdStandIn), 32, {0.5f, 0.f}, {0.f, 90.f},
                     {900.f, 50.f}, TextAnchor::MiddleCenter, {0.74f, 0.78f, 1.f, 0.7f});
    // Fills the text now, so the overlay does not appear with an empty countdown before its first
    // Update.
    self->ShowCountdown();
    return self;
}

void AdOverlay::ShowCountdown() {
    if (!countdown) return;
    // Rounds up so that a running countdown does not read 0: 4.2 s left shows 5, and 0.1 s shows
    // 1.
    const int seconds = static_cast<int>(std::ceil(std::max(0.f, remaining)));
    if (CountdownDone()) {
        // A rewarded ad announces the reward, any other ad that it can be closed.
        countdown->setText(StandInTexts::Get(rewarded ? T::RewardEarned : T::AdCanClose));
        countdown->setColor(ScenePalette::kGold);
    } else {
        countdown->setText(
            fmt::format(fmt::runtime(StandInTexts::Get(rewarded ? T::RewardIn : T::AdEndsIn)), seconds));
    }
}

void AdOverlay::Update() {
    // Unscaled time keeps the countdown going while the game is paused with a time scale of 0. The
    // clamp stops it at exactly 0.
    if (remaining > 0.f) remaining = std::max(0.f, remaining - Time::unscaledDeltaTime());
    ShowCountdown();
}

void AdOverlay::Close() {
    // A second press before the object is gone must not report the result twice.
    if (closed_) return;
    closed_ = true;
    // False when the player closes before the countdown ends, which lets the receiver withhold a
    // reward.
    const bool done = CountdownDone();
    // Moved into a local so that the call below does not depend on this object, which Destroy has
    // been told to remove by then. The callback comes last, so it may open another ad.
    auto closed = std::move(onClosed_);
    Destroy(&gameObject());
    if (closed) closed(done);
}

void AdOverlay::Click() {
    // Leaves the overlay open and the countdown running.
    if (onClicked_) onClicked_();
}

void AdOverlay::OnDestroy() {
    // Only the registered overlay clears the reference; an older one being destroyed must leave
    // its successor in place.
    if (gCurrent.get() == this) gCurrent = {};
}
