#include "game/scenes/UiFactory.h"

#include "engine/assets/SpriteAtlas.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/services/AudioManager.h"

using namespace engine;

GameObject* UiFactory::Element(const std::string& name, GameObject* parent, Vector2 anchor, Vector2 pos,
                               Vector2 size, Vector2 pivot) {
    GameObject* go = GameObject::Create(name);
    if (parent) go->transform().SetParent(&parent->transform(), false);
    go->AddComponent<RectTransform>()->SetFixed(anchor, pos, size, pivot);
    return go;
}

GameObject* UiFactory::Stretch(const std::string& name, GameObject* parent) {
    GameObject* go = GameObject::Create(name);
    if (parent) go->transform().SetParent(&parent->transform(), false);
    go->AddComponent<RectTransform>()->SetStretch();
    return go;
}

Text* UiFactory::Label(GameObject* parent, const std::string& name, const std::string& text, int fontSize,
                       Vector2 anchor, Vector2 pos, Vector2 box, TextAnchor align, Color color) {
    GameObject* go = Element(name, parent, anchor, pos, box);
    auto* t = go->AddComponent<Text>();
    t->setText(text);
    t->fontSize = fontSize;
    t->alignment = align;
    t->setColor(color);
    t->raycastTarget = false;
    return t;
}

Image* UiFactory::Picture(GameObject* go, const std::shared_ptr<SpriteAtlas>& atlas,
                          const std::string& sprite, Color tint, float border) {
    auto* img = go->AddComponent<Image>();
    if (atlas && !sprite.empty()) img->SetSprite(atlas, sprite);
    if (border > 0) {
        img->type = Image::Type::Sliced;
        img->border = {border, border, border, border};
    }
    img->setColor(tint);
    return img;
}

Button* UiFactory::MakeButton(GameObject* parent, const std::string& name,
                              const std::shared_ptr<SpriteAtlas>& atlas, const std::string& sprite,
                              Vector2 anchor, Vector2 pos, Vector2 size, GameObject* receiver,
                              const std::string& method, float border) {
    GameObject* go = Element(name, parent, anchor, pos, size);
    Picture(go, atlas, sprite, Color::white(), border);
    auto* button = go->AddComponent<Button>();
    ClickSound(button);
    if (receiver) button->onClick.AddListener(receiver, method);
    return button;
}

void UiFactory::ClickSound(Button* button) {
    button->onClick.AddListener([] {
        if (auto* audio = AudioManager::Instance()) audio->PlayEffSound(eEffSound::ButtonClick);
    });
}

Image* UiFactory::Icon(GameObject* parent, const std::shared_ptr<SpriteAtlas>& atlas,
                       const std::string& sprite, Vector2 pos, float size) {
    GameObject* go = Element("Icon", parent, {0.5f, 0.5f}, pos, {size, size});
    Image* img = Picture(go, atlas, sprite);
    img->raycastTarget = false;
    return img;
}
