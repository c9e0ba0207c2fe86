#include "game/run/ObjectDestroyer.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"

using namespace engine;

void ObjectDestroyer::OnTriggerEnter2D(Collider2D& other) {
    GameObject& obj = other.gameObject();
    if (destroyObstacle) {
        if (obj.CompareTag("Obstacle"))
            Destroy(&obj);
        else if (obj.CompareTag("Token"))
            obj.SetActive(false);
    } else if (destroyBullet) {
        if (obj.CompareTag("Bullet")) obj.SetActive(false);
    }
}
