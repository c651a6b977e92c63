// main_loader LIBRARY [ARG...]: starts a game the way SDL's Android activity does. The activity
// loads the game's shared library (libmain.so), looks SDL_main up by name and calls it with
// "app_process" and the activity's arguments; here the arguments are this program's. Its exit
// status is the game's; 125 when the library or its entry point cannot be had.
#include <dlfcn.h>

#include <cstdio>
#include <vector>

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s LIBRARY [ARG...]\n", argc > 0 ? argv[0] : "main_loader");
        return 2;
    }
    void* library = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        std::fprintf(stderr, "main_loader: cannot load %s: %s\n", argv[1], dlerror());
        return 125;
    }
    using Entry = int (*)(int, char**);
    auto entry = reinterpret_cast<Entry>(dlsym(library, "SDL_main"));
    if (!entry) {
        std::fprintf(stderr, "main_loader: %s has no SDL_main: %s\n", argv[1], dlerror());
        return 125;
    }
    static char program[] = "app_process";
    std::vector<char*> args = {program};
    for (int i = 2; i < argc; ++i) args.push_back(argv[i]);
    args.push_back(nullptr);
    // The library stays loaded to the end, as in the activity: its threads and statics end with
    // the process.
    return entry(static_cast<int>(args.size()) - 1, args.data());
}
