/*
 * Builds a demo scene entirely in code from three sprite atlases: first the world half (camera,
 * backgrounds, ring, blocks, coin, comet), then the canvas half (header, list, button, counter,
 * banner). The builders only create objects and set components up; what moves afterwards is driven
 * by two components defined here. The director recomputes the camera, ring and comet on every
 * update, and the tap counter runs from the button's click listener. Both hold references to
 * objects made later than themselves, so the builders fill those fields in once the targets exist.
 */
#include "ShowcaseScene.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/SpriteAtlas.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SoundLibrary.h"
#include "engine/core/Cloneable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Screen.h"
#include "engine/render/AnimationClip.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Tween.h"

using namespace engine;

namespace {

// Moves the world part of the showcase: a turning ring of characters and a projectile with a trail.
class ShowcaseDirector : public Cloneable<ShowcaseDirector> {
public:
    // The index is the character's place on the ring. An entry whose object is gone is skipped but
    // still counts in the size, so it leaves a gap and the others keep their spacing.
    std::vector<ObjectRef<GameObject>> ring;
    ObjectRef<GameObject> comet;
    ObjectRef<LineRenderer> trail;
    // Resized on every update from the screen's shape: at 540 x 960 the ratio is 1.7778 and the
    // size stays 7.1, while a square window gives about 3.99.
    ObjectRef<Camera> camera;
    // Half the ring's width in world units. The height is 0.45 of it, so 2.4 gives a ring from y
    // 1.92 to y 4.08 around its centre at 3.0.
    float radius = 2.4f;
    // The comet's recent positions, newest first and at most 10, kept between frames. The older a
    // point is, the further it has already sunk.
    std::vector<Vector3> points;

    // Ring and comet positions come from the absolute time, not from steps added up, so they don't
    // drift with the frame rate. The trail is different: it gains one point and sinks once per
    // update, so its length and droop depend on how often this runs.
    void Update() override {
        // Keep the world 8 units wide whatever the window's shape, as the game's camera does.
        if (Camera* cam = camera.get())
            cam->setOrthographicSize(7.1f * static_cast<float>(Screen::height()) /
                                     static_cast<float>(Screen::width()) / 1.7777778f);
        const float t = Time::time();
        for (size_t i = 0; i < ring.size(); ++i) {
            GameObject* go = ring[i].get();
            if (!go) continue;
            // Spreads the slots evenly over a full turn: with 8 entries they are about 0.785
            // radians apart. At 0.4 radians a second a turn takes about 15.7 seconds. The division
            // is never by zero, because an empty ring doesn't enter the loop.
            const float a =
                t * 0.4f + static_cast<float>(i) * 2 * Mathf::PI / static_cast<float>(ring.size());
            go->transform().setPosition({std::cos(a) * radius, 3.0f + std::sin(a) * radius * 0.45f, 0});
            // At the bottom sin(a) is -1, so depth is 1 and the scale 0.48; at the top depth is 0
            // and the scale 0.32. Only the size suggests depth: the sorting order isn't touched.
            const float depth = (1 - std::sin(a)) / 2;  // nearer at the bottom of the ring
            const float s = 0.32f + 0.16f * depth;
            go->transform().setLocalScale({s, s, 1});
        }
        if (GameObject* c = comet.get()) {
            // The vertical wave runs at twice the rate of the horizontal one, which draws a flat
            // figure of eight: x within 2.9 of the centre, y between 1.55 and 1.95, one round in
            // about 4.8 seconds.
            const Vector3 p{std::sin(t * 1.3f) * 2.9f, 1.75f + std::sin(t * 2.6f) * 0.2f, 0};
            c->transform().setPosition(p);
            // Goes in at the front so that the line's start, its wide and opaque end, is at the
            // comet; the resize then drops the oldest point from the back.
            points.insert(points.begin(), p);
            if (points.size() > 10) points.resize(10);
            // The sinking comes after the insertion, so it includes the new point: the newest is
            // drawn 0.16 below the comet, and the tenth has sunk by 1.6. The shift is stored in
            // the points themselves, which is why it adds up.
            if (LineRenderer* l = trail.get()) {
                // The trail's points sink a little each frame, like the booster's.
                for (auto& q : points) q.y -= 0.16f;
                l->SetPositions(points);
            }
        }
    }
};

// The button's handler: plays its sound, counts taps and pops the counter.
class TapCounter : public Cloneable<TapCounter> {
public:
    ObjectRef<Text> label;
    // Must have a state with the name that OnTap plays; BuildUi adds it.
    ObjectRef<Animator> pop;
    int taps = 0;
    bool korean = true;

    // Runs on each click. The sound, the label and the animator are each checked separately, so
    // the count goes up and the remaining effects still happen when one of them is absent. The
    // AudioSource is looked up on this component's own object, so it has to sit on the button.
    void OnTap() {
        ++taps;
        if (auto* s = GetComponent<AudioSource>()) s->Play();
        // Replaces the whole text, markup included. The wording repeats the starting text set in
        // BuildUi, so change both together.
        if (Text* t = label.get())
            t->setText("눌린 횟수 Taps: <color=#ffd54a>" + std::to_string(taps) + "</color>");
        if (Animator* a = pop.get()) a->Play("coinGetTextAni", 0);
    }
};

// Makes a child of the given parent with a rectangle of fixed size hung on a single anchor point.
// The parent is dereferenced and so must not be null. Where pivot and anchor name the same corner
// or edge, the position reads as an inset from it: the header's {0, -40} puts its top edge 40
// below the canvas's top.
GameObject* UiElement(const std::string& name, GameObject* parent, Vector2 anchor, Vector2 pos, Vector2 size,
                      Vector2 pivot = {0.5f, 0.5f}) {
    GameObject* go = GameObject::Create(name);
    go->transform().SetParent(&parent->transform(), false);
    go->AddComponent<RectTransform>()->SetFixed(anchor, pos, size, pivot);
    return go;
}

// The default centre pivot is kept, so the position is the middle of the text's box, even for
// left-aligned text. The "Name" label at x 330 with a box 370 wide therefore starts at x 145.
Text* Label(GameObject* parent, const std::string& name, const std::string& text, int size, Vector2 anchor,
            Vector2 pos, Vector2 box, TextAnchor align = TextAnchor::MiddleCenter,
            Color color = Color::white()) {
    GameObject* go = UiElement(name, parent, anchor, pos, box);
    auto* t = go->AddComponent<Text>();
    t->setText(text);
    t->fontSize = size;
    t->alignment = align;
    t->setColor(color);
    // Text must not catch the pointer, or a press on a caption would land on it and not on the
    // button or list behind it.
    t->raycastTarget = false;
    return t;
}

// Adds a background that can stretch to the object's size while its corners keep their shape, with
// the same border on all four sides. Unlike the labels, it keeps the default raycast setting.
Image* SlicedImage(GameObject* go, const std::shared_ptr<SpriteAtlas>& atlas, const char* sprite,
                   float border, Color tint) {
    auto* img = go->AddComponent<Image>();
    img->SetSprite(atlas, sprite);
    img->type = Image::Type::Sliced;
    img->border = {border, border, border, border};
    img->setColor(tint);
    return img;
}

// Drawing order is set by sorting numbers: -20 and -19 for the backgrounds, the default for
// characters, blocks and coin, 1 for the numbers, 2 for the sparks and trail, 3 for the comet.
// Keep new sprites within this scheme.
void BuildWorld(const std::shared_ptr<SpriteAtlas>& game, const std::shared_ptr<SpriteAtlas>& objects) {
    GameObject* cam = GameObject::Create("Main Camera");
    cam->setTag("MainCamera");
    cam->transform().setPosition({0, 0, -10});
    auto* camera = cam->AddComponent<Camera>();
    // Only a starting value: the director works out the size again from the screen, with the same
    // 7.1 as its base.
    camera->setOrthographicSize(7.1f);
    camera->setBackgroundColor({0.04f, 0.05f, 0.17f, 1});
    auto* music = cam->AddComponent<AudioSource>();
    music->clip = SoundLibrary::Load("Sound/background_music");
    music->loop = true;
    music->setVolume(0.6f);
    music->playOnAwake = true;

    for (const char* layer : {"bg_tile", "bg_stars"}) {
        GameObject* bg = GameObject::Create(layer);
        auto* sr = bg->AddComponent<SpriteRenderer>();
        sr->setSprite(game->GetSprite(layer));
        // The conversion to std::string makes this compare the characters; comparing the two
        // pointers directly would not be reliable.
        sr->setSortingOrder(std::string(layer) == "bg_tile" ? -20 : -19);
        bg->transform().setLocalScale({1.5f, 1.5f, 1});
    }

    auto* director = GameObject::Create("Showcase")->AddComponent<ShowcaseDirector>();
    // Counts from 1 because the sprites are called char_01 to char_08. The "0" is part of the
    // prefix, so this naming works for single digits only.
    for (int i = 1; i <= 8; ++i) {
        const std::string name = "char_0" + std::to_string(i);
        GameObject* c = GameObject::Create(name);
        c->AddComponent<SpriteRenderer>()->setSprite(objects->GetSprite(name));
        // No position or scale is set here, since the director writes both on every update.
        director->ring.emplace_back(c);
    }

    // A row of numbered blocks, tinted by strength.
    const Color bands[] = {{0.36f, 0.85f, 0.55f, 1},
                           {0.3f, 0.7f, 1, 1},
                           {0.7f, 0.5f, 1, 1},
                           {1, 0.6f, 0.25f, 1},
                           {1, 0.33f, 0.4f, 1}};
    // Paired with the colours above by index. Both arrays have five entries, and the loop's limit
    // of 5 has to change with them.
    const int numbers[] = {3, 12, 27, 58, 140};
    for (int i = 0; i < 5; ++i) {
        GameObject* block = GameObject::Create("block" + std::to_string(i));
        // Gives x = -3.2, -1.6, 0, 1.6 and 3.2, a row centred in the 8-unit-wide view.
        block->transform().setPosition({-3.2f + 1.6f * static_cast<float>(i), 0.55f, 0});
        block->transform().setLocalScale({1.15f, 1.15f, 1});
        auto* sr = block->AddComponent<SpriteRenderer>();
        sr->setSprite(game->GetSprite("block"));
        sr->setColor(bands[i]);
        GameObject* num = GameObject::Create("number");
        // As a child of the block, the number follows its position and scale; its sorting order of
        // 1 then keeps it in front of the block.
        num->transform().SetParent(&block->transform(), false);
        auto* tm = num->AddComponent<TextMesh>();
        tm->setText(std::to_string(numbers[i]));
        tm->setFontSize(48);
        tm->setCharacterSize(0.1f);
        tm->setColor({0.11f, 0.12f, 0.23f, 1});
        tm->setSortingOrder(1);
    }

    // A coin that keeps bursting into sparks.
    GameObject* coin = GameObject::Create("token");
    coin->transform().setPosition({2.75f, -0.8f, 0});
    coin->transform().setLocalScale({0.38f, 0.38f, 1});
    coin->AddComponent<SpriteRenderer>()->setSprite(game->GetSprite("token"));
    GameObject* sparks = GameObject::Create("sparks");
    sparks->transform().SetParent(&coin->transform(), false);
    auto* ps = sparks->AddComponent<ParticleSystem>();
    ps->loop = true;
    // Shorter than the shortest spark lifetime of 0.8, so sparks of one burst are still in the air
    // when the next begins and the coin is never bare.
    ps->duration = 0.7f;
    ps->burstCount = 18;
    ps->startLifetimeMin = 0.8f;
    ps->startLifetimeMax = 1.3f;
    ps->startSpeedMin = 1.2f;
    ps->startSpeedMax = 2.6f;
    ps->startSizeMin = 0.12f;
    ps->startSizeMax = 0.3f;
    ps->gravityModifier = 0.15f;
    ps->setStartColor({1, 0.85f, 0.3f, 1});
    ps->sprite = game->GetSprite("particle_spark");
    ps->setSortingOrder(2);

    // A projectile flying a figure with a trail behind it.
    GameObject* comet = GameObject::Create("comet");
    comet->transform().setLocalScale({0.35f, 0.35f, 1});
    auto* csr = comet->AddComponent<SpriteRenderer>();
    csr->setSprite(objects->GetSprite("proj_02"));
    csr->setSortingOrder(3);
    // The line narrows from 0.3 to 0.02 and its alpha falls from 0.9 to 0 from first point to
    // last, so the tail fades out. It relies on the director passing the newest point first.
    auto* line = comet->AddComponent<LineRenderer>();
    line->setStartWidth(0.3f);
    line->setEndWidth(0.02f);
    line->setStartColor({1, 0.3f, 0.6f, 0.9f});
    line->setEndColor({0.4f, 0.3f, 1, 0});
    line->setSortingOrder(2);
    director->comet = comet;
    director->camera = camera;
    director->trail = line;
}

// The order matters in two places: the content's rectangle is stretched after UiElement has fixed
// it, and the tap counter gets its label and animator only after those have been made further
// down.
void BuildUi(const std::shared_ptr<SpriteAtlas>& ui, const std::shared_ptr<SpriteAtlas>& objects) {
    GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<RectTransform>();

    // Header with Korean and English and the upgrade line with its coloured part.
    GameObject* header = UiElement("Header", canvas, {0.5f, 1}, {0, -40}, {1000, 300}, {0.5f, 1});
    SlicedImage(header, ui, "panel", 32, {0.13f, 0.14f, 0.32f, 0.88f});
    Label(header, "Title", "스코빗 쇼케이스 · Skorbit showcase", 60, {0.5f, 1}, {0, -70}, {960, 90});
    Label(header, "Stat", "공격력 12 ▶ 15 <color=#00ff00>(+3)</color>   Speed 0.50 ▶ 0.45", 44, {0.5f, 1},
          {0, -160}, {960, 70}, TextAnchor::MiddleCenter, {0.9f, 0.92f, 1, 1});
    Label(header, "Hint", "목록을 끌어 보세요 — drag the list, tap the button", 34, {0.5f, 1}, {0, -235},
          {960, 60}, TextAnchor::MiddleCenter, {0.7f, 0.75f, 0.95f, 1});

    // A scrolling list of the objects.
    GameObject* view = UiElement("List", canvas, {0, 0}, {40, 60}, {560, 820}, {0, 0});
    SlicedImage(view, ui, "panel", 32, {0.09f, 0.1f, 0.24f, 0.92f});
    // Hides the parts of the rows that lie outside the list's 560 x 820 rectangle.
    view->AddComponent<RectMask2D>();
    auto* scroll = view->AddComponent<ScrollRect>();
    // Starts with no size: the width comes from the stretched anchors set next, the height from
    // the size fitter. The pivot on the top edge makes the content grow downwards.
    GameObject* content = UiElement("Content", view, {0, 1}, {0, 0}, {0, 0}, {0.5f, 1});
    auto* crt = content->GetComponent<RectTransform>();
    crt->anchorMax = {1, 1};
    auto* column = content->AddComponent<VerticalLayoutGroup>();
    column->padding = {16, 16, 16, 16};
    column->spacing = 12;
    // Takes the height from the column: 16 rows of 130, 15 gaps of 12 and 32 of padding make 2292,
    // well over the view's 820, so there is something to scroll.
    content->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    scroll->setContent(crt);
    const char* names[] = {"루키 로켓 Rookie rocket", "혜성 Comet", "유에프오 UFO",   "부엉이 Owl",
                           "아기 용 Dragon",          "로봇 Robot", "불사조 Phoenix", "별 고양이 Star cat"};
    for (int i = 0; i < 16; ++i) {
        // Rows 0 to 7 are characters and 8 to 15 projectiles. The names array has eight entries
        // and is read only for characters. Row 10 shows proj_03 and the caption number 10 - 7 = 3,
        // so picture and text agree.
        const bool character = i < 8;
        const std::string sprite = std::string(character ? "char_0" : "proj_0") + std::to_string(i % 8 + 1);
        // The zero width and position are placeholders for the column to replace; the height of
        // 130 is given again to the layout element, which is what the column asks.
        GameObject* row = UiElement("Row" + std::to_string(i), content, {0, 1}, {0, 0}, {0, 130});
        row->AddComponent<LayoutElement>()->preferredHeight = 130;
        // Rows 0, 3, 6 and so on up to 15 take the highlighted look, to show both backgrounds in
        // one list.
        SlicedImage(row, ui, i % 3 == 0 ? "slot_bg_equip" : "slot_bg_normal", 48,
                    i % 3 == 0 ? Color{1, 0.85f, 0.45f, 1} : Color{0.75f, 0.8f, 1, 1});
        GameObject* icon = UiElement("Icon", row, {0, 0.5f}, {75, 0}, {104, 104});
        auto* img = icon->AddComponent<Image>();
        img->SetSprite(objects, sprite);
        img->raycastTarget = false;
        Text* name =
            Label(row, "Name", character ? names[i] : "발사체 Projectile " + std::to_string(i - 7), 36,
                  {0, 0.5f}, {330, 12}, {370, 56}, TextAnchor::MiddleLeft, {0.1f, 0.11f, 0.25f, 1});
        name->resizeTextForBestFit = true;  // long names shrink to one line
        name->resizeTextMinSize = 22;
        Label(row, "Level", "Lv." + std::to_string(1 + i % 5) + " / 5", 28, {0, 0.5f}, {320, -34}, {360, 40},
              TextAnchor::MiddleLeft, {0.3f, 0.32f, 0.5f, 1});
    }

    // A button that plays a sound, with a breathing tween and a counter that pops.
    GameObject* button = UiElement("SoundButton", canvas, {1, 0}, {-40, 420}, {400, 170}, {1, 0});
    SlicedImage(button, ui, "button_green", 32, Color::white());
    auto* btn = button->AddComponent<Button>();
    Label(button, "Label", "소리 재생 ▶ Play", 46, {0.5f, 0.5f}, {0, 8}, {380, 90});
    auto* breathe = button->AddComponent<Tween>();
    breathe->kind = Tween::Kind::Scale;
    breathe->style = Tween::Style::PingPong;
    breathe->method = Tween::Method::EaseInOut;
    breathe->fromVector = {1, 1, 1};
    breathe->toVector = {1.06f, 1.06f, 1};
    breathe->duration = 0.8f;
    breathe->playOnStart = true;
    auto* sound = button->AddComponent<AudioSource>();
    sound->clip = SoundLibrary::Load("Sound/token");
    auto* counter = button->AddComponent<TapCounter>();
    // The listener holds a plain pointer, valid only while the counter exists. The counter sits on
    // the same object as the button that calls it.
    btn->onClick.AddListener([counter] { counter->OnTap(); });

    GameObject* count = UiElement("Count", canvas, {1, 0}, {-40, 300}, {400, 90}, {1, 0});
    auto* countText = count->AddComponent<Text>();
    countText->setText("눌린 횟수 Taps: <color=#ffd54a>0</color>");
    countText->fontSize = 40;
    countText->alignment = TextAnchor::MiddleCenter;
    countText->raycastTarget = false;
    auto pop = std::make_shared<AnimationClip>("coinGetTextAni");
    // The empty path animates the animator's own object. The scale jumps to 1.35 within 0.08
    // seconds and is back at 1 by 0.3, so the text ends at its normal size.
    pop->SetLocalScale("", {{0, {1, 1, 1}}, {0.08f, {1.35f, 1.35f, 1}}, {0.3f, {1, 1, 1}}},
                       AnimationClip::Ease::Smooth);
    auto idle = std::make_shared<AnimationClip>("Idle");
    idle->SetLocalScale("", {{0, {1, 1, 1}}});
    auto* animator = count->AddComponent<Animator>();
    animator->AddState("Idle", idle);
    // The state's name is the string TapCounter::OnTap plays; renaming one without the other loses
    // the pop.
    animator->AddState("coinGetTextAni", pop);
    counter->label = countText;
    counter->pop = animator;

    // A banner fading in and out by an alpha tween, with the icons of the currencies.
    GameObject* banner = UiElement("Banner", canvas, {1, 0}, {-40, 660}, {400, 110}, {1, 0});
    SlicedImage(banner, ui, "panel", 32, {1, 0.84f, 0.3f, 1});
    auto* fade = banner->AddComponent<Tween>();
    fade->kind = Tween::Kind::Alpha;
    fade->style = Tween::Style::PingPong;
    fade->fromAlpha = 1;
    fade->toAlpha = 0.45f;
    fade->duration = 1.2f;
    fade->playOnStart = true;
    // Index 0 is gold and 1 is gems, 200 units further right: icons at x 60 and 260, amounts at
    // 150 and 350.
    for (int i = 0; i < 2; ++i) {
        GameObject* icon = UiElement(i ? "Gem" : "Gold", banner, {0, 0.5f},
                                     {60 + 200.f * static_cast<float>(i), 0}, {80, 80});
        icon->AddComponent<Image>()->SetSprite(ui, i ? "icon_gem" : "icon_gold");
        Label(banner, i ? "GemCount" : "GoldCount", i ? "1,250" : "98,400", 36, {0, 0.5f},
              {150 + 200.f * static_cast<float>(i), 0}, {120, 60}, TextAnchor::MiddleLeft,
              {0.2f, 0.13f, 0.05f, 1});
    }
}

}  // namespace

// The scene argument is left unnamed because nothing here needs it: objects are made through
// GameObject::Create, which is given just a name. The objects atlas serves both halves.
void BuildShowcaseScene(Scene&) {
    auto game = SpriteAtlas::Load("Atlas/atlas_game");
    auto objects = SpriteAtlas::Load("UI/Atlas/atlas_object");
    auto ui = SpriteAtlas::Load("UI/Atlas/atlas_ui");
    BuildWorld(game, objects);
    BuildUi(ui, objects);
}
