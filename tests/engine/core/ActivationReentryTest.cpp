#include <gtest/gtest.h>

#include "engine/core/Runtime.h"

using namespace ink;

namespace {
// Adds components and a child from inside its own activation, as widgets that make their own
// rectangle do.
struct GrowsOnAwake : Component
{
    INK_COMPONENT(GrowsOnAwake)
  public:
    int added = 0;
    void Awake() override
    {
        for (int i = 0; i < 64; ++i) gameObject().AddComponent<Marker>();
        scene().CreateObject("late child", &gameObject());
        added = 64;
    }
    struct Marker : Component
    {
        INK_COMPONENT(Marker)
    };
};
}  // namespace

TEST(Activation, HooksThatAddComponentsAndChildrenDuringActivationAreSafe)
{
    Runtime rt;
    auto& parent = rt.scene().CreateObject("parent");
    parent.SetActive(false);
    auto& obj = rt.scene().CreateObject("obj", &parent);
    auto& grows = obj.AddComponent<GrowsOnAwake>();
    parent.SetActive(true);  // Awake runs here, inside the activation walk
    EXPECT_EQ(grows.added, 64);
    EXPECT_EQ(obj.GetComponents<GrowsOnAwake::Marker>().size(), 64u);
    EXPECT_EQ(obj.childCount(), 1);
    rt.Step(1.0f / 60);
}
