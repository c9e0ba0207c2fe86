// GetComponent answers from class indexes exactly as a dynamic_cast over the components would: for the
// class itself, its bases, interfaces mixed in, unrelated classes, and a subclass that skipped Cloneable.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/physics/BoxCollider2D.h"

using namespace engine;
using enginetest::EngineFixture;

namespace {

class Creature : public Behaviour {};
class Cat : public Cloneable<Cat, Creature> {};
class Lion : public Cloneable<Lion, Cat> {};
class Noisy {
public:
    virtual ~Noisy() = default;
};
class NoisyCreature : public Creature, public Noisy {};
class Dog : public Cloneable<Dog, NoisyCreature> {};
class Kitten : public Cat {};  // skipped Cloneable: no index of its own

template <class T>
std::vector<T*> ByDynamicCast(const GameObject& go) {
    std::vector<T*> out;
    for (int i = 0; i < go.componentCount(); ++i)
        if (auto* t = dynamic_cast<T*>(go.componentAt(i)); t && !go.componentAt(i)->destroyed())
            out.push_back(t);
    return out;
}

template <class T>
void ExpectSameAnswers(const GameObject& go, const char* type) {
    const std::vector<T*> expected = ByDynamicCast<T>(go);
    std::vector<T*> all;
    go.GetComponents<T>(all);
    EXPECT_EQ(all, expected) << go.name() << " / " << type;
    EXPECT_EQ(go.GetComponent<T>(), expected.empty() ? nullptr : expected.front())
        << go.name() << " / " << type;
}

}  // namespace

class ComponentTypeTest : public EngineFixture {};

TEST_F(ComponentTypeTest, AnswersAsDynamicCastForEveryKindOfClass) {
    LogCapture log(true);
    GameObject* lion = GameObject::Create("lion");
    lion->AddComponent<Lion>();
    GameObject* pets = GameObject::Create("pets");
    pets->AddComponent<Dog>();
    pets->AddComponent<Cat>();
    pets->AddComponent<BoxCollider2D>();
    GameObject* kitten = GameObject::Create("kitten");
    kitten->AddComponent<Kitten>();
    GameObject* copy = Instantiate(*pets);  // copies keep their classes' indexes
    Destroy(copy->GetComponent<Dog>());

    // Twice over, so the second round reads answers kept by the first, asked in another order.
    for (int round = 0; round < 2; ++round) {
        for (GameObject* go : {lion, pets, kitten, copy, pets, lion}) {
            ExpectSameAnswers<Component>(*go, "Component");
            ExpectSameAnswers<Behaviour>(*go, "Behaviour");
            ExpectSameAnswers<Transform>(*go, "Transform");
            ExpectSameAnswers<Creature>(*go, "Creature");
            ExpectSameAnswers<Cat>(*go, "Cat");
            ExpectSameAnswers<Lion>(*go, "Lion");
            ExpectSameAnswers<Dog>(*go, "Dog");
            ExpectSameAnswers<Noisy>(*go, "Noisy");
            ExpectSameAnswers<NoisyCreature>(*go, "NoisyCreature");
            ExpectSameAnswers<Kitten>(*go, "Kitten");
            ExpectSameAnswers<Collider2D>(*go, "Collider2D");
        }
    }
    EXPECT_EQ(log.Count("Kitten derives from a Cloneable class"), 1)
        << "a class that skipped Cloneable is told once";
}
