/*
 * Checks how Ref behaves when objects are copied and destroyed. Instantiating a template redirects
 * references within the copied tree to the matching copies and leaves references to other objects
 * alone, while a reference to a destroyed object becomes empty and throws when used.
 */
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"

using namespace ink;

namespace {
struct Holder : Component
{
    INK_COMPONENT(Holder)
  public:
    Ref<SceneObject> inside;
    Ref<SceneObject> outside;
    Ref<Transform> selfTransform;
    int value = 0;
};
}  // namespace

TEST(SceneObject, TemplateCopyRemapsInsideRefsAndKeepsOutsideRefs)
{
    Runtime rt;
    Scene& s = rt.scene();
    auto& other = s.CreateObject("other");
    auto& tpl = s.CreateObject("tpl");
    auto& child = s.CreateObject("child", &tpl);
    auto& h = tpl.AddComponent<Holder>();
    h.inside = &child;
    h.outside = &other;
    // A component of the template root counts as inside too, so the copy must refer to its own
    // transform.
    h.selfTransform = &tpl.transform();
    h.value = 7;

    // The outside object is also the copy's new parent, which must not make it count as part of
    // the template.
    auto& copy = s.Instantiate(tpl, &other);
    auto* ch = copy.GetComponent<Holder>();
    ASSERT_NE(ch, nullptr);
    EXPECT_EQ(ch->value, 7);
    EXPECT_EQ(ch->inside.get(), &copy.GetChild(0));
    EXPECT_NE(ch->inside.get(), &child);
    EXPECT_EQ(ch->outside.get(), &other);
    EXPECT_EQ(ch->selfTransform.get(), &copy.transform());
}

TEST(SceneObject, RefEmptiesAfterDeferredDestroyAndThrowsOnUse)
{
    Runtime rt;
    auto& o = rt.scene().CreateObject("o");
    Ref<SceneObject> r = &o;
    rt.scene().Destroy(o);
    EXPECT_TRUE(r);  // still there until the frame ends
    rt.Step(1.0f / 60);
    EXPECT_FALSE(r);
    EXPECT_THROW(r->name(), EmptyReference);
}
