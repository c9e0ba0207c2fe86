/*
 * Turns drags and the horizontal axis into a sideways position limited by mapWidth. Update applies
 * touch first and then the axis, so both can act in one frame. Drag steering works on the change
 * since the last sample, and the touching flag tells whether a first sample exists.
 */
#include "game/run/PlayerMovement.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/Application.h"

using namespace engine;

void PlayerMovement::Awake() {
    rb = GetComponent<Rigidbody2D>();
    // A width of zero means not set up yet. The scale makes drags relative to a 1600-pixel width:
    // an 800-pixel screen gives 2.
    if (screenWidth == 0) {
        screenWidth = Screen::width();
        speed = normalSpeed;
        speedControll = screenWidth > 0 ? 1600.f / static_cast<float>(screenWidth) : 0.f;
    }
}

void PlayerMovement::Update() {
    TouchControll();
    AxisControll();
}

void PlayerMovement::SteerFrom(float fromX, float toX) {
    Transform& tr = transform();
    // The negative factor turns a rightward drag into a positive step: 100 pixels at speed 0.3 and
    // scale 1 move 0.75 units.
    float x = tr.position().x + speedControll * ((fromX - toX) * speed * -0.025f);
    x = Mathf::Clamp(x, -mapWidth, mapWidth);
    Vector3 local = tr.localPosition();
    tr.setLocalPosition({x, local.y, local.z});
}

void PlayerMovement::TouchControll() {
    if (Input::touchCount() > 0) {
        if (!touching) {
            touching = true;
            initTouch = Input::GetTouch(0);
            return;
        }
        Touch current = Input::GetTouch(0);
        if (current.phase != TouchPhase::Moved) return;
        SteerFrom(initTouch.position.x, current.position.x);
        // Each move becomes the next start, so a distance is not applied twice.
        initTouch = current;
    } else if (touching) {
        initTouch = Touch{};
        touching = false;
    }
}

void PlayerMovement::IosControll() {
    if (Input::GetMouseButtonDown(0) && !touching) {
        touching = true;
        originPos = Input::mousePosition();
    } else if (Input::GetMouseButtonUp(0)) {
        touching = false;
    } else if (touching) {
        Vector3 pointer = Input::mousePosition();
        SteerFrom(originPos.x, pointer.x);
        originPos = pointer;
    }
}

void PlayerMovement::AxisControll() {
    Transform& tr = transform();
    float h = Input::GetAxis("Horizontal");
    Vector3 pos = tr.localPosition() + Vector3{1.f, 0.f, 0.f} * (h * Time::deltaTime() * computerSpeed);
    pos.x = Mathf::Clamp(pos.x, -mapWidth, mapWidth);
    tr.setLocalPosition(pos);
}
