#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PolygonCollider.h"

using namespace ink;

namespace {

std::vector<Vec2> Square(Vec2 c, float half)
{
    return {{c.x - half, c.y - half},
            {c.x + half, c.y - half},
            {c.x + half, c.y + half},
            {c.x - half, c.y + half}};
}
std::vector<Vec2> Reversed(std::vector<Vec2> v)
{
    std::reverse(v.begin(), v.end());
    return v;
}

class ColliderTest : public ::testing::Test
{
  protected:
    Runtime rt;
    PhysicsWorld& world() { return ink::PhysicsWorld::Of(rt); }
    template <class C>
    C& Make(const std::string& name, Vec3 pos = {0, 0, 0}, SceneObject* parent = nullptr)
    {
        auto& o = rt.scene().CreateObject(name, parent);
        o.transform().SetLocalPosition(pos);
        return o.AddComponent<C>();
    }
    std::vector<std::string> NamesAt(Vec2 p)
    {
        std::vector<std::string> out;
        for (auto* c : world().OverlapPointAll(p)) out.push_back(c->gameObject().name());
        return out;
    }
};

using Names = std::vector<std::string>;

TEST_F(ColliderTest, PolygonPathsCutHolesByFillRule)
{
    auto& ring = Make<PolygonCollider>("ring");
    // Outer square and an inner square wound the same way: a hole under even-odd only.
    ring.SetPaths({Square({0, 0}, 4), Square({0, 0}, 2), Square({10, 0}, 1)});
    struct Case
    {
        Vec2 p;
        bool evenOdd, nonZero;
    } cases[] = {
        {{3, 3}, true, true},    // in the band
        {{0, 0}, false, true},   // in the hole
        {{10, 0}, true, true},   // the separate island path
        {{6, 0}, false, false},  // between them
    };
    for (auto& c : cases) {
        ring.rule = geom::FillRule::EvenOdd;
        EXPECT_EQ(ring.OverlapPoint(c.p), c.evenOdd) << c.p.x << "," << c.p.y;
        ring.rule = geom::FillRule::NonZero;
        EXPECT_EQ(ring.OverlapPoint(c.p), c.nonZero) << c.p.x << "," << c.p.y;
    }
    // Wound the other way, the inner path is a hole under both rules.
    ring.SetPaths({Square({0, 0}, 4), Reversed(Square({0, 0}, 2))});
    EXPECT_FALSE(ring.OverlapPoint({0, 0}));
    ring.rule = geom::FillRule::EvenOdd;
    EXPECT_FALSE(ring.OverlapPoint({0, 0}));
    EXPECT_TRUE(ring.OverlapPoint({3, 0}));

    // A concave path: an L shape.
    auto& l = Make<PolygonCollider>("L");
    l.SetPoints({{0, 0}, {4, 0}, {4, 1}, {1, 1}, {1, 4}, {0, 4}});
    EXPECT_TRUE(l.OverlapPoint({0.5f, 3}));
    EXPECT_TRUE(l.OverlapPoint({3, 0.5f}));
    EXPECT_FALSE(l.OverlapPoint({3, 3}));
    EXPECT_THROW(l.SetPath(1, {}), std::out_of_range);
    EXPECT_THROW(l.GetPath(-1), std::out_of_range);
}

TEST_F(ColliderTest, WorldTransformIsAppliedAndFollowed)
{
    auto& parent = rt.scene().CreateObject("parent");
    parent.transform().SetLocalPosition({10, 0, 0});
    parent.transform().SetLocalScale({2, 2, 1});
    auto& box = Make<BoxCollider>("box", {0, 0, 0}, &parent);
    box.SetSize({2, 1});
    box.SetOffset({1, 0});
    // Local x 0..2, y -0.5..0.5, scaled 2 and moved by 10: world x 10..14, y -1..1.
    Rect b = box.bounds();
    EXPECT_FLOAT_EQ(b.x, 10);
    EXPECT_FLOAT_EQ(b.w, 4);
    EXPECT_FLOAT_EQ(b.y, -1);
    EXPECT_FLOAT_EQ(b.h, 2);
    EXPECT_TRUE(box.OverlapPoint({13.5f, 0.9f}));
    EXPECT_FALSE(box.OverlapPoint({1, 0}));

    // Turning the parent by 90 degrees turns the box with it; the cache follows.
    parent.transform().SetLocalRotation(90);
    EXPECT_FALSE(box.OverlapPoint({13.5f, 0.9f}));
    EXPECT_TRUE(box.OverlapPoint({10.5f, 3.5f}));
    EXPECT_EQ(NamesAt({10.5f, 3.5f}), Names{"box"});
    parent.transform().SetLocalPosition({0, 0, 0});
    EXPECT_EQ(NamesAt({10.5f, 3.5f}), Names{});
    EXPECT_EQ(NamesAt({0.5f, 3.5f}), Names{"box"});

    // Shape edits are picked up too.
    box.SetSize({0.2f, 0.2f});
    EXPECT_EQ(NamesAt({0.5f, 3.5f}), Names{});
}

TEST_F(ColliderTest, MeshColliderUsesItsTriangles)
{
    auto& mesh = Make<MeshCollider>("mesh", {1, 1, 0});
    // Two triangles of opposite winding with a gap between them.
    mesh.SetTriangles({{0, 0}, {2, 0}, {0, 2}, {3, 0}, {3, 2}, {5, 0}}, {0, 1, 2, 3, 4, 5});
    EXPECT_EQ(mesh.triangleCount(), 2);
    EXPECT_TRUE(mesh.OverlapPoint({1.5f, 1.5f}));
    EXPECT_TRUE(mesh.OverlapPoint({5, 1.5f}));
    EXPECT_FALSE(mesh.OverlapPoint({3.5f, 2.5f}));  // over the diagonal of the first
    EXPECT_FALSE(mesh.OverlapPoint({3.6f, 1.5f}));  // the gap
    EXPECT_THROW(mesh.SetTriangles({{0, 0}}, {0, 0, 1}), std::invalid_argument);
    EXPECT_THROW(mesh.SetTriangles({{0, 0}}, {0, 0}), std::invalid_argument);
    EXPECT_EQ(mesh.triangleCount(), 2);  // a refused mesh leaves the old one

    Mesh m;
    m.positions = {{0, 0}, {1, 0}, {0, 1}};
    m.indices = {0, 1, 2};
    mesh.SetMesh(m);
    EXPECT_TRUE(mesh.OverlapPoint({1.2f, 1.2f}));
    EXPECT_FALSE(mesh.OverlapPoint({1.5f, 1.5f}));
}

TEST_F(ColliderTest, PointQueryOrderIsDepthThenCreation)
{
    auto& a = Make<BoxCollider>("a", {0, 0, 0});
    auto& b = Make<BoxCollider>("b", {0, 0, -2});
    auto& c = Make<BoxCollider>("c", {0, 0, 0});
    auto& d = Make<BoxCollider>("d", {0, 0, 5});
    for (auto* col : {&a, &b, &c, &d}) col->SetSize({2, 2});
    EXPECT_EQ(NamesAt({0, 0}), (Names{"b", "a", "c", "d"}));

    // Re-enabling a collider does not move it in the order.
    a.SetEnabled(false);
    EXPECT_EQ(NamesAt({0, 0}), (Names{"b", "c", "d"}));
    a.SetEnabled(true);
    EXPECT_EQ(NamesAt({0, 0}), (Names{"b", "a", "c", "d"}));

    // A collider thrown to infinity by a broken transform is left out rather than breaking the grid.
    auto& lost = Make<BoxCollider>("lost");
    lost.transform().SetLocalScale({INFINITY, 1, 1});
    EXPECT_EQ(NamesAt({0, 0}), (Names{"b", "a", "c", "d"}));
    EXPECT_EQ(NamesAt({NAN, 0}), Names{});
    rt.scene().DestroyImmediate(lost.gameObject());

    // Inactive objects and destroyed colliders are not reported.
    c.gameObject().SetActive(false);
    rt.scene().DestroyImmediate(d.gameObject());
    EXPECT_EQ(NamesAt({0, 0}), (Names{"b", "a"}));
    EXPECT_EQ(world().OverlapPoint({0, 0})->gameObject().name(), "b");
    EXPECT_EQ(world().OverlapPoint({9, 9}), nullptr);

    // A template copy's colliders come after those that existed, in hierarchy order.
    auto& tpl = rt.scene().CreateObject("tpl");
    tpl.transform().SetLocalPosition({20, 0, 0});
    auto& p0 = rt.scene().CreateObject("part0", &tpl);
    auto& p1 = rt.scene().CreateObject("part1", &tpl);
    p1.AddComponent<BoxCollider>().SetSize({2, 2});
    p0.AddComponent<BoxCollider>().SetSize({2, 2});  // made second, but first child
    EXPECT_EQ(NamesAt({20, 0}), (Names{"part1", "part0"}));
    auto& copy = rt.scene().Instantiate(tpl);
    copy.transform().SetLocalPosition({40, 0, 0});
    EXPECT_EQ(NamesAt({40, 0}), (Names{"part0", "part1"}));
}

TEST_F(ColliderTest, ZeroDirectionRaycastIsThePointQuery)
{
    auto& a = Make<BoxCollider>("a", {0, 0, 1});
    auto& b = Make<PolygonCollider>("b", {0, 0, 0});
    a.SetSize({4, 4});
    b.SetPoints(Square({0, 0}, 1));
    auto hits = world().RaycastAll({0.5f, 0.5f}, {0, 0});
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].collider, &b);
    EXPECT_EQ(hits[1].collider, &a);
    EXPECT_EQ(hits[0].distance, 0);

    // A real ray meets the shapes at their edges, nearest first.
    auto& far = Make<BoxCollider>("far", {10, 0, 0});
    far.SetSize({2, 2});
    hits = world().RaycastAll({-5, 0}, {1, 0});
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].collider, &a);
    EXPECT_FLOAT_EQ(hits[0].distance, 3);
    EXPECT_FLOAT_EQ(hits[0].point.x, -2);
    EXPECT_EQ(hits[1].collider, &b);
    EXPECT_FLOAT_EQ(hits[1].distance, 4);
    EXPECT_EQ(hits[2].collider, &far);
    EXPECT_EQ(world().RaycastAll({-5, 0}, {1, 0}, 3.5f).size(), 1u);
    EXPECT_EQ(world().RaycastAll({-5, 0}, {-1, 0}).size(), 0u);
}

TEST_F(ColliderTest, TouchingIsKnownAfterAPhysicsStep)
{
    auto& area = Make<PolygonCollider>("area");
    area.SetPoints(Square({0, 0}, 5));
    auto& inside = Make<BoxCollider>("inside", {1, 1, 0});
    auto& crossing = Make<BoxCollider>("crossing", {5, 0, 0});
    auto& outside = Make<BoxCollider>("outside", {9, 9, 0});
    auto& around = Make<BoxCollider>("around");
    around.SetSize({20, 20});
    auto& inHole = Make<PolygonCollider>("holey");
    inHole.SetPaths({Square({30, 0}, 5), Square({30, 0}, 3)});
    auto& holeBox = Make<BoxCollider>("holeBox", {30, 0, 0});

    EXPECT_FALSE(area.IsTouching(inside));  // no step yet
    rt.Step(FrameTime::kFixedDeltaTime);
    EXPECT_TRUE(area.IsTouching(inside));  // wholly inside
    EXPECT_TRUE(inside.IsTouching(area));
    EXPECT_TRUE(area.IsTouching(crossing));  // edges cross
    EXPECT_FALSE(area.IsTouching(outside));
    EXPECT_TRUE(area.IsTouching(around));      // holds the area
    EXPECT_FALSE(inHole.IsTouching(holeBox));  // sits in the hole
    EXPECT_FALSE(area.IsTouching(area));

    // Moves are seen at once; a collider switched on waits for the next step.
    inside.transform().SetLocalPosition({20, 20, 0});
    EXPECT_FALSE(area.IsTouching(inside));
    outside.gameObject().SetActive(false);
    outside.transform().SetLocalPosition({0, 0, 0});
    outside.gameObject().SetActive(true);
    EXPECT_FALSE(area.IsTouching(outside));
    rt.Step(FrameTime::kFixedDeltaTime);
    EXPECT_TRUE(area.IsTouching(outside));
    outside.SetEnabled(false);
    EXPECT_FALSE(area.IsTouching(outside));
}

// Random polygons, random points: the grid must report exactly what testing every collider does.
TEST_F(ColliderTest, BroadPhaseMatchesBruteForce)
{
    std::mt19937 rng(1234);
    std::uniform_real_distribution<float> pos(-50, 50), radius(0.5f, 12), unit(0, 1);
    std::vector<Collider*> all;
    for (int i = 0; i < 300; ++i) {
        Vec3 at{pos(rng), pos(rng), static_cast<float>(static_cast<int>(unit(rng) * 3))};
        Collider* c = nullptr;
        if (i % 3 == 2) {
            auto& box = Make<BoxCollider>("b" + std::to_string(i), at);
            box.SetSize({radius(rng), radius(rng)});
            box.transform().SetLocalRotation(unit(rng) * 360);
            c = &box;
        } else {
            auto& poly = Make<PolygonCollider>("p" + std::to_string(i), at);
            int n = 3 + static_cast<int>(unit(rng) * 30);
            std::vector<Vec2> pts;
            for (int k = 0; k < n; ++k) {
                float ang = 2 * kPi * k / n, r = radius(rng);
                pts.push_back({std::cos(ang) * r, std::sin(ang) * r});
            }
            poly.SetPoints(pts);
            c = &poly;
        }
        if (i % 17 == 0) c->SetEnabled(false);
        if (i == 5) c->transform().SetLocalScale({40, 40, 1});  // one that covers most of the area
        all.push_back(c);
    }
    auto brute = [&](Vec2 p) {
        std::vector<Collider*> out;
        for (auto* c : all)
            if (c->isActiveAndEnabled() && c->OverlapPoint(p)) out.push_back(c);
        std::stable_sort(out.begin(), out.end(),
                         [](Collider* a, Collider* b) { return a->worldZ() < b->worldZ(); });
        return out;
    };
    for (int round = 0; round < 2; ++round) {
        int nonEmpty = 0;
        for (int q = 0; q < 1000; ++q) {
            Vec2 p{pos(rng) * 1.2f, pos(rng) * 1.2f};
            auto got = world().OverlapPointAll(p);
            ASSERT_EQ(got, brute(p)) << "at " << p.x << "," << p.y;
            nonEmpty += !got.empty();
        }
        EXPECT_GT(nonEmpty, 250);
        // Move some colliders: the grid must follow.
        for (int i = 0; i < 300; i += 7) all[i]->transform().SetLocalPosition({pos(rng), pos(rng), 0});
    }
}

}  // namespace
