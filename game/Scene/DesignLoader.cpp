#include "game/Scene/DesignLoader.h"

#include <algorithm>
#include <map>
#include <mutex>

#include "engine/content/ContentError.h"
#include "engine/render/RenderGroup.h"
#include "game/Scripts/EngineTypes.h"
#include "game/Scripts/Handlers/ColorPartHandler.h"
#include "game/Scripts/Managers/SpriteDragManager.h"

namespace game {

namespace {

ink::Mesh Scaled(const ink::Mesh& mesh, float s, ink::Color vertexColour, bool keepColours)
{
    ink::Mesh out = mesh;
    for (auto& p : out.positions) p = p * s;
    if (!keepColours) {
        std::vector<ink::Color> colours = out.Colors();
        for (auto& c : colours) c = ink::Color(vertexColour.r, vertexColour.g, vertexColour.b, c.a);
        out.SetColors(colours);
    }
    return out;
}

}  // namespace

std::vector<std::vector<ink::Vec2>> ShapePaths(const ink::VectorShape& shape, float s)
{
    std::vector<std::vector<ink::Vec2>> paths;
    for (const auto& contour : shape.contours) {
        std::vector<ink::Vec2> path;
        path.reserve(contour.size());
        for (auto p : contour) path.push_back(p * s);
        if (path.size() >= 3) paths.push_back(std::move(path));
    }
    return paths;
}

namespace {

// What a design's parts are made of, worked out once per document and scale: every scene load
// (each reload too) builds its templates from it without parsing attributes or measuring meshes.
struct PreparedPart
{
    ink::Mesh fill;
    std::vector<std::vector<ink::Vec2>> paths;
    bool exterior = false;
};
struct PreparedDesign
{
    std::vector<PreparedPart> parts;
    ink::Rect extent;  // of the outlines, SVG units
};

std::shared_ptr<const PreparedDesign> Prepare(const ink::VectorArt& doc, float s)
{
    std::map<int, const ink::VectorShape*> parts;
    for (const auto& shape : doc.shapes) {
        if (shape.Attribute("class") != "part") continue;
        const std::string index = shape.Attribute("data-part");
        int i = -1;
        try {
            i = std::stoi(index);
        } catch (const std::exception&) {
            throw ink::ContentError(doc.source + ": part with data-part '" + index + "' is not a number");
        }
        if (!parts.emplace(i, &shape).second)
            throw ink::ContentError(doc.source + ": data-part " + index + " is used twice");
    }
    int expected = 0;
    for (const auto& [i, shape] : parts)
        if (i != expected++)
            throw ink::ContentError(doc.source + ": part " + std::to_string(expected - 1) + " is missing");

    auto prepared = std::make_shared<PreparedDesign>();
    bool haveExtent = false;
    for (const auto& [i, shape] : parts) {
        PreparedPart part;
        part.fill = Scaled(shape->fillMesh, s, ink::Color::White(), false);
        part.paths = ShapePaths(*shape, s);
        part.exterior = shape->Attribute("data-exterior") == "1";
        prepared->parts.push_back(std::move(part));
        const ink::Rect b = shape->strokeMesh.Bounds();
        ink::Rect& extent = prepared->extent;
        if (!haveExtent) {
            extent = b;
            haveExtent = true;
        } else {
            float x1 = std::max(extent.x + extent.w, b.x + b.w),
                  y1 = std::max(extent.y + extent.h, b.y + b.h);
            extent.x = std::min(extent.x, b.x);
            extent.y = std::min(extent.y, b.y);
            extent.w = x1 - extent.x;
            extent.h = y1 - extent.y;
        }
    }
    return prepared;
}

// Documents are shared and never change once loaded. The cache holds on to none of them: an entry
// whose document has gone is worked out again (its address may have been reused) or dropped.
std::shared_ptr<const PreparedDesign> Prepared(const std::shared_ptr<const ink::VectorArt>& doc, float s)
{
    struct Entry
    {
        std::weak_ptr<const ink::VectorArt> doc;
        std::shared_ptr<const PreparedDesign> prepared;
    };
    static std::mutex mutex;
    static std::map<std::pair<const ink::VectorArt*, float>, Entry> cache;
    static std::size_t pruneAt = 256;
    std::lock_guard lock(mutex);
    Entry& entry = cache[{doc.get(), s}];
    if (!entry.prepared || entry.doc.lock() != doc) entry = {doc, Prepare(*doc, s)};
    std::shared_ptr<const PreparedDesign> found = entry.prepared;
    if (cache.size() >= pruneAt) {
        std::erase_if(cache, [](const auto& kv) { return kv.second.doc.expired(); });
        pruneAt = std::max<std::size_t>(256, cache.size() * 2);
    }
    return found;
}

}  // namespace

ink::SceneObject& BuildDesignTemplate(ink::Scene& scene, const std::shared_ptr<const ink::VectorArt>& docPtr,
                                      const std::string& name, ink::SceneObject* parent,
                                      const DesignBuildOptions& options)
{
    const std::shared_ptr<const PreparedDesign> prepared = Prepared(docPtr, options.unitsPerSvgUnit);
    ink::SceneObject& root = scene.CreateObject(name, parent);
    root.SetTag("Untagged");
    auto& drag = root.AddComponent<SpriteDragManager>();
    drag.Draggers = SpriteDragManager::Dragger::Tattoo;
    // Parts and outlines are drawn as one picture: a colour repaints one part's pixels, and a
    // gesture moves the kept picture until the design holds still.
    root.AddComponent<ink::RenderGroup>().sortingLayer = options.sortingLayer;
    for (std::size_t i = 0; i < prepared->parts.size(); ++i) {
        const PreparedPart& prepPart = prepared->parts[i];
        ink::SceneObject& part = scene.CreateObject("Part" + std::to_string(i), &root);
        part.SetTag("Tattoo");
        auto& renderer = part.AddComponent<ink::MeshRenderer>();
        renderer.mesh = prepPart.fill;
        renderer.sortingLayer = options.sortingLayer;
        renderer.sortingOrder = 0;
        renderer.SetColor(ink::Material::kMainColor, ink::Color(0, 0, 0, 0));
        auto& collider = part.AddComponent<ink::PolygonCollider>();
        collider.rule = ink::geom::FillRule::NonZero;
        collider.SetPaths(prepPart.paths);
        auto& handler = part.AddComponent<ColorPartHandler>();
        handler.MyRenderer = &renderer;
        handler.IsExterior = prepPart.exterior;
    }
    // The outlines belong to the design object itself: they show while the design is placed (its
    // parts are hidden until the placement is confirmed) and stay above every fill. They are drawn
    // from the shared document, so copying a design never copies its outline geometry.
    auto& lines = root.AddComponent<ink::VectorImage>();
    lines.document = docPtr;
    lines.drawFills = false;
    lines.pixelsPerUnit = 1.0f / options.unitsPerSvgUnit;
    lines.sortingLayer = options.sortingLayer;
    lines.sortingOrder = 1;
    // The design is dragged by its whole extent.
    const float s = options.unitsPerSvgUnit;
    const ink::Rect extent = prepared->extent;
    auto& box = root.AddComponent<ink::BoxCollider>();
    box.SetSize({extent.w * s, extent.h * s});
    box.SetOffset(extent.Center() * s);
    return root;
}

}  // namespace game
