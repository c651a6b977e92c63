#include "server/src/Options.h"

#include <cmath>
#include <cstdlib>

namespace inkserver {
namespace {

bool Number(const std::string& text, double min, double max, double& out)
{
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    if (text.empty() || *end != '\0' || !std::isfinite(v) || v < min || v > max) return false;
    out = v;
    return true;
}

}  // namespace

const char* Usage()
{
    return "usage: inkparlour-server [options]\n"
           "  --listen ADDR          address to listen on (default 127.0.0.1)\n"
           "  --port N               port (default 8080; 0 picks a free one)\n"
           "  --port-file FILE       write the port listened on to FILE\n"
           "  --db DATABASE          sqlite:PATH (default sqlite:inkparlour-server.db) or\n"
           "                         postgres:CONNINFO (a libpq connection string or URI)\n"
           "  --catalogue DIR        the game's catalogue (clients.json, categories.json)\n"
           "  --threads N            request threads, and database connections (default 32)\n"
           "  --max-rise N           most a total of stars may rise in one update (default 3)\n"
           "  --address-rate R       requests a second one address may make (default 50)\n"
           "  --address-burst N      ... and at once (default 100)\n"
           "  --player-rate R        requests a second for one player id (default 5)\n"
           "  --player-burst N       ... and at once (default 30)\n"
           "  --register-rate R      new players a second from one address (default 0.5)\n"
           "  --register-burst N     ... and at once (default 10)\n"
           "                         (a rate of 0 turns that limit off)\n"
           "  --log none|errors|requests   what goes to the standard error (default requests)\n"
           "  --help\n";
}

std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& why)
{
    Options o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--help") {
            o.help = true;
            continue;
        }
        if (i + 1 >= args.size()) {
            why = a.rfind("--", 0) == 0 ? "no value after " + a : "unknown argument " + a;
            return std::nullopt;
        }
        const std::string& v = args[++i];
        double n = 0;
        auto number = [&](double min, double max) {
            if (Number(v, min, max, n)) return true;
            why = a + " wants a number from " + std::to_string(static_cast<long long>(min)) + " to " +
                  std::to_string(static_cast<long long>(max)) + ", got \"" + v + "\"";
            return false;
        };
        if (a == "--listen") {
            o.listen = v;
        } else if (a == "--port") {
            if (!number(0, 65535)) return std::nullopt;
            o.port = static_cast<int>(n);
        } else if (a == "--port-file") {
            o.portFile = v;
        } else if (a == "--db") {
            if (v.rfind("sqlite:", 0) != 0 && v.rfind("postgres:", 0) != 0) {
                why = "--db is sqlite:PATH or postgres:CONNINFO";
                return std::nullopt;
            }
            o.database = v;
        } else if (a == "--catalogue") {
            o.catalogue = v;
        } else if (a == "--threads") {
            if (!number(1, 1024)) return std::nullopt;
            o.threads = static_cast<int>(n);
        } else if (a == "--max-rise") {
            if (!number(1, 60)) return std::nullopt;
            o.service.maxRise = static_cast<int>(n);
        } else if (a == "--address-rate" || a == "--player-rate" || a == "--register-rate") {
            if (!number(0, 1e9)) return std::nullopt;
            (a == "--address-rate"  ? o.service.addressRate
             : a == "--player-rate" ? o.service.playerRate
                                    : o.service.registerRate) = n;
        } else if (a == "--address-burst" || a == "--player-burst" || a == "--register-burst") {
            if (!number(1, 1e9)) return std::nullopt;
            (a == "--address-burst"  ? o.service.addressBurst
             : a == "--player-burst" ? o.service.playerBurst
                                     : o.service.registerBurst) = n;
        } else if (a == "--log") {
            if (v == "none")
                o.log = Log::Level::None;
            else if (v == "errors")
                o.log = Log::Level::Errors;
            else if (v == "requests")
                o.log = Log::Level::Requests;
            else {
                why = "--log is none, errors or requests";
                return std::nullopt;
            }
        } else {
            why = "unknown option " + a;
            return std::nullopt;
        }
    }
    return o;
}

}  // namespace inkserver
