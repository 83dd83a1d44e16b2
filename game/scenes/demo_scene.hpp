// The start scene: drifting jewels under the title, with music and a click when a jewel is touched.
#pragma once

namespace engine {
class World;
}

// Builds "StartScene" into the world; register it under that name.
void buildDemoScene(engine::World& world);
