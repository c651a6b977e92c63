// The server program as an operator starts it: options, the port file, a migrated database, a
// clean stop on SIGTERM.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "server/tests/ServerTestSupport.h"

// POSIX leaves this declaration to the program. Spawn passes it on so that the server runs with
// the test's own environment.
extern char** environ;

namespace {

// Starts the server binary with its stderr written to the file `err`, and returns the process id
// without waiting. The caller collects the process with Wait.
int Spawn(std::vector<std::string> args, const std::string& err)
{
    args.insert(args.begin(), INK_SERVER_BINARY);
    std::vector<char*> argv;
    // The pointers lead into the strings of `args`, so they are taken after the insert, which may
    // move those strings. posix_spawn needs the closing null.
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    // posix_spawn returns the error number itself, 0 on success, and does not report through
    // errno.
    EXPECT_EQ(posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

int Wait(int pid)
{
    int status = 0;
    waitpid(pid, &status, 0);
    // A process ended by a signal gives 128 plus the signal number, as a shell does: an unhandled
    // SIGTERM (15) would give 143 and cannot pass for exit code 0.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// A file that cannot be opened reads as an empty string.
std::string Read(const std::filesystem::path& p)
{
    std::ifstream in(p);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

TEST(ServerProgram, ServesOnAFreePortAndStopsCleanly)
{
    const auto dir = std::filesystem::temp_directory_path() / servertest::RandomName("inkserver-bin-");
    std::filesystem::create_directories(dir);
    const auto portFile = dir / "port", err = dir / "err.txt";
    const int pid = Spawn({"--port", "0", "--port-file", portFile.string(), "--db",
                           "sqlite:" + (dir / "s.db").string(), "--catalogue", INK_CATALOGUE_DIR},
                          err.string());
    // Waits at most 200 times 25 ms, about 5 seconds, and goes on as soon as the file is there. If
    // it never comes, the assertion below prints what the server wrote to stderr.
    for (int i = 0; i < 200 && !std::filesystem::exists(portFile); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
    ASSERT_TRUE(std::filesystem::exists(portFile)) << Read(err);
    const int port = std::stoi(Read(portFile));
    httplib::Client client("127.0.0.1", port);
    auto probe = client.Get("/generate_204");
    ASSERT_TRUE(probe);
    EXPECT_EQ(probe->status, 204);
    // The game's catalogue gives the first client's design; nobody has coloured it yet.
    auto loads = client.Post("/_Tattoo/DatabaseManager.php", "command=TattooHandler&level=CID1",
                             "application/x-www-form-urlencoded");
    ASSERT_TRUE(loads);
    EXPECT_EQ(loads->body, R"({"Loads":{"tattoo":[]}})");
    kill(pid, SIGTERM);
    // Zero shows that the handler ended the listening and main returned by itself. The log is read
    // after this, when the process can write no more.
    EXPECT_EQ(Wait(pid), 0);
    const std::string log = Read(err);
    EXPECT_NE(log.find("listening on http://127.0.0.1:" + std::to_string(port)), std::string::npos) << log;
    EXPECT_NE(log.find("schema 1, 20 levels"), std::string::npos) << log;
    // This request carried no id, and the log shows a dash in its place.
    EXPECT_NE(log.find("POST TattooHandler id=- 200"), std::string::npos) << log;
    std::filesystem::remove_all(dir);
}

TEST(ServerProgram, RefusesBadOptionsAndNamesNoPassword)
{
    const auto dir = std::filesystem::temp_directory_path() / servertest::RandomName("inkserver-bin-");
    std::filesystem::create_directories(dir);
    // The parser refuses the option before any storage is opened, hence exit code 2. The failed
    // connection below happens after parsing and gives 1.
    EXPECT_EQ(Wait(Spawn({"--port", "nope"}, (dir / "a").string())), 2);
    EXPECT_NE(Read(dir / "a").find("--port wants a number"), std::string::npos);
    // A database that cannot be reached: the reason, without the connection string's password.
    EXPECT_EQ(Wait(Spawn({"--db", "postgres:host=127.0.0.1 port=1 password=hunter2 connect_timeout=2"},
                         (dir / "b").string())),
              1);
    const std::string b = Read(dir / "b");
    EXPECT_NE(b.find("cannot connect to PostgreSQL"), std::string::npos) << b;
    EXPECT_EQ(b.find("hunter2"), std::string::npos) << b;
    std::filesystem::remove_all(dir);
}
