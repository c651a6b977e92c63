// Runs the game for one scenario script against a game server on the loopback address.
//
//   scenario_server [--replies FILE] [--expect COMMAND]... [--fresh DIR] -- GAME ARG...
//   scenario_server --server BINARY [--seed FILE] [--expect COMMAND]... [--fresh DIR] -- GAME ARG...
//
// With --replies, a server on 127.0.0.1 answers the game's endpoint with the reply FILE gives for
// each command (a JSON object: command -> reply; an object or array is sent as JSON, a string as
// it stands), the connectivity probe with 204 and every player's picture with a small PNG.
// Without it, the address is a loopback port that nobody listens on: the network is unreachable.
// "@WEB@" in an argument becomes the server's address. --fresh empties DIR (the game's data
// folder) first.
//
// With --server, the game plays against the real game server instead: BINARY is started on a free
// loopback port with a fresh SQLite database beside DIR, with its default limits. --seed FILE
// ({"players": [{"id", "name", "stars"}], "colourings": [{"id", "tattoo", "colours"}]}) is put in
// first through the server's own commands, as players would (by a server started for that alone,
// without its rate limits). The commands named by --expect must appear, answered, in its log.
//
// Every POST to the endpoint is checked against what the game must send: the form encoding, the
// four headers, a known command with its fields in order, identifiers of the expected form. The
// exit status is the game's, unless a POST was wrong (4) or a command named by --expect never
// arrived (5); what the server received is printed either way.
#include <fcntl.h>
#include <httplib.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/FormFields.h"

extern char** environ;

namespace {

using testsupport::FormFields;

constexpr const char* kEndpoint = "/_Tattoo/DatabaseManager.php";

const std::vector<std::pair<std::string, std::string>> kHeaders = {
    {"Access-Control-Allow-Credentials", "true"},
    {"Access-Control-Allow-Headers", "Accept, X-Access-Token,X-Application-Name, X-Request-Sent-Time"},
    {"Access-Control-Allow-Methods", "GET, POST, OPTIONS"},
    {"Access-Control-Allow-Origin", "*"},
};

const std::regex kUuid("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");
const std::regex kDigits("[0-9]{1,32}");
const std::regex kClientCode("CID[0-9]{1,2}");
const std::regex kSecret("[0-9a-f]{64}");

// What is wrong with a POST to the endpoint; empty when it is what the game must send.
std::string CheckPost(const httplib::Request& req, std::string& command)
{
    if (req.get_header_value("Content-Type").rfind("application/x-www-form-urlencoded", 0) != 0)
        return "not form encoded: " + req.get_header_value("Content-Type");
    for (const auto& [name, value] : kHeaders)
        if (req.get_header_value(name) != value)
            return "header " + name + " is \"" + req.get_header_value(name) + "\"";
    const auto fields = FormFields(req.body);
    if (fields.empty() || fields[0].first != "command") return "no command first";
    command = fields[0].second;
    std::vector<std::string> names;
    for (const auto& f : fields) names.push_back(f.first);
    auto value = [&](std::size_t i) { return i < fields.size() ? fields[i].second : std::string(); };
    if (command == "LeaderboardHandler") {
        if (names != std::vector<std::string>{"command", "id"}) return "leaderboard fields";
        if (!std::regex_match(value(1), kUuid) && !std::regex_match(value(1), kDigits))
            return "leaderboard id \"" + value(1) + "\" is no player id";
    } else if (command == "TattooHandler") {
        if (names != std::vector<std::string>{"command", "level"}) return "colourings fields";
        if (!std::regex_match(value(1), kClientCode)) return "level \"" + value(1) + "\" is no client code";
    } else if (command == "ReferenceHandler") {
        if (names != std::vector<std::string>{"command", "id", "color", "ref", "secret"})
            return "upload fields";
    } else if (command == "PlayerHandler") {
        if (names != std::vector<std::string>{"command", "id", "name"}) return "first contact fields";
        if (value(2).empty()) return "first contact without a name";
    } else if (command == "ScoreHandler") {
        if (names != std::vector<std::string>{"command", "id", "name", "stars", "secret"})
            return "score fields";
        if (!std::regex_match(value(3), kDigits)) return "stars \"" + value(3) + "\" are no count";
        if (!std::regex_match(value(4), kSecret)) return "a score without the issued secret";
    } else {
        return "unknown command \"" + command + "\"";
    }
    return {};
}

std::string SmallPng()
{
    const int w = 32, h = 32;
    std::vector<unsigned char> rgba(w * h * 4);
    for (int i = 0; i < w * h; ++i) {
        const bool ring = (i % w - 16) * (i % w - 16) + (i / w - 16) * (i / w - 16) < 200;
        rgba[i * 4 + 0] = ring ? 228 : 46;
        rgba[i * 4 + 1] = ring ? 87 : 134;
        rgba[i * 4 + 2] = ring ? 46 : 171;
        rgba[i * 4 + 3] = 255;
    }
    std::string png;
    stbi_write_png_to_func(
        [](void* out, void* data, int size) {
            static_cast<std::string*>(out)->append(static_cast<char*>(data), size);
        },
        &png, w, h, 4, rgba.data(), w * 4);
    return png;
}

// A loopback port that nobody listens on.
int ClosedPort()
{
    const int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    getsockname(s, reinterpret_cast<sockaddr*>(&addr), &len);
    close(s);
    return ntohs(addr.sin_port);
}

int Spawn(const std::vector<std::string>& args, const std::string& errFile = "")
{
    std::vector<std::string> copy = args;
    std::vector<char*> cargs;
    for (auto& a : copy) cargs.push_back(a.data());
    cargs.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (!errFile.empty())
        posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, cargs[0], &actions, nullptr, cargs.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return rc == 0 ? pid : -1;
}

int WaitFor(int pid)
{
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}

std::string ReadFile(const std::filesystem::path& p)
{
    std::ifstream in(p);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The real server on a free loopback port; its port once it answers the probe, or 0.
struct RealServer
{
    int pid = -1;
    int port = 0;

    bool Start(const std::string& binary, const std::filesystem::path& dir, std::vector<std::string> extra)
    {
        const auto portFile = dir / "port";
        std::filesystem::remove(portFile);
        std::vector<std::string> args = {binary,
                                         "--port",
                                         "0",
                                         "--port-file",
                                         portFile.string(),
                                         "--db",
                                         "sqlite:" + (dir / "server.db").string()};
        args.insert(args.end(), extra.begin(), extra.end());
        pid = Spawn(args, (dir / "server.log").string());
        for (int i = 0; i < 400 && pid > 0; ++i) {
            if (std::filesystem::exists(portFile)) {
                port = std::stoi(ReadFile(portFile));
                httplib::Client probe("127.0.0.1", port);
                if (auto r = probe.Get("/generate_204"); r && r->status == 204) return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(25));
        }
        return false;
    }
    int Stop()
    {
        if (pid <= 0) return 1;
        kill(pid, SIGTERM);
        return WaitFor(pid);
    }
};

// Puts the seed's players and colourings in through the server's commands; empty, or what failed.
std::string Seed(int port, const std::string& file)
{
    nlohmann::json seed;
    try {
        std::ifstream in(file);
        seed = nlohmann::json::parse(in);
    } catch (const std::exception& e) {
        return file + ": " + e.what();
    }
    httplib::Client c("127.0.0.1", port);
    auto form = [](std::vector<std::pair<std::string, std::string>> fields) {
        std::string body;
        for (auto& [k, v] : fields)
            body += (body.empty() ? "" : "&") + httplib::detail::encode_query_param(k) + "=" +
                    httplib::detail::encode_query_param(v);
        return body;
    };
    const char* endpoint = kEndpoint;
    const char* type = "application/x-www-form-urlencoded";
    std::map<std::string, std::string> secrets;
    try {
        for (const auto& p : seed.value("players", nlohmann::json::array())) {
            const std::string id = p.at("id"), name = p.at("name");
            const int stars = p.at("stars");
            auto r = c.Post(endpoint, form({{"command", "PlayerHandler"}, {"id", id}, {"name", name}}), type);
            if (!r || r->status != 200) return "cannot register " + id;
            secrets[id] = nlohmann::json::parse(r->body)["Player"]["secret"];
            for (int s = 0; s < stars;) {
                s = std::min(stars, s + 3);
                r = c.Post(endpoint,
                           form({{"command", "ScoreHandler"},
                                 {"id", id},
                                 {"name", name},
                                 {"stars", std::to_string(s)},
                                 {"secret", secrets[id]}}),
                           type);
                if (!r || r->status != 200) return "cannot give " + id + " its stars";
            }
        }
        for (const auto& t : seed.value("colourings", nlohmann::json::array())) {
            const std::string id = t.at("id");
            auto r = c.Post(endpoint,
                            form({{"command", "ReferenceHandler"},
                                  {"id", id},
                                  {"color", t.at("colours").get<std::string>()},
                                  {"ref", t.at("tattoo").get<std::string>()},
                                  {"secret", secrets[id]}}),
                            type);
            if (!r || r->status != 200) return "cannot upload " + id + "'s colouring";
        }
    } catch (const std::exception& e) {
        return file + ": " + e.what();
    }
    return {};
}

int Usage(const char* why)
{
    std::fprintf(
        stderr,
        "scenario_server: %s\nusage: scenario_server [--replies FILE | --server BINARY [--seed FILE]] "
        "[--expect COMMAND]... [--fresh DIR] -- GAME ARG...\n",
        why);
    return 2;
}

// The game against the real server: seeded by a server of its own, then played against one
// started as an operator would, on the same database.
int PlayAgainstRealServer(const std::string& binary, const std::string& seedFile, const std::string& fresh,
                          const std::set<std::string>& expected, int argc, char** argv, int dashes)
{
    const std::filesystem::path dir = fresh.empty() ? std::filesystem::temp_directory_path() /
                                                          ("scenario-server-" + std::to_string(getpid()))
                                                    : std::filesystem::path(fresh + "-server");
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    if (!seedFile.empty()) {
        RealServer seeding;
        if (!seeding.Start(
                binary, dir,
                {"--log", "errors", "--address-rate", "0", "--player-rate", "0", "--register-rate", "0"})) {
            std::fprintf(stderr, "%s", ReadFile(dir / "server.log").c_str());
            return Usage("the game server did not start");
        }
        const std::string failed = Seed(seeding.port, seedFile);
        seeding.Stop();
        if (!failed.empty()) return Usage(("seeding: " + failed).c_str());
    }
    std::filesystem::remove(dir / "server.log");
    RealServer server;
    if (!server.Start(binary, dir, {})) {
        std::fprintf(stderr, "%s", ReadFile(dir / "server.log").c_str());
        return Usage("the game server did not start");
    }
    const std::string base = "http://127.0.0.1:" + std::to_string(server.port);
    std::vector<std::string> args;
    for (int k = dashes + 1; k < argc; ++k) {
        std::string a = argv[k];
        for (std::size_t at; (at = a.find("@WEB@")) != std::string::npos;) a.replace(at, 5, base);
        args.push_back(a);
    }
    const int game = Spawn(args);
    if (game <= 0) return Usage(("cannot start " + args[0]).c_str());
    int result = WaitFor(game);
    if (server.Stop() != 0 && result == 0) result = 4;
    const std::string log = ReadFile(dir / "server.log");
    std::printf("game server log:\n%s", log.c_str());
    for (const auto& c : expected) {
        if (log.find("POST " + c + " id=") != std::string::npos &&
            std::regex_search(log, std::regex("POST " + c + " id=[^ ]+ 200 ")))
            continue;
        std::fprintf(stderr, "server: the game never had %s answered\n", c.c_str());
        if (result == 0) result = 5;
    }
    return result;
}

}  // namespace

int main(int argc, char** argv)
{
    std::string repliesFile, fresh, serverBinary, seedFile;
    std::set<std::string> expected;
    int i = 1;
    for (; i < argc && std::string(argv[i]) != "--"; ++i) {
        const std::string a = argv[i];
        if (i + 1 >= argc) return Usage(("no value after " + a).c_str());
        if (a == "--replies")
            repliesFile = argv[++i];
        else if (a == "--expect")
            expected.insert(argv[++i]);
        else if (a == "--fresh")
            fresh = argv[++i];
        else if (a == "--server")
            serverBinary = argv[++i];
        else if (a == "--seed")
            seedFile = argv[++i];
        else
            return Usage(("unknown option " + a).c_str());
    }
    if (i + 1 >= argc) return Usage("no game to run");

    std::map<std::string, std::string> replies;
    if (!repliesFile.empty()) {
        std::ifstream in(repliesFile);
        if (!in) return Usage(("cannot read " + repliesFile).c_str());
        try {
            const nlohmann::json all = nlohmann::json::parse(in);
            for (const auto& [command, reply] : all.items())
                replies[command] = reply.is_string() ? reply.get<std::string>() : reply.dump();
        } catch (const std::exception& e) {
            return Usage((repliesFile + ": " + e.what()).c_str());
        }
    }
    if (!fresh.empty()) {
        std::filesystem::remove_all(fresh);
        std::filesystem::create_directories(fresh);
    }
    if (!serverBinary.empty())
        return PlayAgainstRealServer(serverBinary, seedFile, fresh, expected, argc, argv, i);

    httplib::Server server;
    std::mutex mutex;
    std::vector<std::string> received, wrong;
    std::thread serving;
    int port = 0;
    if (!repliesFile.empty()) {
        const std::string png = SmallPng();
        server.Post(kEndpoint, [&](const httplib::Request& req, httplib::Response& res) {
            std::string command;
            const std::string problem = CheckPost(req, command);
            std::lock_guard<std::mutex> lock(mutex);
            received.push_back(req.body);
            if (!problem.empty()) {
                wrong.push_back(problem + " (" + req.body + ")");
                res.status = 400;
                return;
            }
            auto it = replies.find(command);
            res.set_content(it == replies.end() ? std::string() : it->second, "application/json");
        });
        server.Get("/generate_204",
                   [](const httplib::Request&, httplib::Response& res) { res.status = 204; });
        server.Get(R"(/([^/]+)/picture)", [png](const httplib::Request&, httplib::Response& res) {
            res.set_content(png, "image/png");
        });
        port = server.bind_to_any_port("127.0.0.1");
        if (port <= 0) return Usage("cannot listen on the loopback address");
        serving = std::thread([&] { server.listen_after_bind(); });
    } else {
        port = ClosedPort();
    }
    const std::string base = "http://127.0.0.1:" + std::to_string(port);

    std::vector<std::string> args;
    for (int k = i + 1; k < argc; ++k) {
        std::string a = argv[k];
        for (std::size_t at; (at = a.find("@WEB@")) != std::string::npos;) a.replace(at, 5, base);
        args.push_back(a);
    }
    std::vector<char*> cargs;
    for (auto& a : args) cargs.push_back(a.data());
    cargs.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, cargs[0], nullptr, nullptr, cargs.data(), environ) != 0) {
        std::fprintf(stderr, "scenario_server: cannot start %s\n", cargs[0]);
        return 2;
    }
    int status = 0;
    waitpid(pid, &status, 0);
    if (serving.joinable()) {
        server.stop();
        serving.join();
    }

    int result = WIFEXITED(status) ? WEXITSTATUS(status) : 1;
    std::set<std::string> commands;
    for (const auto& body : received) {
        std::printf("server received: %s\n", body.c_str());
        const auto fields = FormFields(body);
        if (!fields.empty()) commands.insert(fields[0].second);
    }
    for (const auto& w : wrong) std::fprintf(stderr, "server: a wrong POST: %s\n", w.c_str());
    if (!wrong.empty() && result == 0) result = 4;
    for (const auto& c : expected) {
        if (commands.count(c)) continue;
        std::fprintf(stderr, "server: the game never sent %s\n", c.c_str());
        if (result == 0) result = 5;
    }
    return result;
}
