#pragma once
// The server's command line.
#include <optional>
#include <string>
#include <vector>

#include "server/src/Log.h"
#include "server/src/Service.h"

namespace inkserver {

struct Options
{
    std::string listen = "127.0.0.1";
    int port = 8080;  // 0: any free port (see portFile)
    std::string database = "sqlite:inkparlour-server.db";
    std::string catalogue;  // the game's catalogue folder; empty: the source tree's
    int threads = 32;
    std::string portFile;  // where the port listened on is written, once listening
    Log::Level log = Log::Level::Requests;
    ServiceSettings service;
    bool help = false;
};

// Parses argv[1..]; on a bad option, nothing, with `why` saying what is wrong.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& why);
const char* Usage();

}  // namespace inkserver
