#pragma once
// What the server's tests share: a fresh storage of either engine, and the service running on
// a loopback port with a client speaking to it.
//
// SQLite needs nothing. PostgreSQL runs where INK_TEST_POSTGRES holds a libpq connection string
// (scripts/with-postgres.sh starts a throwaway cluster and sets it); each test gets a schema of
// its own, so the tests can run side by side. Without it those cases are skipped, saying why.
#include <gtest/gtest.h>
#include <httplib.h>
#include <libpq-fe.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "server/src/Log.h"
#include "server/src/Service.h"
#include "server/src/Storage.h"

namespace servertest {

inline std::string RandomName(const char* prefix)
{
    std::random_device rd;
    return prefix + std::to_string(rd()) + std::to_string(rd());
}

// One engine's storage, made fresh for one test and removed after it.
class FreshStorage
{
  public:
    // Empty `skipReason` and a storage, or a reason to skip.
    FreshStorage(const std::string& engine, int connections, std::string& skipReason)
    {
        if (engine == "sqlite") {
            dir_ = std::filesystem::temp_directory_path() / RandomName("inkserver-test-");
            std::filesystem::create_directories(dir_);
            database_ = "sqlite:" + (dir_ / "server.db").string();
        } else {
            const char* conninfo = std::getenv("INK_TEST_POSTGRES");
            if (!conninfo || !*conninfo) {
                skipReason =
                    "INK_TEST_POSTGRES is not set: PostgreSQL could not be started here "
                    "(scripts/with-postgres.sh "
                    "starts one and says why not)";
                return;
            }
            base_ = conninfo;
            schema_ = RandomName("t");
            Admin("CREATE SCHEMA " + schema_);
            database_ = "postgres:" + base_ + " options='-csearch_path=" + schema_ + "'";
        }
        storage = inkserver::OpenStorage(database_, connections);
        storage->Migrate();
    }
    ~FreshStorage()
    {
        storage.reset();
        if (!dir_.empty()) std::filesystem::remove_all(dir_);
        if (!schema_.empty()) Admin("DROP SCHEMA " + schema_ + " CASCADE");
    }
    const std::string& database() const { return database_; }

    std::unique_ptr<inkserver::Storage> storage;

  private:
    void Admin(const std::string& sql)
    {
        PGconn* c = PQconnectdb(base_.c_str());
        ASSERT_EQ(PQstatus(c), CONNECTION_OK) << PQerrorMessage(c);
        PGresult* r = PQexec(c, sql.c_str());
        EXPECT_EQ(PQresultStatus(r), PGRES_COMMAND_OK) << PQresultErrorMessage(r);
        PQclear(r);
        PQfinish(c);
    }
    std::filesystem::path dir_;
    std::string base_, schema_, database_;
};

// A log that keeps its lines, to check what is written.
class KeptLog : public inkserver::Log
{
  public:
    KeptLog() : Log(Level::Requests) {}
    std::vector<std::string> lines()
    {
        std::lock_guard<std::mutex> lock(m_);
        return lines_;
    }

  protected:
    void Write(const std::string& line) override
    {
        std::lock_guard<std::mutex> lock(m_);
        lines_.push_back(line);
    }

  private:
    std::mutex m_;
    std::vector<std::string> lines_;
};

// The service on 127.0.0.1, served from a thread for the test's length.
class RunningService
{
  public:
    RunningService(inkserver::Storage& storage, inkserver::ServiceSettings settings,
                   inkserver::LevelDesigns levels)
        : service_(storage, std::move(levels), settings, log)
    {
        service_.Install(server_);
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~RunningService()
    {
        server_.stop();
        thread_.join();
    }
    int port() const { return port_; }
    httplib::Client Client() const
    {
        httplib::Client c("127.0.0.1", port_);
        c.set_read_timeout(10, 0);
        return c;
    }

    KeptLog log;

  private:
    inkserver::Service service_;
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
};

inline std::string Encode(const std::string& s)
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

inline std::string Form(const std::vector<std::pair<std::string, std::string>>& fields)
{
    std::string body;
    for (const auto& [k, v] : fields) body += (body.empty() ? "" : "&") + Encode(k) + "=" + Encode(v);
    return body;
}

// The engines every storage and service test runs on.
inline const std::vector<std::string> kEngines = {"sqlite", "postgres"};

}  // namespace servertest
