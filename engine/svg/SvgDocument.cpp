// The document walk: groups with their transforms and inherited styles, shapes into contours
// and meshes, every error named by file and element.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <fstream>
#include <limits>
#include <pugixml.hpp>
#include <sstream>

#include "engine/svg/SvgParsing.h"

namespace ink::svg {
namespace {

// The root's children are walked at depth 1, so 200 levels pass and the next fails. Walk recurses
// with its own Style copy at each level, and this bounds the stack it can use.
constexpr int kMaxDepth = 200;
// Far beyond any design, and small enough that the geometry's squares and products stay finite.
constexpr float kMaxCoordinate = 1e7f;

// The properties that pass from a group to its children.
struct Style
{
    // An element without any styling is filled black and not stroked, as SVG's initial values have
    // it. Run starts the root from these defaults.
    std::optional<Color> fill = Color::Black();
    std::optional<Color> stroke;
    Color color = Color::Black();  // what currentColor means
    float strokeWidth = 1;
    float fillOpacity = 1, strokeOpacity = 1;
    float opacity = 1;  // product of the opacities of the element and its groups
    FillRule fillRule = FillRule::NonZero;
    LineJoin lineJoin = LineJoin::Miter;
    LineCap lineCap = LineCap::Butt;
    float miterLimit = 4;
    bool visible = true;
};

// The casts to unsigned char matter because std::isspace is undefined for negative values, which
// UTF-8 bytes give where char is signed. Text that is all blanks comes back empty.
std::string Trimmed(std::string_view s)
{
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return std::string(s);
}

// The message holds only the offending text. Callers put the property or attribute name in front,
// and Loader::Fail adds the file and element.
float Number(std::string_view text)
{
    auto v = ParseLength(text);
    if (!v) throw SvgError("bad number '" + Trimmed(text) + "'");
    return *v;
}

// Opacity as a number or a percentage, clamped to 0..1.
float Opacity(std::string_view text)
{
    std::string t = Trimmed(text);
    // "40%" gives 0.4, while 1.7 and "170%" are both held at 1.
    if (!t.empty() && t.back() == '%') return std::clamp(Number(t.substr(0, t.size() - 1)) / 100, 0.0f, 1.0f);
    return std::clamp(Number(t), 0.0f, 1.0f);
}

// Nullopt means no paint, from "none". currentColor reads style.color, so the element's own color
// must have been applied before this is called.
std::optional<Color> Paint(std::string_view text, const Style& style)
{
    std::string t = Trimmed(text);
    if (t == "currentColor" || t == "currentcolor") return style.color;
    if (t.rfind("url(", 0) == 0) {
        // Gradients and patterns are not drawn; a fallback colour after the reference is used.
        std::size_t close = t.find(')');
        // "url(#g) red" closes at index 6, leaving "red" to be read as a paint of its own. A
        // reference whose bracket is missing counts as having no fallback and is refused below.
        std::string fallback =
            close == std::string::npos ? "" : Trimmed(std::string_view(t).substr(close + 1));
        if (fallback.empty())
            throw SvgError("paint servers (gradients, patterns) are not supported: '" + t + "'");
        return Paint(fallback, style);
    }
    return ParseColor(t);
}

// Presentation attributes first, then the style attribute, which wins.
std::vector<std::pair<std::string, std::string>> Properties(const pugi::xml_node& node)
{
    // The same list filters the style attribute, so a property has to be named here before a
    // branch in ApplyStyle can see it.
    static const char* const kNames[] = {
        "color",   "fill",      "stroke",          "stroke-width",   "fill-opacity",      "stroke-opacity",
        "opacity", "fill-rule", "stroke-linejoin", "stroke-linecap", "stroke-miterlimit", "visibility",
        "display"};
    std::vector<std::pair<std::string, std::string>> out;
    // Order carries precedence: ApplyStyle assigns in turn, so fill="red" with style="fill:blue"
    // ends up blue. The sort at the end has to be stable to keep this order among the other
    // properties.
    for (const char* name : kNames)
        if (auto a = node.attribute(name)) out.emplace_back(name, a.value());
    if (auto style = node.attribute("style")) {
        std::string_view text = style.value();
        while (!text.empty()) {
            std::size_t semi = text.find(';');
            // Without a semicolon, find gives npos and substr takes all that is left, so the last
            // declaration needs no terminator.
            std::string_view decl = text.substr(0, semi);
            text = semi == std::string_view::npos ? std::string_view{} : text.substr(semi + 1);
            std::size_t colon = decl.find(':');
            if (colon == std::string_view::npos) {
                // Blank pieces, as a trailing or doubled semicolon leaves, are passed over; other
                // text without a colon refuses the document.
                if (!Trimmed(decl).empty()) throw SvgError("style: bad declaration '" + Trimmed(decl) + "'");
                continue;
            }
            std::string name = Trimmed(decl.substr(0, colon));
            std::string value = Trimmed(decl.substr(colon + 1));
            if (std::size_t bang = value.find("!important"); bang != std::string::npos)
                value = Trimmed(std::string_view(value).substr(0, bang));
            // Properties not drawn here are dropped before their values are read, so an odd
            // font-family cannot refuse the document.
            if (std::find(std::begin(kNames), std::end(kNames), name) == std::end(kNames)) continue;
            out.emplace_back(name, value);
        }
    }
    // color first, so currentColor in the same element sees it.
    std::stable_sort(out.begin(), out.end(),
                     [](const auto& a, const auto& b) { return a.first == "color" && b.first != "color"; });
    return out;
}

// Applies the element's own properties to the inherited style; false when display is none.
bool ApplyStyle(const pugi::xml_node& node, Style& style)
{
    bool displayed = true;
    // Kept apart from style.opacity because both the attribute and the style declaration may set
    // it, and only the last should count. In a group at 0.5, opacity="0.8" with
    // style="opacity:0.4" gives 0.5 x 0.4 = 0.2, not 0.16.
    float ownOpacity = 1;
    for (const auto& [name, value] : Properties(node)) {
        if (value == "inherit") continue;
        try {
            if (name == "color") {
                // "none" is no colour to refer to, so it leaves the inherited one in place.
                if (auto c = ParseColor(value)) style.color = *c;
            } else if (name == "fill") {
                // An empty result from "none" replaces the inherited paint, so a child can switch
                // off its group's fill.
                style.fill = Paint(value, style);
            } else if (name == "stroke") {
                style.stroke = Paint(value, style);
            } else if (name == "stroke-width") {
                std::string t = Trimmed(value);
                float w = !t.empty() && t.back() == '%' ? Number(t.substr(0, t.size() - 1)) / 100 : Number(t);
                // Zero is accepted; AddShape then records no stroke.
                if (w < 0) throw SvgError("negative width '" + t + "'");
                style.strokeWidth = w;
            } else if (name == "fill-opacity") {
                style.fillOpacity = Opacity(value);
            } else if (name == "stroke-opacity") {
                style.strokeOpacity = Opacity(value);
            } else if (name == "opacity") {
                ownOpacity = Opacity(value);
            } else if (name == "fill-rule") {
                if (value == "evenodd")
                    style.fillRule = FillRule::EvenOdd;
                else if (value == "nonzero")
                    style.fillRule = FillRule::NonZero;
                else
                    throw SvgError("unknown rule '" + value + "'");
            } else if (name == "stroke-linejoin") {
                // The tessellator has three joins, so the two variants of miter are drawn as plain
                // miters.
                if (value == "miter" || value == "miter-clip" || value == "arcs")
                    style.lineJoin = LineJoin::Miter;
                else if (value == "round")
                    style.lineJoin = LineJoin::Round;
                else if (value == "bevel")
                    style.lineJoin = LineJoin::Bevel;
                else
                    throw SvgError("unknown join '" + value + "'");
            } else if (name == "stroke-linecap") {
                if (value == "butt")
                    style.lineCap = LineCap::Butt;
                else if (value == "round")
                    style.lineCap = LineCap::Round;
                else if (value == "square")
                    style.lineCap = LineCap::Square;
                else
                    throw SvgError("unknown cap '" + value + "'");
            } else if (name == "stroke-miterlimit") {
                float m = Number(value);
                if (m < 1) throw SvgError("miter limit below 1: '" + value + "'");
                style.miterLimit = m;
            } else if (name == "visibility") {
                // Unlike display, this does not end the walk: a child of a hidden group can set
                // itself visible again.
                style.visible = !(value == "hidden" || value == "collapse");
            } else if (name == "display") {
                if (value == "none") displayed = false;
            }
        } catch (const SvgError& e) {
            // Adds the property name, giving for example "stroke-width: bad number 'x'"; the
            // caller adds the file and element.
            throw SvgError(name + ": " + e.what());
        }
    }
    // Multiplied once, after all properties are read. Children start from a copy of this style and
    // so carry the product of their groups' opacities.
    style.opacity *= ownOpacity;
    return displayed;
}

Color WithAlpha(Color c, float alpha)
{
    c.a *= alpha;
    return c;
}

// Loads a single document. Run moves doc_ out, so a Loader serves one call, and it reads the text
// through a view that has to outlive that call.
class Loader
{
  public:
    Loader(std::string_view text, const std::string& source, const Options& options)
        : text_(text), options_(options)
    {
        doc_.source = source;
    }

    Document Run();

  private:
    std::string Describe(const pugi::xml_node& node) const;
    [[noreturn]] void Fail(const pugi::xml_node& node, const std::string& what) const
    {
        throw SvgError(doc_.source + ": " + Describe(node) + ": " + what);
    }
    void ReadRoot(const pugi::xml_node& root);
    // The style is passed by value, so an element's changes reach its descendants but not its
    // siblings.
    void Walk(const pugi::xml_node& node, Style style, const Affine2& transform, int depth);
    void AddShape(const pugi::xml_node& node, const Style& style, const Affine2& transform);
    void Geometry(const pugi::xml_node& node, const std::string& element, PathBuilder& builder);

    // A length attribute; percentages are of the viewBox width, height or diagonal.
    enum class Axis { X, Y, Diagonal };
    std::optional<float> Length(const pugi::xml_node& node, const char* name, Axis axis) const;
    float Required(const pugi::xml_node& node, const char* name, Axis axis) const;

    std::string_view text_;
    Options options_;
    Document doc_;
    double fillWork_ = 0;                    // of the fills so far, against kMaxDocumentFillWork
    // Indices rather than pointers, because doc_.shapes moves its elements as it grows during the
    // walk.
    std::vector<std::size_t> pendingFills_;  // shapes whose fill is made after the walk
};

std::string Loader::Describe(const pugi::xml_node& node) const
{
    std::string out = "<" + std::string(node.name());
    if (auto id = node.attribute("id")) out += " id=\"" + std::string(id.value()) + "\"";
    out += ">";
    if (!node.attribute("id")) {
        // Only an element without an id needs a line to be found by. The line is one more than the
        // newlines before its offset; the range check covers a negative offset, which pugixml
        // gives when it has none.
        std::ptrdiff_t offset = node.offset_debug();
        if (offset >= 0 && static_cast<std::size_t>(offset) <= text_.size()) {
            auto line = 1 + std::count(text_.begin(), text_.begin() + offset, '\n');
            out += " on line " + std::to_string(line);
        }
    }
    return out;
}

// An absent, empty or "auto" attribute gives nullopt, and the caller picks the default.
// Percentages read doc_.viewBox, so ReadRoot must have run first.
std::optional<float> Loader::Length(const pugi::xml_node& node, const char* name, Axis axis) const
{
    auto attr = node.attribute(name);
    if (!attr) return std::nullopt;
    std::string t = Trimmed(attr.value());
    if (t.empty() || t == "auto") return std::nullopt;
    try {
        if (t.back() != '%') return Number(t);
        float fraction = Number(t.substr(0, t.size() - 1)) / 100;
        const Rect& vb = doc_.viewBox;
        // The diagonal is normalised by the square root of two: for a 30 x 40 viewBox it is
        // sqrt(1250), about 35.4, so a radius of 10% is about 3.5.
        float ref = axis == Axis::X   ? vb.w
                    : axis == Axis::Y ? vb.h
                                      : std::sqrt((vb.w * vb.w + vb.h * vb.h) / 2);
        return fraction * ref;
    } catch (const SvgError& e) {
        Fail(node, std::string(name) + ": " + e.what());
    }
}

// Zero passes and is left to Geometry, which draws nothing for it; only a missing or negative size
// is an error.
float Loader::Required(const pugi::xml_node& node, const char* name, Axis axis) const
{
    auto v = Length(node, name, axis);
    if (!v) Fail(node, std::string("missing attribute '") + name + "'");
    if (*v < 0) Fail(node, std::string(name) + ": negative size '" + node.attribute(name).value() + "'");
    return *v;
}

void Loader::ReadRoot(const pugi::xml_node& root)
{
    std::optional<float> width, height;
    // A percentage counts as absent, so the viewBox size stands in for it below, or the document
    // is refused if there is no viewBox either.
    auto readSize = [&](const char* name) -> std::optional<float> {
        auto attr = root.attribute(name);
        if (!attr) return std::nullopt;
        std::string t = Trimmed(attr.value());
        if (!t.empty() && t.back() == '%') return std::nullopt;  // of a window we do not have
        float v = 0;
        try {
            v = Number(t);
        } catch (const SvgError& e) {
            Fail(root, std::string(name) + ": " + e.what());
        }
        if (v < 0) Fail(root, std::string(name) + ": negative size '" + t + "'");
        return v;
    };
    width = readSize("width");
    height = readSize("height");
    // The viewBox alone sets the coordinate space when present. Without it, width 200 and height
    // 100 give the box 0 0 200 100.
    if (auto vb = root.attribute("viewBox")) {
        std::vector<float> n;
        try {
            n = ParseNumberList(vb.value());
        } catch (const SvgError& e) {
            Fail(root, std::string("viewBox: ") + e.what());
        }
        if (n.size() != 4) Fail(root, "viewBox: needs four numbers, not '" + Trimmed(vb.value()) + "'");
        if (n[2] <= 0 || n[3] <= 0) Fail(root, "viewBox: width and height must be positive");
        doc_.viewBox = {n[0], n[1], n[2], n[3]};
    } else if (width && height && *width > 0 && *height > 0) {
        doc_.viewBox = {0, 0, *width, *height};
    } else {
        Fail(root, "needs a viewBox or a positive width and height");
    }
    // The written size is only recorded, not applied: a 24 x 24 viewBox with width 48 reports
    // width 48 while its geometry still spans 24 units.
    doc_.width = width.value_or(doc_.viewBox.w);
    doc_.height = height.value_or(doc_.viewBox.h);
}

// The order matters: the root's viewBox must be known before lengths and the output transform can
// be worked out, and fills wait until the walk has added up their cost. The pugi nodes are handles
// into xml, which therefore lives for the whole run.
Document Loader::Run()
{
    pugi::xml_document xml;
    pugi::xml_parse_result parsed = xml.load_buffer(text_.data(), text_.size(), pugi::parse_default);
    if (!parsed) {
        // The offset is limited to the text's length so that the count cannot run past its end.
        auto line = 1 + std::count(text_.begin(),
                                   text_.begin() + std::min<std::size_t>(parsed.offset, text_.size()), '\n');
        throw SvgError(doc_.source + ": bad XML on line " + std::to_string(line) + ": " +
                       parsed.description());
    }
    pugi::xml_node root = xml.document_element();
    if (!root || std::strcmp(root.name(), "svg") != 0)
        throw SvgError(doc_.source + ": the root element is <" + std::string(root ? root.name() : "") +
                       ">, not <svg>");
    ReadRoot(root);

    // Output space: y up, origin at the viewBox centre.
    Vec2 centre{doc_.viewBox.x + doc_.viewBox.w / 2, doc_.viewBox.y + doc_.viewBox.h / 2};
    // Maps x to x - centre.x and y to centre.y - y. For the viewBox 0 0 100 50 the top-left corner
    // (0, 0) goes to (-50, 25) and the bottom-right (100, 50) to (50, -25).
    Affine2 toOutput{1, 0, 0, -1, -centre.x, centre.y};
    Style style;
    try {
        // A root with display none is no error: the result has its viewBox and size but no shapes.
        if (!ApplyStyle(root, style)) return std::move(doc_);
    } catch (const SvgError& e) {
        Fail(root, e.what());
    }
    for (pugi::xml_node child = root.first_child(); child; child = child.next_sibling())
        Walk(child, style, toOutput, 1);
    // By now each fill and their sum are within the bounds, so a document refused for its cost has
    // spent no time on filling. Only shapes with a fill were queued, which makes reading
    // *shape.fill valid.
    for (std::size_t index : pendingFills_) {
        Shape& shape = doc_.shapes[index];
        shape.fillMesh = TessellateCheckedFill(shape.contours, shape.fillRule, *shape.fill);
    }
    return std::move(doc_);
}

// Applies the element's style and transform to its copies of the parent's, then recurses into a
// group or hands a shape to AddShape. Shapes are therefore appended in document order, which is
// the drawing order.
void Loader::Walk(const pugi::xml_node& node, Style style, const Affine2& parent, int depth)
{
    if (node.type() != pugi::node_element) return;
    const std::string element = node.name();
    static const char* const kGroups[] = {"g", "a", "svg", "switch"};
    static const char* const kShapes[] = {"path", "rect", "circle", "ellipse", "line", "polyline", "polygon"};
    bool group = std::find(std::begin(kGroups), std::end(kGroups), element) != std::end(kGroups);
    bool shape = std::find(std::begin(kShapes), std::end(kShapes), element) != std::end(kShapes);
    // Leaving before ApplyStyle means that a bad property on an element that is not drawn cannot
    // refuse the document.
    if (!group && !shape) return;  // defs, title, desc, metadata, text, gradients, unknown: not drawn
    if (depth > kMaxDepth) Fail(node, "groups nested too deeply");

    Affine2 transform = parent;
    // Only this element's own properties are read inside the try. The recursion stays outside, so
    // an error in a child, already named by Fail, is not wrapped again with each enclosing group.
    try {
        // With display none the whole subtree is skipped, and mistakes inside it go unreported.
        if (!ApplyStyle(node, style)) return;
        if (auto t = node.attribute("transform")) {
            try {
                // The element's own transform acts first, then the parent's: under
                // translate(10,0), a child with scale(2) takes x 3 to 6 and then to 16.
                transform = parent * ParseTransform(t.value());
            } catch (const SvgError& e) {
                throw SvgError(std::string("transform: ") + e.what());
            }
        }
    } catch (const SvgError& e) {
        Fail(node, e.what());
    }
    if (element == "svg") {
        // A nested document: placed at x, y; its own viewBox scaling is not applied.
        float x = Length(node, "x", Axis::X).value_or(0), y = Length(node, "y", Axis::Y).value_or(0);
        transform = transform * Affine2{1, 0, 0, 1, x, y};
    }
    if (group) {
        for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling())
            Walk(child, style, transform, depth + 1);
        return;
    }
    AddShape(node, style, transform);
}

// Feeds the outline to the builder in the element's own coordinates; the builder was given the
// transform when AddShape made it. A zero-sized shape adds nothing, so it ends up without
// contours.
void Loader::Geometry(const pugi::xml_node& node, const std::string& element, PathBuilder& b)
{
    if (element == "path") {
        auto d = node.attribute("d");
        if (!d) Fail(node, "missing attribute 'd'");
        try {
            ParsePathData(d.value(), b);
        } catch (const SvgError& e) {
            Fail(node, e.what());
        }
    } else if (element == "rect") {
        float x = Length(node, "x", Axis::X).value_or(0), y = Length(node, "y", Axis::Y).value_or(0);
        float w = Required(node, "width", Axis::X), h = Required(node, "height", Axis::Y);
        auto rxa = Length(node, "rx", Axis::X), rya = Length(node, "ry", Axis::Y);
        if ((rxa && *rxa < 0) || (rya && *rya < 0)) Fail(node, "negative corner radius");
        // A missing radius takes the other's value, and each is then limited to half its side.
        // With only rx="8" on a 10 x 40 rectangle, both start at 8 and rx drops to 5 while ry
        // stays 8.
        float rx = rxa.value_or(rya.value_or(0)), ry = rya.value_or(rxa.value_or(0));
        rx = std::min(rx, w / 2);
        ry = std::min(ry, h / 2);
        if (w == 0 || h == 0) return;  // not drawn
        if (rx > 0 && ry > 0) {
            // Starts just past the top-left corner and goes round clockwise as seen in SVG's
            // y-down space, alternating sides and quarter arcs. At the largest radius a side
            // shrinks to zero length.
            b.MoveTo({x + rx, y});
            b.LineTo({x + w - rx, y});
            b.ArcTo(rx, ry, 0, false, true, {x + w, y + ry});
            b.LineTo({x + w, y + h - ry});
            b.ArcTo(rx, ry, 0, false, true, {x + w - rx, y + h});
            b.LineTo({x + rx, y + h});
            b.ArcTo(rx, ry, 0, false, true, {x, y + h - ry});
            b.LineTo({x, y + ry});
            b.ArcTo(rx, ry, 0, false, true, {x + rx, y});
        } else {
            b.MoveTo({x, y});
            b.LineTo({x + w, y});
            b.LineTo({x + w, y + h});
            b.LineTo({x, y + h});
        }
        b.Close();
    } else if (element == "circle" || element == "ellipse") {
        float cx = Length(node, "cx", Axis::X).value_or(0), cy = Length(node, "cy", Axis::Y).value_or(0);
        float rx = 0, ry = 0;
        if (element == "circle") {
            rx = ry = Required(node, "r", Axis::Diagonal);
        } else {
            bool hasX = Length(node, "rx", Axis::X).has_value(),
                 hasY = Length(node, "ry", Axis::Y).has_value();
            if (!hasX && !hasY) Fail(node, "missing attribute 'rx'");
            // A single radius serves for both axes. Reading through Required again is what rejects
            // a negative one.
            rx = hasX ? Required(node, "rx", Axis::X) : Required(node, "ry", Axis::Y);
            ry = hasY ? Required(node, "ry", Axis::Y) : rx;
        }
        if (rx == 0 || ry == 0) return;
        // Two half turns, because SVG leaves out an arc whose end points coincide, so a full turn
        // cannot be one arc.
        b.MoveTo({cx + rx, cy});
        b.ArcTo(rx, ry, 0, false, true, {cx - rx, cy});
        b.ArcTo(rx, ry, 0, false, true, {cx + rx, cy});
        b.Close();
    } else if (element == "line") {
        float x1 = Length(node, "x1", Axis::X).value_or(0), y1 = Length(node, "y1", Axis::Y).value_or(0);
        float x2 = Length(node, "x2", Axis::X).value_or(0), y2 = Length(node, "y2", Axis::Y).value_or(0);
        b.MoveTo({x1, y1});
        // Left open, so that the stroke has two ends to cap.
        b.LineTo({x2, y2});
    } else {  // polyline, polygon
        auto points = node.attribute("points");
        if (!points) Fail(node, "missing attribute 'points'");
        std::vector<float> n;
        try {
            n = ParseNumberList(points.value());
        } catch (const SvgError& e) {
            Fail(node, std::string("points: ") + e.what());
        }
        if (n.size() % 2 != 0) Fail(node, "points: odd number of coordinates");
        // The first pair starts the contour and the rest extend it. An empty list adds no points,
        // which is why the closing step below also checks for it.
        for (std::size_t i = 0; i + 1 < n.size(); i += 2) {
            if (i == 0)
                b.MoveTo({n[0], n[1]});
            else
                b.LineTo({n[i], n[i + 1]});
        }
        // A polyline stays open for its stroke, yet AddShape still gives it a fill.
        if (element == "polygon" && !n.empty()) b.Close();
    }
}

// Builds the outline first, checks its range, and only then lets the tessellators see it. The
// transform is already in the contours, so only the stroke width still has to be scaled.
void Loader::AddShape(const pugi::xml_node& node, const Style& style, const Affine2& transform)
{
    Shape shape;
    shape.element = node.name();
    shape.id = node.attribute("id").value();
    for (auto a : node.attributes()) shape.attributes[a.name()] = a.value();

    PathBuilder builder(transform, options_.tolerance);
    Geometry(node, shape.element, builder);
    builder.Finish();
    // Written as a negated "within range" test so that NaN, for which each comparison is false,
    // fails as well as huge values.
    for (const auto& contour : builder.contours())
        for (Vec2 p : contour)
            if (!(std::fabs(p.x) <= kMaxCoordinate && std::fabs(p.y) <= kMaxCoordinate))
                Fail(node, "coordinates out of range after the transforms");
    shape.contours = std::move(builder.contours());
    shape.closed = std::move(builder.closed());

    // A line encloses no area and gets no fill even when it inherits one. For other shapes the
    // alphas multiply: an opaque colour with fill-opacity 0.5 under a total opacity of 0.4 ends at
    // 0.2.
    if (style.fill && shape.element != "line")
        shape.fill = WithAlpha(*style.fill, style.fillOpacity * style.opacity);
    if (style.stroke && style.strokeWidth > 0)
        shape.stroke = WithAlpha(*style.stroke, style.strokeOpacity * style.opacity);
    // The square root of the area scale gives one width for the whole stroke: scale(2,8) has
    // determinant 16, so a width of 3 becomes 12. The absolute value is needed because the flip to
    // y up makes the determinant negative.
    shape.strokeWidth = style.strokeWidth * std::sqrt(std::fabs(transform.Determinant()));
    if (!(shape.strokeWidth <= kMaxCoordinate)) Fail(node, "stroke width out of range after the transforms");
    shape.fillRule = style.fillRule;
    shape.lineJoin = style.lineJoin;
    shape.lineCap = style.lineCap;
    shape.miterLimit = style.miterLimit;

    // A hidden shape is still recorded with its contours, colours and attributes; it just gets no
    // meshes and costs no fill work.
    if (style.visible) {
        if (shape.fill) {
            // Fills are made once the whole document is known to be within its bound.
            try {
                // CheckFillCost limits a single fill, the running sum the document: six fills of
                // 9e6 each pass alone but reach 5.4e7 together and are refused.
                fillWork_ += CheckFillCost(shape.contours);
            } catch (const SvgError& e) {
                Fail(node, e.what());
            }
            if (fillWork_ > kMaxDocumentFillWork)
                Fail(node, "the document's fills are too complex together (work over " +
                               std::to_string(static_cast<long long>(kMaxDocumentFillWork)) + ")");
            // The current count is the index this shape receives when it is appended at the end of
            // this method, so nothing may be added to doc_.shapes in between.
            pendingFills_.push_back(doc_.shapes.size());
        }
        if (shape.stroke)
            shape.strokeMesh = TessellateStroke(shape.contours, shape.closed, shape.Stroke(), *shape.stroke,
                                                options_.fringeWidth, options_.tolerance);
    }
    doc_.shapes.push_back(std::move(shape));
}

}  // namespace

// The text is needed only during the call, since the returned artwork owns its strings.
Document Parse(std::string_view text, const std::string& sourceName, const Options& options)
{
    return Loader(text, sourceName, options).Run();
}

Document LoadFile(const std::string& path, const Options& options)
{
    // Binary mode keeps the bytes as stored, without newline translation on platforms that do it.
    std::ifstream in(path, std::ios::binary);
    if (!in) throw SvgError(path + ": cannot open the file");
    std::ostringstream buffer;
    buffer << in.rdbuf();
    // Only a failed read is caught here. An empty file sets the fail state on buffer, not on in,
    // and goes on to Parse, where the XML check refuses it.
    if (in.bad()) throw SvgError(path + ": cannot read the file");
    return Parse(buffer.str(), path, options);
}

}  // namespace ink::svg
