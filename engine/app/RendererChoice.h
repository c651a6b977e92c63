#pragma once
// Which SDL renderer a window draws with: the accelerated one where the machine has it (in step
// with the display), SDL's software renderer where it has not or when asked for. Headless runs
// always draw with the software renderer (engine/render/Offscreen.h).
#include <cstdint>
#include <string>
#include <vector>

struct SDL_Renderer;
struct SDL_Window;

namespace ink {

// The software renderer is asked for by the option or by INK_SOFTWARE_RENDERER set to anything
// but empty or "0" (`env` is its value, null when unset).
bool SoftwareRendererAsked(bool option, const char* env);

// The SDL_RendererFlags to try, in order, until SDL gives one.
std::vector<std::uint32_t> RendererFlagsToTry(bool softwareOnly);

// "opengl (accelerated, vsync)", "software": for the one line the runner logs.
std::string DescribeRenderer(SDL_Renderer* renderer);

// Whether an OpenGL driver's GL_RENDERER string names a rasteriser that runs on the processor
// (Mesa's llvmpipe, softpipe, swrast): the engine draws into a window's surface faster itself.
bool IsSoftwareGl(const char* glRenderer);

// Creates the first renderer of RendererFlagsToTry for the window; null (SDL_GetError says why)
// when none can be made. An accelerated renderer whose OpenGL is a software rasteriser gives way
// to SDL's software renderer; `why`, when given, then says so.
SDL_Renderer* CreateWindowRenderer(SDL_Window* window, bool softwareOnly, std::string* why = nullptr);

}  // namespace ink
