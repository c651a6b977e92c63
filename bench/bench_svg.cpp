// Loading and tessellating a design-sized SVG: 200 closed curved parts, each filled and stroked.
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <sstream>

#include "engine/svg/Svg.h"

namespace {

// Blobs of eight smooth cubic pieces on a 20 x 10 grid, outlined like design parts.
std::string MakeDesign(int parts)
{
    // The fixed seed repeats the same wobble on every run, so timings compare like with like.
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> wobble(0.75f, 1.25f);
    std::ostringstream svg;
    svg << "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 1000 500'>\n"
        << "<g stroke='#111' stroke-width='2.5' stroke-linejoin='round'>\n";
    for (int i = 0; i < parts; ++i) {
        // Centres are 50 apart and radii reach at most 20 * 1.25 = 25, so each outline point stays
        // in its own cell. Rows wrap after 200 parts.
        float cx = 25 + 50 * (i % 20), cy = 25 + 50 * (i / 20 % 10), r = 20;
        // The remainder is taken before the addition, so colours stay within 404040 and fffffe,
        // always six digits. Without std::dec the next part's id would print in hex.
        svg << "<path id='part" << i << "' data-part='" << i << "' fill='#" << std::hex
            << (0x404040 + i * 0x0a0b0c % 0xbfbfbf) << std::dec << "' d='";
        const int n = 8;
        for (int k = 0; k <= n; ++k) {
            float a = 2 * 3.14159265f * k / n, rr = r * (k == n ? 1 : wobble(rng));
            if (k == n) rr = r;
            float x = cx + rr * std::cos(a), y = cy + rr * std::sin(a);
            float t = 2 * 3.14159265f / n / 3 * rr;  // tangent length for a round-ish piece
            // The tangent is perpendicular to the radius. S names only the second control point
            // and mirrors the previous piece's for the first, which keeps the joints smooth.
            float tx = -std::sin(a) * t, ty = std::cos(a) * t;
            if (k == 0)
                svg << "M" << x << " " << y;
            else
                svg << " S" << x - tx << " " << y - ty << " " << x << " " << y;
        }
        svg << "Z'/>\n";
    }
    svg << "</g></svg>\n";
    return svg.str();
}

void BM_SvgLoad200Parts(benchmark::State& state)
{
    // Built outside the loop so that generating the text is not timed.
    const std::string text = MakeDesign(200);
    std::size_t triangles = 0;
    for (auto _ : state) {
        ink::svg::Document doc = ink::svg::Parse(text, "bench.svg");
        // Reset each time so the counter reports one document's triangles.
        triangles = 0;
        for (const auto& s : doc.shapes)
            triangles += (s.fillMesh.indices.size() + s.strokeMesh.indices.size()) / 3;
        benchmark::DoNotOptimize(doc);
    }
    state.counters["triangles"] = static_cast<double>(triangles);
}
BENCHMARK(BM_SvgLoad200Parts)->Unit(benchmark::kMillisecond);

}  // namespace
