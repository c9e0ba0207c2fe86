/*
 * Checks how a child's world placement is derived from its parent and how reparenting changes it.
 * Each test begins with two unparented transforms, and positions are compared within a small
 * tolerance because rotations leave rounding errors.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"

using namespace engine;
using enginetest::EngineFixture;

namespace {
void ExpectNear(Vector3 a, Vector3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}
}  // namespace

class TransformTest : public EngineFixture {
protected:
    Transform& parent = GameObject::Create("p")->transform();
    Transform& child = GameObject::Create("c")->transform();
};

TEST_F(TransformTest, WorldFollowsParentPositionRotationAndScale) {
    parent.setPosition({1, 2, 0});
    parent.setRotationZ(90);
    parent.setLocalScale({2, 2, 1});
    child.SetParent(&parent, false);
    child.setLocalPosition({1, 0, -1});
    // Scale first, then rotation, then position: (1, 0) doubles to (2, 0), turns by 90 degrees to
    // (0, 2), and moves by (1, 2) to (1, 4).
    ExpectNear(child.position(), {1, 4, -1});
    EXPECT_NEAR(child.rotationZ(), 90, 1e-4f);
    ExpectNear(child.lossyScale(), {2, 2, 1});
    ExpectNear(child.up(), {-1, 0, 0});
    ExpectNear(child.right(), {0, 1, 0});
    parent.setPosition({0, 0, 0});  // moving the parent moves the cached child
    ExpectNear(child.position(), {0, 2, -1});
    child.setPosition({5, 5, 0});
    // The same steps undone: (5, 5) turned back by 90 degrees is (5, -5), and halved it is (2.5,
    // -2.5).
    ExpectNear(child.localPosition(), {2.5f, -2.5f, 0});
}

TEST_F(TransformTest, SetParentKeepsWorldPlacementWhenAsked) {
    parent.setPosition({10, 0, 0});
    parent.setRotationZ(45);
    child.setPosition({3, 4, 0});
    // Without the second argument the world placement is kept and the local one recomputed;
    // passing false, as above, keeps the local values instead.
    child.SetParent(&parent);
    ExpectNear(child.position(), {3, 4, 0});
    EXPECT_NEAR(child.rotationZ(), 0, 1e-4f);
    EXPECT_EQ(parent.childCount(), 1);
    EXPECT_EQ(parent.GetChild(0), &child);
    EXPECT_EQ(parent.Find("c"), &child);
    child.SetParent(nullptr);
    ExpectNear(child.position(), {3, 4, 0});
    EXPECT_EQ(parent.childCount(), 0);
}

TEST_F(TransformTest, TranslateInOwnAxesOrWorld) {
    child.setRotationZ(90);
    child.Translate({0, 1, 0});  // own up is world -x
    ExpectNear(child.position(), {-1, 0, 0});
    child.Translate({0, 1, 0}, Space::World);
    ExpectNear(child.position(), {-1, 1, 0});
}

TEST_F(TransformTest, RefusesCycles) {
    child.SetParent(&parent);
    LogCapture capture(true);
    parent.SetParent(&child);
    // The refused call changes nothing: the parent stays a root and one error is logged.
    EXPECT_EQ(parent.parent(), nullptr);
    EXPECT_EQ(capture.CountLevel(LogLevel::Error), 1);
}

TEST_F(TransformTest, ReparentingUnderInactiveParentDeactivates) {
    parent.gameObject().SetActive(false);
    child.SetParent(&parent);
    EXPECT_FALSE(child.gameObject().activeInHierarchy());
    // The child's own flag is untouched; only the state combined with its parents turns inactive.
    EXPECT_TRUE(child.gameObject().activeSelf());
}
