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
        // Bombs too: a bomb that meets no block would otherwise fly on for ever, never back in its pool,
        // and every bomb pickup would add copies (a soak grew the pool by hundreds).
        if (obj.CompareTag("Bullet") || obj.CompareTag("Bomb")) obj.SetActive(false);
    }
}
