/*
 * Checks how objects are copied, destroyed, found and moved between scenes. Templates are built
 * like ordinary objects but never wake and are not found by searches; only their copies live in a
 * scene. Destruction happens in two stages: handles read empty at once, while the memory stays
 * until the end of the frame, so several tests tick one frame before looking again.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/assets/Resources.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider2D.h"

using namespace engine;
using enginetest::EngineFixture;
using enginetest::Recorder;

namespace {
class Health : public Cloneable<Health> {
public:
    int hp = 10;
    int awakes = 0;
    Transform* label = nullptr;
    // Counting the calls shows whether a template ever woke or a copy woke twice. Looking up the
    // child here also shows that a copy's children are in place before its Awake runs.
    void Awake() override {
        ++awakes;
        label = transform().Find("label");
    }
};
}  // namespace

class ObjectsTest : public EngineFixture {};

TEST_F(ObjectsTest, InstantiateCopiesTreeIndependentlyOfTemplate) {
    GameObject* tmpl = GameObject::CreateTemplate("block");
    tmpl->setTag("Obstacle");
    tmpl->AddComponent<Health>()->hp = 30;
    tmpl->AddComponent<BoxCollider2D>(Vector2{2, 1});
    GameObject* label = GameObject::CreateTemplate("label");
    label->transform().SetParent(&tmpl->transform(), false);
    label->transform().setLocalPosition({0, 0.5f, 0});
    EXPECT_EQ(tmpl->GetComponent<Health>()->awakes, 0);  // templates never run

    GameObject* copy = Instantiate(*tmpl, Vector3{3, 4, 0}, 90);
    auto* h = copy->GetComponent<Health>();
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(copy->name(), "block(Clone)");
    EXPECT_EQ(copy->tag(), "Obstacle");
    EXPECT_EQ(h->hp, 30);
    EXPECT_EQ(h->awakes, 1);
    ASSERT_NE(h->label, nullptr);
    EXPECT_NE(h->label, &label->transform());  // found its own child
    EXPECT_EQ(copy->GetComponent<BoxCollider2D>()->size, (Vector2{2, 1}));
    // The quarter turn takes the label's local offset (0, 0.5) to (-0.5, 0), so from the copy at
    // (3, 4) it lands at (2.5, 4).
    Vector3 p = h->label->position();
    EXPECT_NEAR(p.x, 2.5f, 1e-5f);
    EXPECT_NEAR(p.y, 4.0f, 1e-5f);

    // Changes to the copy's component and to its child must not reach the template, and neither
    // must destroying the copy below.
    h->hp = 1;
    copy->transform().GetChild(0)->gameObject().setName("renamed");
    EXPECT_EQ(tmpl->GetComponent<Health>()->hp, 30);
    EXPECT_EQ(tmpl->transform().GetChild(0)->gameObject().name(), "label");
    Destroy(copy);
    Frames(1);
    EXPECT_FALSE(tmpl->destroyed());
    EXPECT_EQ(tmpl->transform().childCount(), 1);
}

TEST_F(ObjectsTest, InactiveTemplateGivesInactiveCopyThatAwakesOnActivation) {
    GameObject* tmpl = GameObject::CreateTemplate("bullet");
    // The inactive flag is copied with the rest, so the copy's Awake waits for its own activation
    // instead of running inside Instantiate.
    tmpl->SetActive(false);
    tmpl->AddComponent<Health>();
    GameObject* copy = Instantiate(*tmpl);
    EXPECT_FALSE(copy->activeSelf());
    EXPECT_EQ(copy->GetComponent<Health>()->awakes, 0);
    copy->SetActive(true);
    EXPECT_EQ(copy->GetComponent<Health>()->awakes, 1);
}

TEST_F(ObjectsTest, DestroyedHandlesReadEmpty) {
    GameObject* go = GameObject::Create("x");
    auto* h = go->AddComponent<Health>();
    ObjectRef<GameObject> ref = go->ref();
    ObjectRef<Health> href(h);
    EXPECT_TRUE(ref);
    Destroy(go);
    EXPECT_FALSE(ref);  // at once, though the memory stays until the end of the frame
    // Destroying an object empties the handles to its components too, not just the handle to the
    // object.
    EXPECT_FALSE(href);
    EXPECT_TRUE(go->destroyed());
    Frames(1);
    EXPECT_EQ(ref.get(), nullptr);
    // Slots get reused; an old handle never reaches the new object.
    GameObject* other = GameObject::Create("y");
    EXPECT_FALSE(ref);
    EXPECT_TRUE(other->ref());
    EXPECT_FALSE(ObjectRef<GameObject>(nullptr));
}

TEST_F(ObjectsTest, DestroyWithDelayUsesScaledTime) {
    GameObject* go = GameObject::Create("x");
    ObjectRef<GameObject> ref = go->ref();
    Destroy(go, 0.5f);
    // 24 frames of 0.02 s make 0.48 s, short of the delay; the 25th brings the time to 0.5 s and
    // the object goes.
    Frames(24);
    EXPECT_TRUE(ref);
    Frames(1);
    EXPECT_FALSE(ref);
}

TEST_F(ObjectsTest, DestroyComponentKeepsObject) {
    GameObject* go = GameObject::Create("x");
    auto* r = go->AddComponent<Recorder>();
    // The object is active, so Awake and OnEnable ran before the log was set; only the calls made
    // by the destruction are recorded.
    r->log = &log;
    Destroy(r);
    Frames(1);
    EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);
    EXPECT_FALSE(go->destroyed());
    EXPECT_EQ(log, (std::vector<std::string>{"r:OnDisable", "r:OnDestroy"}));
}

TEST_F(ObjectsTest, FindByTypeTagAndName) {
    GameObject* a = GameObject::Create("a");
    a->setTag("Token");
    GameObject* b = GameObject::Create("b");
    b->setTag("Token");
    b->AddComponent<Health>();
    GameObject* c = GameObject::Create("c");
    c->setTag("Token");
    c->SetActive(false);
    // Matches come in order of creation, and the inactive c is left out although it has the tag.
    EXPECT_EQ(FindGameObjectsWithTag("Token"), (std::vector<GameObject*>{a, b}));
    EXPECT_EQ(FindObjectOfType<Health>(), b->GetComponent<Health>());
    EXPECT_EQ(Find("b"), b);
    EXPECT_EQ(Find("c"), nullptr);
    b->SetActive(false);
    EXPECT_EQ(FindObjectOfType<Health>(), nullptr);
    // The argument true lets the search include inactive objects, so b's component is found again.
    EXPECT_NE(FindObjectOfType<Health>(true), nullptr);
    GameObject* t = GameObject::CreateTemplate("tmpl");
    t->AddComponent<Health>();
    t->setTag("Token");
    // Only a is left: b and c are inactive and the tagged template does not count.
    EXPECT_EQ(FindGameObjectsWithTag("Token").size(), 1u);  // templates are not in any scene
}

TEST_F(ObjectsTest, ResourcesRegistryAndText) {
    GameObject* t = GameObject::CreateTemplate("bullet_01");
    Resources::RegisterTemplate("Object/Bullet/bullet_01", t);
    EXPECT_EQ(Resources::LoadTemplate("Object/Bullet/bullet_01"), t);
    // This lookup takes the leading part of a path and returns the templates registered below it.
    EXPECT_EQ(Resources::LoadAllTemplates("Object/Bullet/").size(), 1u);
    LogCapture capture(true);
    EXPECT_EQ(Resources::LoadTemplate("Object/Bullet/none"), nullptr);
    // A path that climbs out with \"..\" yields no text.
    EXPECT_FALSE(Resources::LoadText("../etc/passwd").has_value());
    Destroy(t);
    Frames(1);
    // The registry must not hand out a destroyed template: its name now answers null, just like a
    // name that was never registered.
    EXPECT_EQ(Resources::LoadTemplate("Object/Bullet/bullet_01"), nullptr);
    Resources::ClearTemplates();
}

TEST_F(ObjectsTest, InstantiateUnderParentAndReparentIntoKeptScene) {
    GameObject* parent = GameObject::Create("parent");
    parent->transform().setPosition({10, 0, 0});
    GameObject* tmpl = GameObject::CreateTemplate("slot");
    tmpl->transform().setLocalPosition({1, 2, 0});
    // The template's local position is kept under the new parent, so (1, 2) below a parent at (10,
    // 0) ends up at (11, 2) in the world.
    GameObject* slot = Instantiate(*tmpl, &parent->transform());
    EXPECT_EQ(slot->transform().parent(), &parent->transform());
    EXPECT_EQ(slot->transform().position(), (Vector3{11, 2, 0}));
    DontDestroyOnLoad(slot);  // moves its root along
    // The call was made on the child, yet the parent changes scene as well, because a tree stays
    // together in one scene.
    EXPECT_EQ(parent->scene()->kind(), Scene::Kind::Kept);
    EXPECT_EQ(slot->scene(), parent->scene());
}
