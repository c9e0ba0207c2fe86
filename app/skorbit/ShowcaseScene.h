#pragma once

namespace engine {
class Scene;
}

// A scene that shows what the engine draws and how its UI behaves: the game's sprites in the world, a
// number on a block, a particle burst and a trail, Korean and English text with colour markup, a
// scrolling list, a button that plays a sound and tweens. Registered as "Showcase".
void BuildShowcaseScene(engine::Scene& scene);
