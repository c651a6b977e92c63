// The world: the nine body parts with their holders and colliders, and the design templates.
#include <algorithm>

#include "game/Scene/Builders.h"
#include "game/Scene/DesignLoader.h"
#include "game/Scenes/PinchHandler.h"
#include "game/Scripts/EngineTypes.h"
#include "game/Scripts/Handlers/GridHandlers.h"
#include "game/Scripts/Managers/GameManager.h"
#include "game/Scripts/Managers/Identifiers.h"
#include "game/Scripts/Managers/ScreenManager.h"
#include "game/Scripts/Managers/SpriteDragManager.h"
#include "game/Scripts/Mappers/BodyPartMapper.h"
#include "game/Scripts/Mappers/TattooMapper.h"

namespace game {

namespace {

// Index i here must name the same part as index i in the slots table of BuildBodyParts and in
// content.bodyParts; reordering one alone would hang one part's artwork under another's name.
constexpr const char* kBodyPartNames[9] = {"FemaleFoot", "FemaleCalf", "FemaleFrontWaist",
                                           "FemaleBack", "FemaleArm",  "FemaleBackWaist",
                                           "MaleBack",   "MaleTorso",  "MaleArm"};
constexpr float kBodyPartHeight = 13.0f;  // world units
constexpr float kDesignSize = 3.4f;       // world units, the larger side of a design

std::vector<std::vector<ink::Vec2>> ScalePaths(const std::vector<std::vector<ink::Vec2>>& paths, float s)
{
    auto out = paths;
    for (auto& path : out)
        for (auto& p : path) p = p * s;
    return out;
}

}  // namespace

void BuildBodyParts(ink::Scene& scene, const SceneContent& content, SceneRefs& refs)
{
    ink::SceneObject& all = scene.CreateObject("BodyParts");
    auto& mapper = all.AddComponent<BodyPartMapper>();
    ink::Ref<ink::SceneObject>* slots[9] = {&mapper.FemaleFoot, &mapper.FemaleCalf, &mapper.FemaleFrontWaist,
                                            &mapper.FemaleBack, &mapper.FemaleArm,  &mapper.FemaleBackWaist,
                                            &mapper.MaleBack,   &mapper.MaleTorso,  &mapper.MaleArm};
    for (int i = 0; i < 9; ++i) {
        const BodyPartArt& art = content.bodyParts[i];
        // Fits the skin's height to kBodyPartHeight: a view box 1300 high gives s = 0.01, so 13
        // units. The floor of 1 avoids dividing by zero on an empty box, and without a skin 0.01
        // still scales the outlines.
        const float s = art.skin ? kBodyPartHeight / std::max(art.skin->viewBox.h, 1.0f) : 0.01f;

        // Root (zoom gesture) -> body-part object (skin, outline collider) -> holder, in-area.
        ink::SceneObject& root = scene.CreateObject(std::string(kBodyPartNames[i]) + "Root", &all);
        root.transform().SetLocalPosition(kBodyPartPosition);
        auto& zoom = root.AddComponent<PinchHandler>();
        zoom.GM = refs.gm;
        // The gesture and the outline collider start disabled, the in-area and the part itself
        // inactive, so a freshly built body part neither shows nor reacts until other code turns
        // it on.
        zoom.SetEnabled(false);
        ink::SceneObject& part = scene.CreateObject(kBodyPartNames[i], &root);
        auto& skin = part.AddComponent<ink::VectorImage>();
        skin.document = art.skin;
        // The inverse of s, so the picture comes out at the same size as the collider paths, which
        // are multiplied by s.
        skin.pixelsPerUnit = 1.0f / s;
        skin.sortingLayer = "Body";
        auto& outline = part.AddComponent<ink::PolygonCollider>();
        outline.rule = ink::geom::FillRule::NonZero;
        outline.SetPaths(ScalePaths(art.outline, s));
        outline.SetEnabled(false);
        part.AddComponent<BodyPartHandler>();
        // Once zoomed in, one finger drags the body part within its range.
        auto& drag = part.AddComponent<SpriteDragManager>();
        drag.Draggers = SpriteDragManager::Dragger::BodyPart;
        drag.MySpriteRenderer = &skin;
        drag.GM = refs.gm;

        ink::SceneObject& holder = scene.CreateObject("TattooHolder", &part);
        // BodyPartHandler must already be on the part, as the lookup result is dereferenced at
        // once.
        part.GetComponent<BodyPartHandler>()->TattooOrigin = &holder.transform();
        ink::SceneObject& inArea = scene.CreateObject("InArea", &part);
        auto& area = inArea.AddComponent<ink::PolygonCollider>();
        area.rule = ink::geom::FillRule::NonZero;
        area.isTrigger = true;
        area.SetPaths(ScalePaths(art.inArea, s));
        inArea.SetActive(false);

        part.SetActive(false);
        *slots[i] = &part;
    }
    refs.sm->BodyPartMapper = &mapper;
    refs.sm->BPM = &mapper;
    refs.sm->BodyParts = &all;
    refs.gm->BodyPart = &all.transform();
}

void BuildDesignTemplates(ink::Scene& scene, const SceneContent& content, SceneRefs& refs)
{
    ink::SceneObject& all = scene.CreateObject("DesignTemplates");
    auto& mapper = all.AddComponent<TattooMapper>();
    for (int c = 0; c < kCategoryCount; ++c) {
        TattooPrefabMapper record;
        record.Category = static_cast<CategoryID>(c);
        for (int t = 0; t < kDesignsPerCategory; ++t) {
            const std::string key = TattooKey(CategoryCode(c), t);
            auto it = content.designs.find(key);
            // A design that is absent or null stops the whole build, which keeps position t in
            // TattooPrefabs equal to the design number; skipping one would shift those after it.
            if (it == content.designs.end() || !it->second)
                throw std::runtime_error("no design artwork for " + key);
            const ink::VectorArt& doc = *it->second;
            DesignBuildOptions options;
            // The longer side becomes kDesignSize: a 340 by 170 view box gives 3.4 / 340 = 0.01,
            // so the design measures 3.4 by 1.7 units.
            options.unitsPerSvgUnit = kDesignSize / std::max({doc.viewBox.w, doc.viewBox.h, 1.0f});
            ink::SceneObject& design = BuildDesignTemplate(scene, it->second, key, &all, options);
            record.TattooPrefabs.push_back(&design);
        }
        // Added in category order, so entry c holds category c; the move leaves record
        // empty-handed, so it must come after the last design is pushed.
        mapper.TattooPrefabs.push_back(std::move(record));
    }
    // Templates are copied, never shown themselves.
    all.SetActive(false);
    refs.gm->TMapper = &mapper;
}

}  // namespace game
