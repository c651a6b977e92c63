// Design templates are built from their documents; what a document's parts are made of is worked
// out once, and a document that replaced a freed one is never mistaken for it.
#include <gtest/gtest.h>

#include "engine/svg/Svg.h"
#include "game/Scene/DesignLoader.h"
#include "game/Scripts/EngineTypes.h"
#include "game/Scripts/Handlers/ColorPartHandler.h"
#include "tests/game/support/TestContent.h"

using namespace game;
using namespace gametest;

namespace {

std::shared_ptr<const ink::svg::Document> Design(int parts)
{
    return std::make_shared<const ink::svg::Document>(ink::svg::Parse(DesignSvg(GridParts(parts)), "test"));
}

}  // namespace

TEST(DesignTemplate, EachBuildHasTheDocumentsPartsAndAFreedDocumentsSuccessorIsItsOwn)
{
    ink::Runtime rt;
    for (int parts : {9, 16, 9, 25, 4}) {
        auto doc = Design(parts);
        for (int copy = 0; copy < 2; ++copy) {
            ink::SceneObject& design = BuildDesignTemplate(rt.scene(), doc, "D", nullptr);
            ASSERT_EQ(design.childCount(), parts);
            int exterior = 0;
            for (int i = 0; i < parts; ++i) {
                auto* handler = design.GetChild(i).GetComponent<ColorPartHandler>();
                ASSERT_NE(handler, nullptr);
                exterior += handler->IsExterior;
                EXPECT_FALSE(design.GetChild(i).GetComponent<ink::MeshRenderer>()->mesh.positions.empty());
            }
            const int side = static_cast<int>(std::lround(std::sqrt(parts)));
            EXPECT_EQ(exterior, side > 2 ? parts - (side - 2) * (side - 2) : parts) << parts;
            rt.scene().DestroyImmediate(design);
        }
    }
}
