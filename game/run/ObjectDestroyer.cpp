#include "game/run/ObjectDestroyer.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "game/run/PowerUp.h"

using namespace engine;

void ObjectDestroyer::OnTriggerEnter2D(Collider2D& other) {
    GameObject& obj = other.gameObject();
    if (destroyObstacle) {
        if (obj.CompareTag("Obstacle"))
            Destroy(&obj);
        else if (obj.CompareTag("Token"))
            obj.SetActive(false);
        else if (obj.GetComponent<PowerUp>())
            Destroy(&obj);  // missed: gone below the screen
    } else if (destroyBullet) {
        // Bomb bullets too: those that miss every block would otherwise fly on for ever, out of the pool.
        if (obj.CompareTag("Bullet") || obj.CompareTag("Bomb")) obj.SetActive(false);
    }
}
