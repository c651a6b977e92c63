// The benchmark programs' main: text is drawn with the fonts the game ships, from the build's
// content pack, as the game draws it.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <exception>

#include "engine/content/PackFonts.h"
#include "tests/support/ShippedContent.h"

int main(int argc, char** argv)
{
    try {
        ink::SetDefaultFonts(ink::ReadPackFonts(inktest::ShippedPack()));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "the benchmarks' content: %s\n", e.what());
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
