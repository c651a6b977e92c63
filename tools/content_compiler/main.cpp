// content_compiler ASSETS REGULAR.ttf BOLD.ttf OUT.pack: the game's content pack, made by the
// build from the source content (see tools/README.md).
#include <cstdio>
#include <exception>
#include <string>

#include "tools/content_compiler/ContentCompiler.h"

// Compiles the asset folder and two fonts into a pack, writes it and prints a summary; the exit
// code is 0 on success, 2 on wrong usage, 1 on an exception.
int main(int argc, char** argv)
{
    // The program name counts too, so four arguments make 5.
    if (argc != 5) {
        std::fprintf(stderr, "usage: %s ASSET_DIR REGULAR_FONT BOLD_FONT OUT_PACK\n",
                     argc > 0 ? argv[0] : "content_compiler");
        return 2;
    }
    try {
        content::CompileReport report;
        const ink::PackWriter pack = content::CompileContent({argv[1], argv[2], argv[3]}, &report);
        // Reached only once CompileContent returns, so content that throws never gets as far as
        // the output path.
        pack.WriteFile(argv[4]);
        // Integer division rounds sizes down: 2047 bytes print as 1 KiB.
        std::printf(
            "content pack %s: %zu pictures (%zu KiB of SVG, %zu KiB compiled), %zu sounds, %zu data files, "
            "%zu fonts\n",
            argv[4], report.pictures, report.sourceBytes / 1024, report.artBytes / 1024, report.sounds,
            report.dataFiles, report.fonts);
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "content compiler: %s\n", e.what());
        return 1;
    }
}
