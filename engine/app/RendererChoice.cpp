/*
 * Decides which SDL renderer flags to try, creates a window's renderer by walking that list until
 * one succeeds, and describes the result as text for the log.
 */
#include "engine/app/RendererChoice.h"

#include <SDL.h>

#include <cstring>

namespace ink {

bool SoftwareRendererAsked(bool option, const char* env)
{
    // Null, empty and "0" mean no; other text, even "false", means yes.
    return option || (env && *env && std::strcmp(env, "0") != 0);
}

std::vector<std::uint32_t> RendererFlagsToTry(bool softwareOnly)
{
    if (softwareOnly) return {SDL_RENDERER_SOFTWARE};
    // From most to least wanted: giving up vsync comes before giving up acceleration.
    return {SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC, SDL_RENDERER_ACCELERATED,
            SDL_RENDERER_SOFTWARE};
}

std::string DescribeRenderer(SDL_Renderer* renderer)
{
    SDL_RendererInfo info;
    // A null renderer is caught before SDL is asked, and info is read only after SDL has filled
    // it.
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

SDL_Renderer* CreateWindowRenderer(SDL_Window* window, bool softwareOnly)
{
    // Index -1 lets SDL pick the first driver that supports the flags.
    for (std::uint32_t flags : RendererFlagsToTry(softwareOnly))
        if (SDL_Renderer* r = SDL_CreateRenderer(window, -1, flags)) return r;
    return nullptr;
}

}  // namespace ink
