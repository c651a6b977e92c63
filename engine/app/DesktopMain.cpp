// The desktop's main(). On Android SDL's activity calls the game's SDL_main itself; here main()
// stands in for it, so the desktop program starts the game the same way.
#include <SDL_main.h>

#include "engine/app/EntryPoint.h"

int main(int argc, char* argv[])
{
    SDL_SetMainReady();  // SDL's own main library, which would say so, is not linked
    return SDL_main(argc, argv);
}
