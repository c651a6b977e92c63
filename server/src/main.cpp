// inkparlour-server: the game's server for the leaderboard, shared colourings and profile
// pictures. Usage: inkparlour-server --help.
#include <httplib.h>
#include <signal.h>

#include <atomic>
#include <cstdio>
#include <fstream>
#include <thread>

#include "server/src/LevelDesigns.h"
#include "server/src/Options.h"
#include "server/src/Service.h"
#include "server/src/Storage.h"

#ifndef INK_CATALOGUE_DIR
// Used when the build does not define the directory. The path is relative, so it is looked up from
// the directory the server is started in; --catalogue overrides it.
#define INK_CATALOGUE_DIR "assets/catalogue"
#endif

namespace {
// A signal handler receives only the signal number, so it reaches the server through this pointer.
// main sets it once the port is bound and clears it when listening ends, before the server object
// is destroyed; a null value makes Stop do nothing.
httplib::Server* running = nullptr;
void Stop(int)
{
    if (running) running->stop();
}
}  // namespace

int main(int argc, char** argv)
{
    using namespace inkserver;
    std::string why;
    // argv + 1 drops the program's name, so the parser sees only the options.
    const std::optional<Options> parsed = ParseOptions(std::vector<std::string>(argv + 1, argv + argc), why);
    if (!parsed) {
        std::fprintf(stderr, "inkparlour-server: %s\n%s", why.c_str(), Usage());
        // Exit code 2 means a bad command line; failures after parsing give 1. The program tests
        // check both.
        return 2;
    }
    const Options& o = *parsed;
    if (o.help) {
        std::fputs(Usage(), stdout);
        return 0;
    }
    Log log(o.log);
    try {
        const std::string catalogue = o.catalogue.empty() ? INK_CATALOGUE_DIR : o.catalogue;
        LevelDesigns levels = LevelDesigns::Load(catalogue);
        // Read now because the levels are moved into the service below, while the start line still
        // prints their count.
        const std::size_t levelCount = levels.size();
        // The storage is asked for as many connections as there are request threads.
        std::unique_ptr<Storage> storage = OpenStorage(o.database, o.threads);
        storage->Migrate();
        // The connection string may carry a password: only the engine is named.
        const std::string engine = o.database.substr(0, o.database.find(':'));
        const std::string where = engine == "sqlite" ? o.database : std::string("postgres");

        Service service(*storage, std::move(levels), o.service, log);
        httplib::Server server;
        const int threads = o.threads;
        // httplib calls this when it starts listening and takes ownership of the pool it returns.
        // The count is captured by value.
        server.new_task_queue = [threads] {
            return new httplib::ThreadPool(static_cast<std::size_t>(threads));
        };
        service.Install(server);
        int port = o.port;
        if (port == 0) {
            port = server.bind_to_any_port(o.listen);
        } else if (!server.bind_to_port(o.listen, port)) {
            // bind_to_any_port returns a negative number on failure, so setting -1 here lets one
            // check cover both ways of binding.
            port = -1;
        }
        if (port <= 0) {
            std::fprintf(stderr, "inkparlour-server: cannot listen on %s:%d\n", o.listen.c_str(), o.port);
            return 1;
        }
        // The file appears only after the port is bound, so whoever waits for it can read the real
        // number even when --port was 0.
        if (!o.portFile.empty()) {
            // Written whole under another name first, so a reader never sees half a number.
            const std::string temp = o.portFile + ".part";
            // The unnamed stream is closed at the end of this statement, so the number is on its
            // way to the file before the rename.
            std::ofstream(temp) << port << "\n";
            std::rename(temp.c_str(), o.portFile.c_str());
        }
        std::fprintf(stderr, "inkparlour-server: listening on http://%s:%d (%s, schema %d, %zu levels)\n",
                     o.listen.c_str(), port, where.c_str(), storage->SchemaVersion(), levelCount);
        running = &server;
        signal(SIGINT, Stop);
        signal(SIGTERM, Stop);
        // Blocks until Stop ends the loop; main then returns 0 instead of dying from the signal.
        server.listen_after_bind();
        running = nullptr;
        std::fprintf(stderr, "inkparlour-server: stopped\n");
    } catch (const std::exception& e) {
        std::fprintf(stderr, "inkparlour-server: %s\n", e.what());
        return 1;
    }
    return 0;
}
