/*
 * Times software drawing of one 940 x 420 blended texture, plain and with alpha or colour
 * modulation, and separately the upload of its pixels. Every benchmark builds its own Fix, so
 * modulation set by one does not reach the next. Copy sets the texture state once from its mode,
 * then times only the copies.
 */
#include <benchmark/benchmark.h>
#include <SDL.h>
#include <vector>
#include "engine/render/Offscreen.h"
struct Fix {
    ink::OffscreenTarget t{1080, 1920};
    SDL_Texture* tex;
    Fix() {
        tex = SDL_CreateTexture(t.renderer(), SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, 940, 420);
        std::vector<uint32_t> px(940 * 420);
        // White with alpha rising from left to right: column 0 gives 0, column 470 gives 127 and
        // column 939 gives 254.
        for (int i = 0; i < 940 * 420; ++i) px[i] = ((i % 940) * 255 / 940) << 24 | 0x00ffffff;
        SDL_UpdateTexture(tex, nullptr, px.data(), 940 * 4);
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    }
};
static void Copy(benchmark::State& s, int mode) {
    Fix f; SDL_Rect d{70, 700, 940, 420};
    if (mode == 1) SDL_SetTextureAlphaMod(f.tex, 128);
    if (mode == 2) SDL_SetTextureColorMod(f.tex, 250, 200, 50);
    if (mode == 3) { SDL_SetTextureColorMod(f.tex, 250, 200, 50); SDL_SetTextureAlphaMod(f.tex, 128); }
    // SDL may queue a copy, so the flush makes each iteration pay for its own drawing.
    for (auto _ : s) { SDL_RenderCopy(f.t.renderer(), f.tex, nullptr, &d); SDL_RenderFlush(f.t.renderer()); }
}
static void BM_Plain(benchmark::State& s) { Copy(s, 0); }
static void BM_AlphaMod(benchmark::State& s) { Copy(s, 1); }
static void BM_ColourMod(benchmark::State& s) { Copy(s, 2); }
static void BM_BothMod(benchmark::State& s) { Copy(s, 3); }
static void BM_Upload(benchmark::State& s) { Fix f; std::vector<uint32_t> px(940*420, 0x80ffffff); for (auto _ : s) SDL_UpdateTexture(f.tex, nullptr, px.data(), 940*4); }
BENCHMARK(BM_Plain)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AlphaMod)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ColourMod)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BothMod)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Upload)->Unit(benchmark::kMicrosecond);
