#pragma once
// A game's entry point is SDL_main: SDL's Android activity loads the game's shared library
// (libmain.so) and calls it there. The desktop's main() (engine/app/DesktopMain.cpp, in the
// inkengine_main library) calls it too, so every platform starts the game through one function.
// A game defines it once, after including this header:
//
//   int SDL_main(int argc, char* argv[]) { return ink::RunDesktop(argc, argv, setup); }
//
// C linkage and default visibility, so that the activity finds it by name in the library.
extern "C" __attribute__((visibility("default"))) int SDL_main(int argc, char* argv[]);
