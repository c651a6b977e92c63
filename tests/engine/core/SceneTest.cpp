// The scene tree: order, re-parenting, flags, lookup, template copies, destruction and reloads.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/Runtime.h"

using namespace ink;

namespace {
constexpr float kEps = 1e-4f;

std::vector<std::string> Names(const std::vector<SceneObject*>& objects)
{
    std::vector<std::string> out;
    for (auto* o : objects) out.push_back(o->name());
    return out;
}

// Holds the kinds of field a copy must treat differently: a plain number, a reference to a
// component, a list of references and a single object reference. Awake only counts its calls, so a
// second waking would show.
struct Linked : Component
{
    INK_COMPONENT(Linked)
  public:
    int value = 0;
    Ref<Linked> partner;
    std::vector<Ref<SceneObject>> items;
    Ref<SceneObject> outside;
    int awakes = 0;
    void Awake() override { ++awakes; }
};

// Changes the tree from inside its own destruction: it first destroys the victim, then creates an
// object under newChildParent. Both are raw pointers, so a test must aim them at objects that
// still exist when the hook runs.
struct DestroysOnDestroy : Component
{
    INK_COMPONENT(DestroysOnDestroy)
  public:
    SceneObject* victim = nullptr;
    SceneObject* newChildParent = nullptr;
    void OnDestroy() override
    {
        if (victim) scene().DestroyImmediate(*victim);
        if (newChildParent) scene().CreateObject("late", newChildParent);
    }
};

struct Ticker : Component
{
    INK_COMPONENT(Ticker)
  public:
    int ticks = 0;
    Routine Count()
    {
        for (;;) {
            ++ticks;
            co_await NextFrame();
        }
    }
};
}  // namespace

TEST(Scene, ChildrenKeepTheirOrderAndIndexesAreChecked)
{
    Runtime rt;
    Scene& s = rt.scene();
    auto& root = s.CreateObject("root");
    for (const char* n : {"a", "b", "c"}) s.CreateObject(n, &root);
    EXPECT_EQ(Names(root.children()), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(root.GetChild(2).name(), "c");
    EXPECT_THROW(root.GetChild(3), std::out_of_range);
    EXPECT_THROW(root.GetChild(-1), std::out_of_range);
    EXPECT_THROW(root.transform().GetChild(3), std::out_of_range);
    // Each index is looked up in the list as it stands at that moment. Moving c to the front gives
    // c, a, b, so index 1 is now a, and sending that to the end gives c, b, a.
    root.GetChild(2).SetAsFirstSibling();
    root.GetChild(1).SetAsLastSibling();
    EXPECT_EQ(Names(root.children()), (std::vector<std::string>{"c", "b", "a"}));
    EXPECT_EQ(root.GetChild(1).GetSiblingIndex(), 1);
    root.GetChild(0).SetParent(nullptr);
    EXPECT_EQ(root.childCount(), 2);
    EXPECT_EQ(Names(s.roots()), (std::vector<std::string>{"root", "c"}));
}

TEST(Scene, ReparentingKeepsTheWorldPlacementOrTheLocalOne)
{
    Runtime rt;
    Scene& s = rt.scene();
    auto& target = s.CreateObject("target");
    target.transform().SetLocalPosition({10, 0, 1});
    target.transform().SetLocalRotation(90);
    target.transform().SetLocalScale({2, 2, 1});
    auto& keep = s.CreateObject("keep");
    keep.transform().SetLocalPosition({10, 4, 3});
    keep.transform().SetLocalRotation(30);
    // Keeping the world placement means solving for new local values. The offset from the target
    // is (0, 4); turned back by 90 degrees it is (4, 0), and divided by the scale of 2 it is (2,
    // 0). Likewise the local rotation becomes 30 - 90 = -60, and the local scale 0.5 keeps the
    // world scale at 1.
    keep.SetParent(&target, true);
    EXPECT_NEAR(keep.transform().position().x, 10, kEps);
    EXPECT_NEAR(keep.transform().position().y, 4, kEps);
    EXPECT_NEAR(keep.transform().position().z, 3, kEps);
    EXPECT_NEAR(keep.transform().rotation(), 30, kEps);
    EXPECT_NEAR(keep.transform().lossyScale().x, 1, kEps);
    EXPECT_NEAR(keep.transform().localPosition().x, 2, kEps);  // 4 up is 2 along the turned, doubled x

    auto& loose = s.CreateObject("loose");
    loose.transform().SetLocalPosition({1, 0, 0});
    loose.SetParent(&target, false);
    EXPECT_EQ(loose.transform().localPosition(), (Vec3{1, 0, 0}));
    EXPECT_NEAR(loose.transform().position().x, 10, kEps);
    EXPECT_NEAR(loose.transform().position().y, 2, kEps);

    // By now keep is a child of target, so this would close a loop, and a walk up the parents
    // until null would never end. An object as its own parent is the shortest such loop.
    EXPECT_THROW(target.SetParent(&keep), std::invalid_argument);
    EXPECT_THROW(target.SetParent(&target), std::invalid_argument);
}

TEST(Scene, ActiveFlagsTagsLayersAndLookup)
{
    Runtime rt;
    Scene& s = rt.scene();
    auto& ui = s.CreateObject("UI");
    auto& panel = s.CreateObject("Panel", &ui);
    auto& label = s.CreateObject("Label", &panel);
    auto& other = s.CreateObject("Label");
    label.SetTag("ColorCode");
    other.SetTag("ColorCode");
    label.SetLayer(5);
    EXPECT_TRUE(label.CompareTag("ColorCode"));
    EXPECT_EQ(label.layer(), 5);
    EXPECT_EQ(s.Find("Label"), &label);
    EXPECT_EQ(ui.Find("Label"), &label);
    EXPECT_EQ(ui.FindPath("Panel/Label"), &label);
    EXPECT_EQ(ui.FindPath("Panel/Nope"), nullptr);
    EXPECT_EQ(s.Find("Nope"), nullptr);
    EXPECT_EQ(s.FindWithTag("ColorCode").size(), 2u);
    // Only the panel's own flag changes. The label keeps its flag but counts as inactive through
    // its parent, so the search by tag now returns the other object alone.
    panel.SetActive(false);
    EXPECT_TRUE(label.activeSelf());
    EXPECT_FALSE(label.activeInHierarchy());
    EXPECT_EQ(s.FindWithTag("ColorCode"), std::vector<SceneObject*>{&other});
    EXPECT_EQ(s.Find("Label"), &label);  // finding by name sees inactive objects too
    auto& moved = s.CreateObject("moved");
    moved.SetParent(&panel);
    EXPECT_FALSE(moved.activeInHierarchy());

    auto& deep = label.AddComponent<Linked>();
    auto& top = other.AddComponent<Linked>();
    EXPECT_EQ(ui.GetComponentInChildren<Linked>(), nullptr);  // under an inactive panel
    EXPECT_EQ(ui.GetComponentInChildren<Linked>(true), &deep);
    EXPECT_EQ(ui.GetComponentsInChildren<Linked>(true), std::vector<Linked*>{&deep});
    // The search upwards begins at the object itself, and it succeeds although label is inactive
    // in the hierarchy.
    EXPECT_EQ(label.GetComponentInParent<Linked>(), &deep);
    EXPECT_EQ(s.FindComponents<Linked>(), std::vector<Linked*>{&top});
    EXPECT_EQ(s.FindComponents<Linked>(true), (std::vector<Linked*>{&deep, &top}));
}

TEST(Scene, InstantiateCanKeepTheWorldPlacement)
{
    Runtime rt;
    Scene& s = rt.scene();
    auto& tpl = s.CreateObject("tpl");
    tpl.transform().SetLocalPosition({3, 4, 0});
    auto& holder = s.CreateObject("holder");
    holder.transform().SetLocalPosition({10, 0, 0});
    // With the flag set, the copy stays at the template's world position, so under a holder at x
    // 10 its local x must be 3 - 10 = -7. Without the flag the local values are kept instead, and
    // the world x becomes 10 + 3 = 13.
    auto& kept = s.Instantiate(tpl, &holder, true);
    EXPECT_EQ(kept.transform().position(), (Vec3{3, 4, 0}));
    auto& local = s.Instantiate(tpl, &holder);
    EXPECT_EQ(local.transform().localPosition(), (Vec3{3, 4, 0}));
    EXPECT_EQ(local.transform().position(), (Vec3{13, 4, 0}));
    EXPECT_EQ(holder.childCount(), 2);
}

TEST(Scene, TemplateCopyCarriesFieldsAndPointsInsideRefsIntoTheCopy)
{
    Runtime rt;
    Scene& s = rt.scene();
    auto& world = s.CreateObject("world");
    auto& tpl = s.CreateObject("tpl");
    tpl.SetTag("Tattoo");
    tpl.SetLayer(3);
    auto& partA = s.CreateObject("part0", &tpl);
    auto& partB = s.CreateObject("part1", &tpl);
    partB.SetActive(false);
    partB.transform().SetLocalPosition({1, 2, 0});
    auto& head = tpl.AddComponent<Linked>();
    auto& tail = partA.AddComponent<Linked>();
    head.value = 42;
    head.partner = &tail;
    tail.partner = &head;
    // The list mixes two objects inside the template with one outside it. The copy must redirect
    // the first two and leave the third, so the choice is made for each element, not for the list.
    head.items = {Ref<SceneObject>(&partA), Ref<SceneObject>(&partB), Ref<SceneObject>(&world)};
    head.outside = &world;

    auto& copy = s.Instantiate(tpl, &world);
    auto* h = copy.GetComponent<Linked>();
    auto* t = copy.GetChild(0).GetComponent<Linked>();
    ASSERT_TRUE(h && t);
    EXPECT_EQ(h->value, 42);
    EXPECT_EQ(h->partner.get(), t);
    EXPECT_EQ(t->partner.get(), h);
    ASSERT_EQ(h->items.size(), 3u);
    EXPECT_EQ(h->items[0].get(), &copy.GetChild(0));
    EXPECT_EQ(h->items[1].get(), &copy.GetChild(1));
    EXPECT_EQ(h->items[2].get(), &world);
    EXPECT_EQ(h->outside.get(), &world);
    EXPECT_EQ(copy.tag(), "Tattoo");
    EXPECT_EQ(copy.layer(), 3);
    EXPECT_FALSE(copy.GetChild(1).activeSelf());
    EXPECT_EQ(copy.GetChild(1).transform().localPosition(), (Vec3{1, 2, 0}));
    EXPECT_EQ(h->awakes, head.awakes + 1);  // the field's value was copied, then the copy woke
    EXPECT_EQ(head.partner.get(), &tail);   // the original is untouched
    EXPECT_EQ(copy.parent(), &world);
}

TEST(Scene, DestructionWaitsForTheEndOfTheFrameAndEmptiesRefs)
{
    Runtime rt;
    Scene& s = rt.scene();
    auto& parent = s.CreateObject("parent");
    auto& child = s.CreateObject("child", &parent);
    auto& linked = child.AddComponent<Linked>();
    Ref<SceneObject> childRef = &child;
    Ref<Linked> compRef = &linked;
    s.Destroy(parent);
    s.Destroy(parent);
    EXPECT_TRUE(parent.destroyPending());
    // An object waiting for destruction is still part of the scene: its child can be found and
    // both are counted until the step below ends the frame.
    EXPECT_EQ(s.Find("child"), &child);
    EXPECT_EQ(s.objectCount(), 2u);
    rt.Step(0.1f);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(compRef);
    EXPECT_THROW(compRef->value++, EmptyReference);
    EXPECT_THROW(*childRef, EmptyReference);
    EXPECT_EQ(s.objectCount(), 0u);
    EXPECT_TRUE(s.roots().empty());
}

TEST(Scene, DestroyingAComponentWhoseObjectGoesFirstIsSafe)
{
    Runtime rt;
    Scene& s = rt.scene();
    auto& a = s.CreateObject("a");
    auto& la = a.AddComponent<Linked>();
    // The component is queued for the end of the frame, but its object goes at once and takes the
    // component along. When the step works through the queue, it must notice that the component no
    // longer exists.
    s.Destroy(la);
    s.Destroy(la);  // twice
    s.DestroyImmediate(a);
    rt.Step(0.1f);
    EXPECT_EQ(s.objectCount(), 0u);

    auto& b = s.CreateObject("b");
    auto& lb = b.AddComponent<Linked>();
    Ref<Linked> r = &lb;
    s.Destroy(lb);
    s.Destroy(lb);
    rt.Step(0.1f);
    EXPECT_FALSE(r);
    EXPECT_EQ(b.GetComponent<Linked>(), nullptr);
    EXPECT_THROW(s.Destroy(b.transform()), std::invalid_argument);
}

TEST(Scene, HooksThatDestroyOrCreateDuringDestructionAreSafe)
{
    Runtime rt;
    Scene& s = rt.scene();
    auto& root = s.CreateObject("root");
    auto& first = s.CreateObject("first", &root);
    auto& second = s.CreateObject("second", &root);
    s.CreateObject("grandchild", &second);
    auto& killer = first.AddComponent<DestroysOnDestroy>();
    killer.victim = &second;        // a sibling in the same dying subtree
    killer.newChildParent = &root;  // a new child of the dying root
    // The killer's hook enters the scene again while root is being destroyed, removing one child
    // and adding another. Nothing may be left at the end, the late child included, and second must
    // not be destroyed a second time by root.
    s.DestroyImmediate(root);
    EXPECT_EQ(s.objectCount(), 0u);
    EXPECT_TRUE(s.roots().empty());
}

TEST(Scene, ReloadAtTheEndOfTheFrameRebuildsAndKeepsPersistentObjects)
{
    Runtime rt;
    Scene& s = rt.scene();
    int builds = 0;
    s.SetBuilder([&](Scene& sc) {
        ++builds;
        auto& screen = sc.CreateObject("screen");
        sc.CreateObject("button", &screen).AddComponent<Linked>();
    });
    s.Load();
    auto& keeper = s.CreateObject("ads");
    // Persistence set on the parent also covers the child created under it later. Both objects are
    // made outside the builder; inside it, each load would add another pair next to the survivors.
    keeper.SetPersistent(true);
    auto& child = s.CreateObject("banner", &keeper);
    auto& kept = keeper.AddComponent<Linked>();
    auto& ticker = child.AddComponent<Ticker>();
    ticker.StartRoutine("t", ticker.Count());
    Ref<SceneObject> oldButton = s.Find("button");
    EXPECT_TRUE(child.persistent());

    s.RequestReload();
    EXPECT_TRUE(oldButton);  // not before the frame ends
    rt.Step(0.1f);
    EXPECT_EQ(builds, 2);
    EXPECT_EQ(s.loadCount(), 2);
    EXPECT_FALSE(oldButton);
    ASSERT_NE(s.Find("button"), nullptr);
    EXPECT_EQ(s.Find("button")->GetComponent<Linked>()->awakes, 1);
    EXPECT_EQ(s.Find("ads"), &keeper);
    EXPECT_EQ(keeper.GetChild(0).name(), "banner");
    EXPECT_EQ(kept.awakes, 1);  // survivors are not woken again
    EXPECT_EQ(s.objectCount(), 4u);
    // Read after the reload, so the check does not depend on how often the routine ran before.
    // Exactly one more tick shows that it lives on and was not started twice.
    int before = ticker.ticks;
    rt.Step(0.1f);
    EXPECT_EQ(ticker.ticks, before + 1);
    EXPECT_TRUE(ticker.IsRoutineRunning("t"));
}

TEST(Scene, AFailedBuildIsLoggedAndKeptUntilABuildSucceeds)
{
    Runtime rt;
    bool fail = true;
    rt.scene().SetBuilder([&](Scene& s) {
        s.CreateObject("before the fault");
        // The throw comes after one object has been made, leaving the scene half built. Load does
        // not pass it on: the log gets the text behind a prefix, and buildFailure returns the bare
        // text.
        if (fail) throw std::runtime_error("designs/C1_T0.svg: bad XML on line 1");
        s.CreateObject("after the fault");
    });
    LogCapture log;
    rt.scene().Load();
    EXPECT_EQ(rt.scene().buildFailure(), "designs/C1_T0.svg: bad XML on line 1");
    EXPECT_TRUE(log.Contains("the scene could not be built: designs/C1_T0.svg"));
    EXPECT_NE(rt.scene().Find("before the fault"), nullptr);  // what was built stays
    EXPECT_EQ(rt.scene().Find("after the fault"), nullptr);

    fail = false;
    rt.scene().RequestReload();
    rt.Step(1.0f / 60);
    EXPECT_EQ(rt.scene().buildFailure(), "");
    EXPECT_NE(rt.scene().Find("after the fault"), nullptr);
}

TEST(Transform, WorldValuesFollowTheParentsAndTheCacheIsRefreshed)
{
    Runtime rt;
    Scene& s = rt.scene();
    auto& a = s.CreateObject("a");
    auto& b = s.CreateObject("b", &a);
    auto& c = s.CreateObject("c", &b);
    a.transform().SetLocalPosition({1, 1, 0.5f});
    a.transform().SetLocalRotation(90);
    a.transform().SetLocalScale({2, 3, 1});
    b.transform().SetLocalPosition({1, 0, 0.25f});
    c.transform().SetLocalPosition({0, 1, 0});
    c.transform().SetLocalRotation(-30);
    // a: x axis turned to +y and doubled, y axis turned to -x and tripled.
    EXPECT_NEAR(b.transform().position().x, 1, kEps);
    EXPECT_NEAR(b.transform().position().y, 3, kEps);
    // In a's space c sits at (1, 1): b's offset (1, 0) plus its own (0, 1). Scaling gives (2, 3),
    // the turn gives (-3, 2), and adding a's position (1, 1) gives (-2, 3). The z values just add
    // up: 0.5 + 0.25 + 0.
    EXPECT_NEAR(c.transform().position().x, -2, kEps);
    EXPECT_NEAR(c.transform().position().y, 3, kEps);
    EXPECT_NEAR(c.transform().position().z, 0.75f, kEps);
    EXPECT_NEAR(c.transform().rotation(), 60, kEps);
    EXPECT_NEAR(c.transform().lossyScale().y, 3, kEps);
    Vec2 back = c.transform().InverseTransformPoint(c.transform().TransformPoint({0.3f, -0.7f}));
    EXPECT_NEAR(back.x, 0.3f, kEps);
    EXPECT_NEAR(back.y, -0.7f, kEps);

    unsigned v = c.transform().version();
    a.transform().SetLocalPosition({0, 0, 0});  // the grandchild's cached matrix must go stale
    EXPECT_GT(c.transform().version(), v);
    EXPECT_NEAR(c.transform().position().x, -3, kEps);
    EXPECT_NEAR(c.transform().position().y, 2, kEps);
    // A world position is solved back through both parents: (5, 5) turned back by 90 degrees is
    // (5, -5), divided by (2, 3) it is (2.5, -1.67), and without b's offset it is a local (1.5,
    // -1.67).
    c.transform().SetPosition({5, 5, 2});
    EXPECT_NEAR(c.transform().position().x, 5, kEps);
    EXPECT_NEAR(c.transform().position().y, 5, kEps);
    EXPECT_NEAR(c.transform().position().z, 2, kEps);
    c.transform().SetRotation(0);
    EXPECT_NEAR(c.transform().localRotation(), -90, kEps);
}

TEST(Scene, HooksThatDestroyOtherRootsDuringAReloadOrShutdownAreSafe)
{
    for (bool reload : {true, false}) {
        auto rt = std::make_unique<Runtime>();
        Scene& s = rt->scene();
        s.SetBuilder([](Scene& sc) {
            auto& a = sc.CreateObject("a");
            auto& b = sc.CreateObject("b");
            sc.CreateObject("c");
            a.AddComponent<DestroysOnDestroy>().victim = &b;  // a root the loop has not reached yet
        });
        s.Load();
        if (reload) {
            // The first pass meets the hook twice, here and again at shutdown, because the builder
            // makes a new a with a new victim. The second pass meets it at shutdown alone.
            s.RequestReload();
            rt->Step(0.1f);
            EXPECT_EQ(s.objectCount(), 3u);
            EXPECT_NE(s.Find("b"), nullptr);
        }
        rt.reset();  // shutdown destroys everything
    }
}

TEST(Scene, AComponentWhoseOnDestroyTakesItsObjectIsSafe)
{
    struct TakesOwner : Component
    {
        INK_COMPONENT(TakesOwner)
      public:
        // The hook runs while the component is being removed on its own, and destroys the object
        // that holds it. The same component is then reached by two removals, one inside the other.
        void OnDestroy() override { scene().DestroyImmediate(gameObject()); }
    };
    Runtime rt;
    auto& o = rt.scene().CreateObject("o");
    rt.scene().CreateObject("child", &o);
    rt.scene().Destroy(o.AddComponent<TakesOwner>());
    rt.Step(0.1f);
    EXPECT_EQ(rt.scene().objectCount(), 0u);
}

TEST(Scene, TheCachedActiveInHierarchyFlagFollowsEveryChange)
{
    Runtime rt;
    Scene& s = rt.scene();
    std::vector<SceneObject*> all;
    // The parent index (i - 1) / 2 builds a binary tree: o1 and o2 hang under o0, o3 and o4 under
    // o1, and o11 under o5. A parent is made before its children, so the entry looked up exists.
    for (int i = 0; i < 12; ++i)
        all.push_back(&s.CreateObject("o" + std::to_string(i), i ? all[(i - 1) / 2] : nullptr));
    auto walk = [](const SceneObject* o) {
        for (; o; o = o->parent())
            if (!o->activeSelf()) return false;
        return true;
    };
    unsigned seed = 12345;
    // Unsigned arithmetic wraps by definition, and the fixed seed repeats the same steps on every
    // run, so a failing step can be reproduced. The shift drops the low bits, which are the least
    // random in this kind of generator.
    auto next = [&] { return (seed = seed * 1103515245u + 12345u) >> 16; };
    for (int step = 0; step < 400; ++step) {
        SceneObject* o = all[next() % all.size()];
        switch (next() % 3) {
            case 0:
                o->SetActive(!o->activeSelf());
                break;
            case 1: {
                SceneObject* p = next() % 4 == 0 ? nullptr : all[next() % all.size()];
                // SetParent throws on a loop, so a parent that is the object itself or lies below
                // it is passed over, and the step changes nothing.
                if (p != o && !(p && p->IsDescendantOf(*o))) o->SetParent(p, next() % 2 == 0);
                break;
            }
            case 2:
                // The size is checked before copying, so one large subtree can take the list past
                // 60; after that no more copies are made.
                if (all.size() < 60) {
                    SceneObject* p = all[next() % all.size()];
                    SceneObject& copy = s.Instantiate(*o, p->IsDescendantOf(*o) ? nullptr : p);
                    all.push_back(&copy);
                    for (auto* ch : copy.GetComponentsInChildren<Transform>(true))
                        all.push_back(&ch->gameObject());
                    // If the search returns the copy's own transform first, the copy stands in the
                    // list twice in a row. Removing equal neighbours is enough for that.
                    all.erase(std::unique(all.begin(), all.end()), all.end());
                }
                break;
        }
        // Objects the step did not touch are compared too, because a stale flag would show up on
        // the descendants of the one that changed, in the very step that left it behind.
        for (auto* x : all) ASSERT_EQ(x->activeInHierarchy(), walk(x)) << "step " << step << " " << x->name();
    }
}
