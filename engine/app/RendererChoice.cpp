/*
 * Chooses the SDL renderer for a window and describes it for the log. CreateWindowRenderer goes
 * through the flags from RendererFlagsToTry and takes the first renderer SDL makes; if that one is
 * accelerated and IsSoftwareGl knows its GL_RENDERER name, SDL's software renderer replaces it. No
 * state is kept between calls.
 */
#include "engine/app/RendererChoice.h"

#include <SDL.h>

#include <cstring>

namespace ink {

bool SoftwareRendererAsked(bool option, const char* env)
{
    // The null and empty tests come before strcmp, which needs a real string. The match is exact,
    // so "00" or "no" still asks for the software renderer.
    return option || (env && *env && std::strcmp(env, "0") != 0);
}

std::vector<std::uint32_t> RendererFlagsToTry(bool softwareOnly)
{
    if (softwareOnly) return {SDL_RENDERER_SOFTWARE};
    return {SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC, SDL_RENDERER_ACCELERATED,
            SDL_RENDERER_SOFTWARE};
}

std::string DescribeRenderer(SDL_Renderer* renderer)
{
    SDL_RendererInfo info;
    if (!renderer || SDL_GetRendererInfo(renderer, &info) != 0) return "unknown";
    std::string text = info.name ? info.name : "unnamed";
    std::string traits;
    if (info.flags & SDL_RENDERER_ACCELERATED) traits += "accelerated";
    // SDL's software renderer lists vsync among what it can do whether asked for or not; the
    // window never asks it for vsync.
    if ((info.flags & SDL_RENDERER_PRESENTVSYNC) && !(info.flags & SDL_RENDERER_SOFTWARE))
        traits += traits.empty() ? "vsync" : ", vsync";
    if (!traits.empty()) text += " (" + traits + ")";
    return text;
}

bool IsSoftwareGl(const char* glRenderer)
{
    if (!glRenderer) return false;
    for (const char* name : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"})
        if (std::strstr(glRenderer, name)) return true;
    return false;
}

namespace {

// The GL_RENDERER string of the renderer's OpenGL context, or null when it has none.
const char* GlRendererName(SDL_Renderer* renderer)
{
    SDL_RendererInfo info;
    // Six characters cover SDL's "opengl", "opengles" and "opengles2" alike; a name such as
    // "direct3d" returns null before any GL call.
    if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name || std::strncmp(info.name, "opengl", 6) != 0)
        return nullptr;
    using GetString = const unsigned char* (*)(unsigned int);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    constexpr unsigned int kGlRenderer = 0x1F01;
    return getString ? reinterpret_cast<const char*>(getString(kGlRenderer)) : nullptr;
}

}  // namespace

SDL_Renderer* CreateWindowRenderer(SDL_Window* window, bool softwareOnly, std::string* why)
{
    for (std::uint32_t flags : RendererFlagsToTry(softwareOnly)) {
        SDL_Renderer* r = SDL_CreateRenderer(window, -1, flags);
        if (!r) continue;
        if (const char* gl = (flags & SDL_RENDERER_ACCELERATED) ? GlRendererName(r) : nullptr;
            IsSoftwareGl(gl)) {
            // The text is copied before the renderer goes, because `gl` points at a string owned
            // by the driver's context.
            if (why) *why = std::string("its OpenGL is ") + gl + ", a software rasteriser";
            // SDL allows a window one renderer at a time, so this one must go before the software
            // one is made.
            SDL_DestroyRenderer(r);
            return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
        }
        return r;
    }
    return nullptr;
}

}  // namespace ink
