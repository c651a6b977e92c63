// TLS peers are verified: a loopback `openssl s_server` with a self-signed certificate is refused
// unless that certificate is trusted, and then only under the host name it was issued for; the
// certificates to trust can be the client's setting.
#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "engine/core/Runtime.h"
#include "engine/platform/CurlWebClient.h"
#include "engine/platform/ServiceSets.h"
#include "tests/engine/platform/TempFolder.h"

using namespace ink;
using namespace std::chrono_literals;

namespace {

// Binding to port 0 lets the kernel pick an unused port, which getsockname then reads back. The
// socket is closed before returning so that openssl can bind the same port.
int FreeLoopbackPort()
{
    int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    bind(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    getsockname(s, reinterpret_cast<sockaddr*>(&addr), &len);
    close(s);
    return ntohs(addr.sin_port);
}

// A bare TCP connect without a TLS handshake: true means something is listening on the port, and
// says nothing about its certificate.
bool Accepts(int port)
{
    int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<uint16_t>(port));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bool ok = connect(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
    close(s);
    return ok;
}

// Runs `openssl s_server` as a child process for the lifetime of the object. The constructor
// reports failure only through ready(), so check that before using port(). The certificate and key
// are written into the caller's folder, which must therefore outlive the server: declare the
// folder first.
class TlsServer
{
  public:
    explicit TlsServer(const ink::testing::TempFolder& folder)
    {
        cert_ = (folder / "cert.pem").string();
        key_ = (folder / "key.pem").string();
        std::string make =
            "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1 "
            "-addext subjectAltName=IP:127.0.0.1 -keyout '" +
            key_ + "' -out '" + cert_ + "' >/dev/null 2>&1";
        // On this early return pid_ is still -1 and ready_ false, so the destructor has no child
        // to stop.
        if (std::system(make.c_str()) != 0) return;
        port_ = FreeLoopbackPort();
        std::string accept = "127.0.0.1:" + std::to_string(port_);
        pid_ = fork();
        if (pid_ == 0) {
            int null = open("/dev/null", O_RDWR);
            dup2(null, 0);
            dup2(null, 1);
            dup2(null, 2);
            // -www makes the server answer a GET with a status page, the source of the 200 the
            // tests expect.
            execlp("openssl", "openssl", "s_server", "-quiet", "-www", "-accept", accept.c_str(), "-cert",
                   cert_.c_str(), "-key", key_.c_str(), static_cast<char*>(nullptr));
            // Reached only if exec failed; _exit ends the child without running the test process's
            // exit handlers.
            _exit(127);
        }
        // Up to 500 probes 10 ms apart give the child about five seconds to start listening.
        for (int i = 0; i < 500 && !Accepts(port_); ++i) std::this_thread::sleep_for(10ms);
        ready_ = Accepts(port_);
    }
    ~TlsServer()
    {
        // The guard matters: kill with -1 would signal every process this user may signal. waitpid
        // then reaps the child.
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }
    bool ready() const { return ready_; }
    int port() const { return port_; }
    const std::string& certificate() const { return cert_; }

  private:
    std::string cert_, key_;
    int port_ = 0;
    pid_t pid_ = -1;
    bool ready_ = false;
};

}  // namespace

TEST(WebClientTls, UntrustedOrMisnamedPeersAreRefused)
{
    ink::testing::TempFolder folder;
    TlsServer server(folder);
    ASSERT_TRUE(server.ready()) << "openssl s_server did not start";
    Runtime rt;
    CurlWebClient client(rt.dispatcher());
    auto send = [&](const std::string& host, const std::string& trusted) {
        WebRequestSetup setup;
        setup.url = "https://" + host + ":" + std::to_string(server.port()) + "/";
        setup.options.trustedCertificates = trusted;
        // Shorter than the 10 s deadline below, so a stalled request can end with its own error
        // before the loop gives up.
        setup.options.timeout = 5s;
        auto r = client.Send(setup, {});
        auto deadline = std::chrono::steady_clock::now() + 10s;
        while (!r->done() && std::chrono::steady_clock::now() < deadline) {
            // The client was built on this runtime's dispatcher, so the runtime has to be stepped
            // while waiting.
            rt.Step(1.0f / 60);
            std::this_thread::sleep_for(2ms);
        }
        EXPECT_TRUE(r->done());
        return r->response();
    };

    WebResponse untrusted = send("127.0.0.1", "");
    EXPECT_TRUE(untrusted.isError);
    // The text tells a refused certificate from other failures, such as a connection that never
    // opened.
    EXPECT_NE(untrusted.error.find("certificate"), std::string::npos) << untrusted.error;

    WebResponse trusted = send("127.0.0.1", server.certificate());
    EXPECT_FALSE(trusted.isError) << trusted.error;
    EXPECT_EQ(trusted.status, 200);

    // Same server and same trusted file as the successful request; only the host name differs, so
    // the refusal comes from the name check.
    WebResponse misnamed = send("localhost", server.certificate());  // issued for 127.0.0.1 only
    EXPECT_TRUE(misnamed.isError);
    EXPECT_NE(misnamed.error.find("localhost"), std::string::npos) << misnamed.error;
}

// Where the platform has no store libcurl finds by itself, the client (and so the desktop's
// services, --ca-certificates) is given one for every request; a request's own certificates win.
TEST(WebClientTls, TheClientsCertificatesServeRequestsThatNameNone)
{
    ink::testing::TempFolder folder;
    TlsServer server(folder);
    ASSERT_TRUE(server.ready()) << "openssl s_server did not start";
    const std::string url = "https://127.0.0.1:" + std::to_string(server.port()) + "/";
    auto wait = [](Runtime& rt, const std::shared_ptr<WebRequest>& r) {
        auto deadline = std::chrono::steady_clock::now() + 10s;
        while (!r->done() && std::chrono::steady_clock::now() < deadline) {
            rt.Step(1.0f / 60);
            std::this_thread::sleep_for(2ms);
        }
        EXPECT_TRUE(r->done());
        return r->response();
    };

    {
        Runtime rt;
        CurlWebClient client(rt.dispatcher(),
                             CurlWebClient::Settings{.trustedCertificates = server.certificate()});
        WebResponse plain = wait(rt, client.Get(url));
        EXPECT_FALSE(plain.isError) << plain.error;
        EXPECT_EQ(plain.status, 200);
        // The system's bundle does not hold the server's certificate.
        const std::string system = "/etc/ssl/certs/ca-certificates.crt";
        // Skipped where the bundle is absent. The same client has just succeeded, so a refusal
        // here shows that the request's file replaces the client's instead of adding to it.
        if (std::filesystem::exists(system)) {
            WebRequestSetup own;
            own.url = url;
            own.options.trustedCertificates = system;
            WebResponse refused = wait(rt, client.Send(own, {}));
            EXPECT_TRUE(refused.isError);
            EXPECT_NE(refused.error.find("certificate"), std::string::npos) << refused.error;
        }
    }
    Runtime desktop;
    DesktopServices::Options options;
    options.dataFolder = folder / "data";
    options.trustedCertificates = server.certificate();
    // The same option given to the desktop's services has to reach the web client they install in
    // the runtime.
    DesktopServices services(desktop, options);
    WebResponse viaServices = wait(desktop, desktop.services().web->Get(url));
    EXPECT_FALSE(viaServices.isError) << viaServices.error;
}
