// A load test of the game's server: N simulated players, each on its own connection, fetch the
// leaderboard and post their scores at once for T seconds, on the loopback only. It stops by
// itself at the time or the request count, whichever comes first, and prints requests a second
// and the 50th and 99th percentile latencies of each kind of request.
//
//   inkparlour-server-load --url http://127.0.0.1:PORT [--players 32] [--seconds 10]
//                          [--max-requests 2000000] [--reads-per-write 4]
#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <random>
#include <regex>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// One player's results for one kind of request. Each thread writes only to its own elements, so no
// lock is needed; ms holds successful requests alone, and failures are just counted.
struct Samples
{
    std::vector<double> ms;
    long errors = 0;
};

// Percent-encodes every byte but letters, digits and - _ . ~, so "Load 3" becomes "Load%203". The
// loop variable is unsigned because a negative char would be invalid for isalnum and as an index
// into kHex.
std::string Encode(const std::string& s)
{
    static const char* kHex = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : s) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~')
            out += static_cast<char>(c);
        else
            out += '%', out += kHex[c >> 4], out += kHex[c & 15];
    }
    return out;
}

std::string Form(const std::vector<std::pair<std::string, std::string>>& fields)
{
    std::string body;
    for (const auto& [k, v] : fields) body += (body.empty() ? "" : "&") + Encode(k) + "=" + Encode(v);
    return body;
}

// Fills all 36 places with random hex digits first, then overwrites the fixed ones: the hyphens,
// the version digit 4 and the variant digit. The order matters, as the fill would wipe them out.
std::string GuestId(std::mt19937_64& rng)
{
    const char* hex = "0123456789abcdef";
    std::string id(36, '0');
    for (int i = 0; i < 36; ++i) id[i] = hex[rng() % 16];
    id[8] = id[13] = id[18] = id[23] = '-';
    id[14] = '4';
    id[19] = "89ab"[rng() % 4];
    return id;
}

// Nearest-rank percentile, with p from 0 to 1; it sorts the caller's vector in place. For ten
// samples, p = 0.50 gives 0.5 * 9 + 0.5 = 5, the sixth smallest, and p = 0.99 gives index 9, the
// largest. No samples give 0.
double Percentile(std::vector<double>& v, double p)
{
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<std::size_t>(p * (v.size() - 1) + 0.5))];
}

int Usage(const char* why)
{
    std::fprintf(stderr,
                 "inkparlour-server-load: %s\nusage: inkparlour-server-load --url http://127.0.0.1:PORT "
                 "[--players N] [--seconds T] [--max-requests M] [--reads-per-write K]\n",
                 why);
    return 2;
}

}  // namespace

int main(int argc, char** argv)
{
    std::string url;
    int players = 32, readsPerWrite = 4;
    double seconds = 10;
    long maxRequests = 2000000;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Options come in name and value pairs, so a name at the very end is refused before it is
        // even looked up.
        if (i + 1 >= argc) return Usage(("no value after " + a).c_str());
        const std::string v = argv[++i];
        // Numbers out of range are pulled to the nearest limit, not refused. Text that is no
        // number reads as 0 and so becomes the lower limit, for example one player.
        if (a == "--url")
            url = v;
        else if (a == "--players")
            players = std::clamp(std::atoi(v.c_str()), 1, 1024);
        else if (a == "--seconds")
            seconds = std::clamp(std::atof(v.c_str()), 0.1, 600.0);
        else if (a == "--max-requests")
            maxRequests = std::clamp(std::atol(v.c_str()), 1L, 100000000L);
        else if (a == "--reads-per-write")
            readsPerWrite = std::clamp(std::atoi(v.c_str()), 1, 1000);
        else
            return Usage(("unknown option " + a).c_str());
    }
    // The loopback only: a load test never leaves this machine.
    std::smatch m;
    const std::regex loopback(
        R"(http://(127\.[0-9]{1,3}\.[0-9]{1,3}\.[0-9]{1,3}|localhost|\[::1\]):([0-9]{1,5}))");
    // The whole string has to match, so a path after the port is refused, and so is the empty url
    // left when --url is not given.
    if (!std::regex_match(url, m, loopback))
        return Usage("--url must be http:// on the loopback (127.x, localhost, [::1])");
    // The brackets belong to the URL's notation for IPv6 and are not part of the address the
    // client connects to.
    const std::string host = m[1].str() == "[::1]" ? "::1" : m[1].str();
    const int port = std::stoi(m[2].str());
    const char* endpoint = "/_Tattoo/DatabaseManager.php";
    const char* form = "application/x-www-form-urlencoded";

    std::atomic<long> sent{0};
    std::atomic<bool> stop{false};
    // Sized in full before the first thread starts, so the elements never move while threads hold
    // references to them.
    std::vector<Samples> reads(players), writes(players);
    std::vector<std::thread> threads;
    const auto start = Clock::now();
    const auto deadline =
        start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    for (int p = 0; p < players; ++p) {
        // p is captured by value because the loop goes on changing it; the rest is captured by
        // reference and outlives the threads, which are joined below.
        threads.emplace_back([&, p] {
            std::mt19937_64 rng(std::random_device{}() + p);
            httplib::Client client(host, port);
            client.set_keep_alive(true);
            client.set_tcp_nodelay(true);
            client.set_connection_timeout(5, 0);
            client.set_read_timeout(5, 0);
            const std::string id = GuestId(rng), name = "Load " + std::to_string(p);
            auto registered =
                client.Post(endpoint, Form({{"command", "PlayerHandler"}, {"id", id}, {"name", name}}), form);
            // Registration is neither timed nor counted in sent. A player who fails here counts as
            // one write error and stops, while the others go on.
            if (!registered || registered->status != 200) {
                ++writes[p].errors;
                return;
            }
            const std::string secret = nlohmann::json::parse(registered->body)["Player"]["secret"];
            const std::string board = Form({{"command", "LeaderboardHandler"}, {"id", id}});
            int stars = 0;
            for (long k = 0; !stop; ++k) {
                // fetch_add returns the count before adding, so exactly maxRequests calls can pass
                // this test. The first thread to hit a limit sets stop, and the others leave after
                // the request they are in.
                if (sent.fetch_add(1) >= maxRequests || Clock::now() >= deadline) {
                    stop = true;
                    break;
                }
                // The reads come first: with four reads per write, k = 4, 9, 14 and so on are
                // writes.
                const bool write = k % (readsPerWrite + 1) == readsPerWrite;
                std::string body = board;
                if (write) {
                    // The total climbs by one star a write and then stays at 60, the largest total
                    // ParseStars accepts.
                    stars = std::min(60, stars + 1);
                    body = Form({{"command", "ScoreHandler"},
                                 {"id", id},
                                 {"name", name},
                                 {"stars", std::to_string(stars)},
                                 {"secret", secret}});
                }
                // The clock starts after the body is built, so only the exchange with the server
                // is measured.
                const auto t0 = Clock::now();
                auto res = client.Post(endpoint, body, form);
                const double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
                Samples& s = write ? writes[p] : reads[p];
                if (!res || res->status != 200)
                    ++s.errors;
                else
                    s.ms.push_back(ms);
            }
        });
    }
    for (auto& t : threads) t.join();
    // Counted from before the threads started, so the rates also bear the time spent on
    // registration.
    const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();

    auto report = [&](const char* kind, std::vector<Samples>& all) {
        std::vector<double> ms;
        long errors = 0;
        for (auto& s : all) {
            ms.insert(ms.end(), s.ms.begin(), s.ms.end());
            errors += s.errors;
        }
        const std::size_t n = ms.size();
        const double p50 = Percentile(ms, 0.50), p99 = Percentile(ms, 0.99);
        std::printf("%-12s %9zu ok %6ld failed %10.0f /s   p50 %7.2f ms   p99 %7.2f ms\n", kind, n, errors,
                    n / elapsed, p50, p99);
        return errors;
    };
    std::printf("%d players, %.1f s, %ld requests at most, %d reads a write, %s\n", players, elapsed,
                maxRequests, readsPerWrite, url.c_str());
    const long failed = report("leaderboard", reads) + report("score", writes);
    // Any failed request makes the exit code 1; wrong usage gives 2.
    return failed == 0 ? 0 : 1;
}
