#pragma once
// SCAFFOLD: 2D colliders and queries as the runtime calls them.
namespace ink {

class PhysicsWorld {
public:
    void Step(float fixedDt) {}  // refreshes contacts; touching queries are valid after it
};

}  // namespace ink
