/*
 * Tests the curl web client, mostly against real HTTP servers that run on threads of the test
 * process and listen on the loopback. A transfer runs in the background, its response waits in the
 * client, and a Runtime step delivers it on the stepping thread, which marks the request done and
 * runs its callback. The fixture supplies the runtime, server and client, with helpers that wait
 * for either stage. The tests cover the bytes sent, redirects, failures, limits, cancelling,
 * lifetimes, the lockstep and offline settings, and which addresses count as secure.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <stb_image_write.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "engine/core/Routine.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/CurlWebClient.h"

using namespace ink;
using namespace std::chrono_literals;

namespace {

// A 3 x 2 picture: red, green, blue / white, black, half-transparent grey.
std::string TinyPng()
{
    // Six pixels of four bytes, 24 in all, row by row from the top. The image test compares the
    // first and the last of them after decoding.
    const unsigned char pixels[] = {255, 0,   0,   255, 0, 255, 0, 255, 0,   0,   255, 255,
                                    255, 255, 255, 255, 0, 0,   0, 255, 128, 128, 128, 128};
    // The write callback appends to this string through its ctx pointer, so the result is right
    // however many pieces the encoder hands over. The last argument of the call is the row stride,
    // 3 pixels of 4 bytes.
    std::string png;
    stbi_write_png_to_func(
        [](void* ctx, void* data, int size) { static_cast<std::string*>(ctx)->append((char*)data, size); },
        &png, 3, 2, 4, pixels, 3 * 4);
    return png;
}

// A component that can own a bound callback or run a routine; its public fields show what was
// delivered to it.
struct Requester : Component
{
    INK_COMPONENT(Requester)
  public:
    int replies = 0;
    std::string lastBody;
    bool online = false;

    // The connectivity probe as a routine: wait for the request, then read it.
    Routine Probe(WebClient& web, std::string url)
    {
        // The coroutine keeps its own copy of url, but web is a reference and must still be alive
        // when this line runs. The request is held by the coroutine and by the lambda below, so it
        // lasts across the frames in which the routine is suspended.
        auto request = web.Get(url);
        // Named, not a temporary: GCC 12 destroys a capturing lambda temporary in a co_await twice.
        auto arrived = [request] { return request->done(); };
        co_await WaitUntil(arrived);
        online = !request->response().isError;
        lastBody = request->response().body;
        ++replies;
    }
};

// Gives each test a fresh runtime, a server on a free loopback port and a client that delivers
// through the runtime's dispatcher.
class WebClientTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        // Binding happens here and listening on the thread: the port is known at once, while
        // listen_after_bind blocks until the server is stopped.
        port = server.bind_to_any_port("127.0.0.1");
        ASSERT_GT(port, 0);
        serverThread = std::thread([this] { server.listen_after_bind(); });
        // Waits up to about a second, 500 times 2 ms, so that a test does not send its first
        // request before the server runs.
        for (int i = 0; i < 500 && !server.is_running(); ++i) std::this_thread::sleep_for(2ms);
        client = std::make_unique<CurlWebClient>(rt.dispatcher());
    }
    void TearDown() override
    {
        // The order matters. The client goes first, which ends its transfers; release then frees
        // handlers that are still sleeping; only after that is the server stopped and joined.
        // Without release, the join could wait out a handler's full ten seconds.
        client.reset();
        release = true;
        server.stop();
        if (serverThread.joinable()) serverThread.join();
    }
    std::string Url(const std::string& path) const
    {
        return "http://127.0.0.1:" + std::to_string(port) + path;
    }

    // Steps frames until the request is delivered (or a generous deadline passes).
    bool StepUntilDone(const std::shared_ptr<WebRequest>& r)
    {
        // Each round steps once to deliver and then sleeps briefly so that the network threads can
        // work. The deadline turns a hang into a false result, which the callers assert on.
        auto deadline = std::chrono::steady_clock::now() + 10s;
        while (!r->done() && std::chrono::steady_clock::now() < deadline) {
            rt.Step(1.0f / 60);
            std::this_thread::sleep_for(1ms);
        }
        return r->done();
    }
    // Waits, without stepping, until a response is ready for the main thread.
    bool WaitForReady(std::size_t n = 1)
    {
        // Ready means that the transfer is over and the response sits in the client; done() stays
        // false until a step delivers it. Tests use the gap between the two to act before
        // delivery.
        auto deadline = std::chrono::steady_clock::now() + 10s;
        while (client->readyToDeliver() < n && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(1ms);
        return client->readyToDeliver() >= n;
    }
    // A handler that holds its reply until the test ends (or `release` is set).
    void ServeSlowly(const std::string& path)
    {
        // The handler looks at release every 10 ms for at most 1000 rounds, so it gives up its
        // server thread after about ten seconds at the latest.
        server.Get(path, [this](const httplib::Request&, httplib::Response& res) {
            for (int i = 0; i < 1000 && !release; ++i) std::this_thread::sleep_for(10ms);
            res.set_content("late", "text/plain");
        });
    }

    // Members are destroyed from the last to the first, so rt, whose dispatcher the client was
    // given, has to stay declared before client.
    Runtime rt;
    httplib::Server server;
    std::thread serverThread;
    int port = 0;
    // Atomic because the test thread sets it while handlers read it on server threads.
    std::atomic<bool> release{false};
    std::unique_ptr<CurlWebClient> client;
};

// Accepts one connection, keeps the raw request and answers 200: shows header order exactly.
class RawCapture
{
  public:
    // The socket listens before the thread starts, so a client may connect as soon as the
    // constructor returns; the connection waits in the backlog until accept takes it.
    RawCapture()
    {
        listener_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(listener_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        listen(listener_, 1);
        // sin_port was left at 0, which lets the system choose a free port. getsockname reads the
        // choice back in network byte order, hence ntohs.
        socklen_t len = sizeof addr;
        getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        thread_ = std::thread([this] { Serve(); });
    }
    ~RawCapture()
    {
        // On Linux, shutting down the listener wakes an accept that is still waiting, so the join
        // returns even when nobody connected. The thread uses the members and must end before they
        // do.
        shutdown(listener_, SHUT_RDWR);
        close(listener_);
        thread_.join();
    }
    int port() const { return port_; }
    // The serving thread fills it without a lock and stops changing it before it sends the reply.
    std::string request;  // read after the reply arrived

  private:
    void Serve()
    {
        int c = accept(listener_, nullptr, nullptr);
        if (c < 0) return;
        char buf[4096];
        // npos means that the full length is not known yet, so the loop reads on until the blank
        // line after the headers has arrived, possibly over several recv calls.
        std::size_t needed = std::string::npos;
        while (request.size() < needed) {
            ssize_t n = recv(c, buf, sizeof buf, 0);
            if (n <= 0) break;
            request.append(buf, static_cast<std::size_t>(n));
            auto end = request.find("\r\n\r\n");
            if (end != std::string::npos && needed == std::string::npos) {
                auto at = request.find("Content-Length: ");
                // 16 is the length of the searched text, so the number starts right behind it, and
                // stoul stops at the carriage return. A request without this header counts as
                // having no body.
                std::size_t length = at == std::string::npos ? 0 : std::stoul(request.substr(at + 16));
                // Headers, the four bytes of the blank line, and the body: if the headers end at
                // 100 and the length is 20, needed is 124. Reading has to stop there, because the
                // client holds the connection open while it waits for the reply, and another recv
                // would block.
                needed = end + 4 + length;
            }
        }
        const char reply[] = "HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok";
        // sizeof counts the closing zero byte of the literal, which is not part of the reply.
        send(c, reply, sizeof reply - 1, 0);
        close(c);
    }
    int listener_ = -1;
    int port_ = 0;
    std::thread thread_;
};

// The order of the entries matters: the header order test picks them by index to build its own
// sequence.
const WebFields kCorsHeaders = {
    {"Access-Control-Allow-Credentials", "true"},
    {"Access-Control-Allow-Headers", "Accept, X-Access-Token,X-Application-Name, X-Request-Sent-Time"},
    {"Access-Control-Allow-Methods", "GET, POST, OPTIONS"},
    {"Access-Control-Allow-Origin", "*"},
};

}  // namespace

// Looks at the raw bytes, because httplib keeps parsed headers in a sorted map and would hide the
// order in which they were sent.
TEST_F(WebClientTest, PostSendsTheFormInOrderWithTheHeadersInOrder)
{
    RawCapture raw;
    // Headers out of alphabetical order, so that a sorted sender would show.
    WebFields headers = {kCorsHeaders[3], kCorsHeaders[0], kCorsHeaders[2], kCorsHeaders[1]};
    // The values hold characters with a meaning in a form body. "a&b=c" must go out as a%26b%3Dc,
    // or the server would see a second field named b; the trailing space of color must survive as
    // %20.
    WebFields form = {
        {"command", "ReferenceHandler"}, {"id", "12 ab"}, {"color", "FF0000 000000 "}, {"ref", "a&b=c"}};
    auto r = client->PostForm(
        "http://127.0.0.1:" + std::to_string(raw.port()) + "/_Tattoo/DatabaseManager.php", form, headers);
    ASSERT_TRUE(StepUntilDone(r));
    EXPECT_FALSE(r->response().isError) << r->response().error;
    EXPECT_EQ(r->response().body, "ok");

    const std::string& req = raw.request;
    // rfind from position 0 can match only at the very start, so a result of 0 means that the
    // request begins with this line.
    EXPECT_EQ(req.rfind("POST /_Tattoo/DatabaseManager.php HTTP/1.1\r\n", 0), 0u) << req;
    EXPECT_NE(req.find("\r\nContent-Type: application/x-www-form-urlencoded\r\n"), std::string::npos);
    // Each header has to be found further on than the one before. The search includes the line
    // breaks on both sides, so text inside another header's value does not match.
    std::size_t last = 0;
    for (const auto& [name, value] : headers) {
        std::size_t at = req.find("\r\n" + name + ": " + value + "\r\n");
        ASSERT_NE(at, std::string::npos) << name;
        EXPECT_GT(at, last) << name << " out of order";
        last = at;
    }
    EXPECT_EQ(req.substr(req.find("\r\n\r\n") + 4),
              "command=ReferenceHandler&id=12%20ab&color=FF0000%20000000%20&ref=a%26b%3Dc");
}

TEST_F(WebClientTest, PostedFieldsDecodeOnAServer)
{
    // Filled on a server thread and read after the reply has been delivered, so the handler has
    // finished with it by then.
    std::map<std::string, std::string> got;
    server.Post("/form", [&](const httplib::Request& req, httplib::Response& res) {
        for (const auto& [k, v] : req.params) got[k] = v;
        res.set_content("stored", "text/plain");
    });
    // A form decoder reads a bare plus as a space, so the plus has to be escaped to come back as
    // itself. The two-byte UTF-8 letter, the percent sign and the empty value must survive the
    // round trip as well.
    WebFields form = {{"command", "ReferenceHandler"}, {"id", "\xc3\xa9+1 %"}, {"ref", ""}};
    auto r = client->PostForm(Url("/form"), form, kCorsHeaders);
    ASSERT_TRUE(StepUntilDone(r));
    EXPECT_EQ(r->response().body, "stored");
    EXPECT_EQ(got, (std::map<std::string, std::string>{
                       {"command", "ReferenceHandler"}, {"id", "\xc3\xa9+1 %"}, {"ref", ""}}));
}

// The first redirect gives a path alone and the second a full address, so both forms have to be
// resolved. finalUrl must name the last hop with its query string.
TEST_F(WebClientTest, GetFollowsRedirectsAndReportsWhereItLanded)
{
    server.Get("/start",
               [&](const httplib::Request&, httplib::Response& res) { res.set_redirect("/middle"); });
    server.Get("/middle",
               [&](const httplib::Request&, httplib::Response& res) { res.set_redirect(Url("/end?x=1")); });
    server.Get("/end", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("landed", "text/plain");
    });
    auto r = client->Get(Url("/start"));
    ASSERT_TRUE(StepUntilDone(r));
    const WebResponse& resp = r->response();
    EXPECT_FALSE(resp.isError) << resp.error;
    EXPECT_EQ(resp.status, 200);
    EXPECT_EQ(resp.body, "landed");
    EXPECT_EQ(resp.finalUrl, Url("/end?x=1"));
}

// Starts five requests that fail in different ways, then waits for them together. A failure must
// still complete its request, or StepUntilDone would run into its deadline.
TEST_F(WebClientTest, FailuresAreReportedAsErrors)
{
    server.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
        res.status = 404;
        res.set_content("no such page", "text/plain");
    });
    server.Get("/to-file", [](const httplib::Request&, httplib::Response& res) {
        res.set_redirect("file:///etc/hostname");
    });
    server.Get("/big", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(std::string(5000, 'x'), "text/plain");
    });

    auto missing = client->Get(Url("/missing"));
    auto toFile = client->Get(Url("/to-file"));
    auto file = client->Get("file:///etc/hostname");
    // This limit reaches the Get below, which passes no options of its own; the body of 5000 bytes
    // is five times over it.
    client->defaults().maxResponseBytes = 1000;
    auto big = client->Get(Url("/big"));
    // Nothing listens on this port.
    int deadPort;
    {
        // Asking the system for a free port avoids a fixed number that some service on the machine
        // may be using.
        int s = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof addr;
        bind(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        getsockname(s, reinterpret_cast<sockaddr*>(&addr), &len);
        deadPort = ntohs(addr.sin_port);
        close(s);  // bound, never listening, now free
    }
    auto refused = client->Get("http://127.0.0.1:" + std::to_string(deadPort) + "/");

    for (auto* r : {&missing, &toFile, &file, &big, &refused}) ASSERT_TRUE(StepUntilDone(*r)) << (*r)->url();
    EXPECT_TRUE(missing->response().isError);
    // An HTTP error keeps the status and the body beside the error text, so a caller can still
    // read the page the server sent.
    EXPECT_EQ(missing->response().status, 404);
    EXPECT_EQ(missing->response().error, "HTTP 404");
    EXPECT_EQ(missing->response().body, "no such page");
    EXPECT_TRUE(toFile->response().isError);  // redirects only to http and https
    EXPECT_NE(toFile->response().error.find("file"), std::string::npos) << toFile->response().error;
    EXPECT_TRUE(file->response().isError);
    EXPECT_TRUE(file->response().body.empty());  // the local file was never read
    EXPECT_NE(file->response().error.find("file"), std::string::npos) << file->response().error;
    EXPECT_TRUE(big->response().isError);
    EXPECT_EQ(big->response().error, "response larger than 1000 bytes");
    EXPECT_TRUE(refused->response().isError);
    // No HTTP reply came back, so there is no status to report.
    EXPECT_EQ(refused->response().status, 0);
}

TEST_F(WebClientTest, SlowServerTimesOut)
{
    ServeSlowly("/slow");
    WebRequestSetup setup;
    setup.url = Url("/slow");
    // Far below the ten seconds for which the handler may hold its reply, so it is the client's
    // limit that ends the transfer.
    setup.options.timeout = 300ms;
    // The empty second argument means no callback; the outcome is read from the request itself.
    auto r = client->Send(setup, {});
    ASSERT_TRUE(StepUntilDone(r));
    EXPECT_TRUE(r->response().isError);
    EXPECT_NE(r->response().error.find("timed out"), std::string::npos) << r->response().error;
}

TEST_F(WebClientTest, ImagesAreDecodedWithinLimits)
{
    const std::string png = TinyPng();
    server.Get("/pic",
               [&](const httplib::Request&, httplib::Response& res) { res.set_content(png, "image/png"); });
    server.Get("/text", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("<html>", "text/html");
    });

    auto pic = client->GetImage(Url("/pic"));
    auto text = client->GetImage(Url("/text"));
    WebRequestSetup tight;
    tight.url = Url("/pic");
    tight.decodeImage = true;
    // The picture has 3 x 2 = 6 pixels, one more than this allows, while the same address without
    // the limit decodes normally.
    tight.options.maxImagePixels = 5;
    auto tooMany = client->Send(tight, {});
    for (auto* r : {&pic, &text, &tooMany}) ASSERT_TRUE(StepUntilDone(*r));

    ASSERT_FALSE(pic->response().isError) << pic->response().error;
    ASSERT_TRUE(pic->response().image);
    const WebImage& img = *pic->response().image;
    EXPECT_EQ(img.width, 3);
    EXPECT_EQ(img.height, 2);
    // Six pixels of four bytes, so the last one starts at byte 20. The size is asserted first
    // because the iterator arithmetic below relies on it.
    ASSERT_EQ(img.rgba.size(), 24u);
    EXPECT_EQ(std::vector<int>(img.rgba.begin(), img.rgba.begin() + 4), (std::vector<int>{255, 0, 0, 255}));
    EXPECT_EQ(std::vector<int>(img.rgba.begin() + 20, img.rgba.end()),
              (std::vector<int>{128, 128, 128, 128}));

    // The transfer itself went through; decoding is what turns the response into an error, and
    // image stays unset.
    EXPECT_TRUE(text->response().isError);
    EXPECT_FALSE(text->response().image);
    EXPECT_EQ(text->response().error.rfind("cannot decode image " + Url("/text") + ": not an image", 0), 0u)
        << text->response().error;
    EXPECT_TRUE(tooMany->response().isError);
    EXPECT_FALSE(tooMany->response().image);
    EXPECT_NE(tooMany->response().error.find("3 x 2 pixels is more than the limit of 5"), std::string::npos)
        << tooMany->response().error;
}

TEST_F(WebClientTest, ResultsArriveOnlyWhenTheRuntimeSteps)
{
    server.Get("/probe",
               [](const httplib::Request&, httplib::Response& res) { res.set_content("up", "text/plain"); });
    int calls = 0;
    std::thread::id callbackThread;
    // The callback notes the thread it runs on. The comparison below shows that it ran inside the
    // step and not on a transfer thread.
    auto r = client->Get(Url("/probe"), [&](const WebResponse& resp) {
        ++calls;
        callbackThread = std::this_thread::get_id();
        EXPECT_EQ(resp.body, "up");
    });
    // Makes sure that the transfer is over before done() is checked; otherwise a false done()
    // could simply mean a reply still on its way.
    ASSERT_TRUE(WaitForReady());
    EXPECT_FALSE(r->done());
    EXPECT_EQ(calls, 0);
    rt.Step(1.0f / 60);
    EXPECT_TRUE(r->done());
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(callbackThread, std::this_thread::get_id());
    // A further step must not deliver the same response again.
    rt.Step(1.0f / 60);
    EXPECT_EQ(calls, 1);
}

TEST_F(WebClientTest, RequestOutlivingItsRequesterDeliversToNobody)
{
    ServeSlowly("/picture");
    auto& object = rt.scene().CreateObject("row");
    auto& requester = object.AddComponent<Requester>();
    // The lambda holds a plain pointer, which is valid only while the component exists; BoundTo
    // ties the callback to that lifetime.
    Requester* self = &requester;
    // The callback writes into the component: after its destruction ASan would catch a delivery.
    auto r = client->Get(Url("/picture"), BoundTo(requester, [self](const WebResponse& resp) {
                             ++self->replies;
                             self->lastBody = resp.body;
                         }));
    // Observes the request without keeping it alive, so the last check can tell whether the client
    // has let go of it.
    std::weak_ptr<WebRequest> watch = r;
    r.reset();                   // nobody waits on the request either
    rt.scene().Destroy(object);  // the scene reloads
    rt.Step(1.0f / 60);
    release = true;  // now the server answers
    ASSERT_TRUE(WaitForReady());
    rt.Step(1.0f / 60);  // delivered to nobody
    // A delivery without a receiver must still empty the queue and drop the request, or leftovers
    // would pile up with each scene reload.
    EXPECT_EQ(rt.dispatcher().pending(), 0u);
    EXPECT_TRUE(watch.expired());
}

TEST_F(WebClientTest, BoundCallbackRunsWhileTheOwnerLives)
{
    server.Get("/p",
               [](const httplib::Request&, httplib::Response& res) { res.set_content("pic", "text/plain"); });
    // The counterpart of the test above: the same kind of bound callback has to run once when its
    // owner is still there.
    auto& requester = rt.scene().CreateObject("row").AddComponent<Requester>();
    Requester* self = &requester;
    auto r = client->Get(Url("/p"), BoundTo(requester, [self](const WebResponse& resp) {
                             ++self->replies;
                             self->lastBody = resp.body;
                         }));
    ASSERT_TRUE(StepUntilDone(r));
    EXPECT_EQ(requester.replies, 1);
    EXPECT_EQ(requester.lastBody, "pic");
}

TEST_F(WebClientTest, TransfersRunSideBySideAndCanBeCancelled)
{
    ServeSlowly("/slow");
    server.Get("/fast", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("fast", "text/plain");
    });
    bool slowCalled = false;
    auto slow = client->Get(Url("/slow"), [&](const WebResponse&) { slowCalled = true; });
    auto fast = client->Get(Url("/fast"));
    ASSERT_TRUE(StepUntilDone(fast));  // not stuck behind the slow one
    EXPECT_FALSE(slow->done());
    // A cancelled request still becomes done, with an error, so code that polls done() comes to an
    // end; its callback is left out.
    slow->Cancel();
    ASSERT_TRUE(StepUntilDone(slow));
    EXPECT_TRUE(slow->response().isError);
    EXPECT_EQ(slow->response().error, "cancelled");
    EXPECT_FALSE(slowCalled);
}

TEST_F(WebClientTest, ShutdownAbortsRunningTransfersAndPostsNothing)
{
    ServeSlowly("/slow");
    bool called = false;
    auto r = client->Get(Url("/slow"), [&](const WebResponse&) { called = true; });
    // Without a transfer in flight the reset below would not test an abort, so this waits up to
    // about 200 ms for one to begin.
    for (int i = 0; i < 200 && client->inFlight() == 0; ++i) std::this_thread::sleep_for(1ms);
    std::this_thread::sleep_for(50ms);  // let the transfer reach the server
    auto start = std::chrono::steady_clock::now();
    // Destroying the client has to break off the transfer. The request then stays not done for
    // good, and the step afterwards finds nothing to deliver.
    client.reset();
    EXPECT_LT(std::chrono::steady_clock::now() - start, 3s);  // the slow reply would take 10 s
    rt.Step(1.0f / 60);
    EXPECT_FALSE(called);
    EXPECT_FALSE(r->done());
    EXPECT_EQ(rt.dispatcher().pending(), 0u);
}

TEST_F(WebClientTest, RoutineWaitsForTheRequest)
{
    server.Get("/probe",
               [](const httplib::Request&, httplib::Response& res) { res.set_content("up", "text/plain"); });
    auto& requester = rt.scene().CreateObject("manager").AddComponent<Requester>();
    rt.Step(1.0f / 60);
    requester.StartRoutine("probe", requester.Probe(*client, Url("/probe")));
    // No step has run since the routine was started, so the reply cannot have been delivered yet.
    EXPECT_EQ(requester.replies, 0);
    // The request is local to the routine, so the loop watches the component's counter instead of
    // calling StepUntilDone.
    auto deadline = std::chrono::steady_clock::now() + 10s;
    while (requester.replies == 0 && std::chrono::steady_clock::now() < deadline) {
        rt.Step(1.0f / 60);
        std::this_thread::sleep_for(1ms);
    }
    EXPECT_EQ(requester.replies, 1);
    EXPECT_TRUE(requester.online);
    EXPECT_EQ(requester.lastBody, "up");
}

// The desktop runner keeps its services alive until after the runtime: a transfer that ends then
// must not reach the dead dispatcher.
TEST_F(WebClientTest, InLockstepEachReplyArrivesAtTheFirstDeliveryInTheOrderSent)
{
    // However the network times them, a repeated run sees the same replies on the same frames.
    server.Get("/slow", [](const httplib::Request&, httplib::Response& res) {
        std::this_thread::sleep_for(150ms);
        res.set_content("slow", "text/plain");
    });
    server.Get("/fast", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("fast", "text/plain");
    });
    // Replaces the fixture's client; the handlers stay with the server. In lockstep a single step
    // is enough although /slow sleeps for 150 ms, so that step has to wait for the outstanding
    // replies.
    client = std::make_unique<CurlWebClient>(rt.dispatcher(), CurlWebClient::Settings{.lockstep = true});
    std::vector<std::string> order;
    auto note = [&](const WebResponse& r) { order.push_back(r.body); };
    auto slow = client->Get(Url("/slow"), note);
    // This reply is ready well before the slow one, yet its callback must come second, as delivery
    // follows the order of sending.
    auto fast = client->Get(Url("/fast"), note);
    rt.Step(1.0f / 60);
    EXPECT_TRUE(slow->done());
    EXPECT_TRUE(fast->done());
    EXPECT_EQ(order, (std::vector<std::string>{"slow", "fast"}));

    // A request sent from a reply's callback is answered at the next frame's delivery.
    std::shared_ptr<WebRequest> chained;
    // The returned pointer is dropped here, so the client has to keep the request alive until its
    // callback has run. chained is filled inside the step, not by this line.
    client->Get(Url("/fast"), [&](const WebResponse&) { chained = client->Get(Url("/slow")); });
    rt.Step(1.0f / 60);
    ASSERT_TRUE(chained);
    // The delivery under way leaves out requests sent from its own callbacks, so a chain of
    // requests advances by one link per frame.
    EXPECT_FALSE(chained->done());
    rt.Step(1.0f / 60);
    EXPECT_TRUE(chained->done());
    EXPECT_EQ(chained->response().body, "slow");
}

TEST_F(WebClientTest, OfflineEveryRequestFailsAtTheFirstDeliveryAndNothingIsSent)
{
    // Counted on a server thread, hence atomic. Staying at 0 shows that the requests did not reach
    // the server at all, which an error alone would not prove.
    std::atomic<int> served{0};
    server.Get("/probe", [&](const httplib::Request&, httplib::Response& res) {
        ++served;
        res.set_content("up", "text/plain");
    });
    client = std::make_unique<CurlWebClient>(rt.dispatcher(), CurlWebClient::Settings{.offline = true});
    auto get = client->Get(Url("/probe"));
    auto post = client->PostForm(Url("/probe"), {{"a", "1"}});
    // Even a failure that needs no network waits for the step, so callers see the same order of
    // events offline as online.
    EXPECT_FALSE(get->done());
    rt.Step(1.0f / 60);
    for (const auto& r : {get, post}) {
        ASSERT_TRUE(r->done());
        EXPECT_TRUE(r->response().isError);
        EXPECT_EQ(r->response().error, "offline");
    }
    EXPECT_EQ(client->inFlight(), 0u);
    EXPECT_EQ(served, 0);
}

// Does without the fixture because it has to destroy the runtime before the client, the reverse of
// the fixture's order.
TEST(WebClientLifetime, ClientMayOutliveItsRuntime)
{
    httplib::Server server;
    std::atomic<bool> release{false};
    server.Get("/slow", [&](const httplib::Request&, httplib::Response& res) {
        for (int i = 0; i < 1000 && !release; ++i) std::this_thread::sleep_for(10ms);
        res.set_content("late", "text/plain");
    });
    int port = server.bind_to_any_port("127.0.0.1");
    std::thread serverThread([&] { server.listen_after_bind(); });
    for (int i = 0; i < 500 && !server.is_running(); ++i) std::this_thread::sleep_for(2ms);

    auto rt = std::make_unique<Runtime>();
    auto client = std::make_unique<CurlWebClient>(rt->dispatcher());
    bool called = false;
    auto r = client->Get("http://127.0.0.1:" + std::to_string(port) + "/slow",
                         [&](const WebResponse&) { called = true; });
    rt->Step(1.0f / 60);
    // The client was given this runtime's dispatcher. From here on that object is gone, and a
    // transfer that finishes must not use it.
    rt.reset();
    release = true;
    // The server has been let go only after the runtime ended. Polling for about five seconds at
    // most shows that the transfer still completes and its response stays in the client.
    for (int i = 0; i < 5000 && client->readyToDeliver() == 0; ++i) std::this_thread::sleep_for(1ms);
    EXPECT_EQ(client->readyToDeliver(), 1u);  // finished, and nothing was posted anywhere
    client.reset();
    EXPECT_FALSE(called);
    EXPECT_FALSE(r->done());
    server.stop();
    serverThread.join();
}

TEST(SecureAddress, HttpsAnywhereAndPlainHttpOnlyOnTheLoopback)
{
    struct Case
    {
        const char* url;
        bool secure;
    };
    const Case cases[] = {
        {"https://game.example/_Tattoo/DatabaseManager.php", true},
        {"HTTPS://Game.Example:8443/x?y=1", true},
        {"http://127.0.0.1:8080/x", true},
        {"http://127.1.2.3/", true},
        {"http://localhost:99", true},
        {"http://LOCALHOST/", true},
        {"http://[::1]:8080/", true},
        {"http://game.example/", false},
        {"http://127.0.0.1.evil.example/", false},
        {"http://127.0.0.1@evil.example/", false},  // the host is after the @
        {"http://128.0.0.1/", false},
        {"http://127.0.0.256/", false},
        {"http://10.0.0.1/", false},
        {"ftp://127.0.0.1/", false},
        {"file:///etc/passwd", false},
        {"https:///nohost", false},
        {"https://game.example/a b", false},
        {"https://game.example/\r\nX: y", false},
        {"game.example/x", false},
        {"", false},
    };
    for (const Case& c : cases) {
        // Must stay empty for an accepted address and hold a reason for a refused one. It is
        // declared inside the loop, so no text carries over from the row before.
        std::string why;
        EXPECT_EQ(IsSecureAddress(c.url, &why), c.secure) << c.url;
        EXPECT_EQ(why.empty(), c.secure) << c.url << ": " << why;
    }
}

TEST_F(WebClientTest, SecureOnlyRequestsRefuseOtherAddressesAndPlainRedirects)
{
    int reached = 0;
    server.Get("/hop", [&](const httplib::Request&, httplib::Response& res) {
        ++reached;
        res.set_redirect(Url("/end"));  // plain http, even if to the loopback
    });
    server.Get("/end", [&](const httplib::Request&, httplib::Response& res) {
        ++reached;
        res.set_content("landed", "text/plain");
    });
    // Returns a copy of the response, because the lambda's own hold on the request ends when it
    // returns.
    auto send = [&](const std::string& url) {
        WebRequestSetup setup;
        setup.url = url;
        setup.options.secureOnly = true;
        auto r = client->Send(setup, {});
        EXPECT_TRUE(StepUntilDone(r));
        return r->response();
    };
    WebResponse direct = send(Url("/end"));
    EXPECT_FALSE(direct.isError) << direct.error;
    EXPECT_EQ(reached, 1);

    // Names under .invalid are reserved and do not resolve, so the word "refused" has to come from
    // the client's address check and not from a connection attempt.
    WebResponse plain = send("http://game.invalid/_Tattoo/DatabaseManager.php");
    EXPECT_TRUE(plain.isError);
    EXPECT_NE(plain.error.find("refused"), std::string::npos) << plain.error;

    // /end was accepted above when asked for directly, but not as the target of a redirect, so
    // redirects follow a stricter rule than the first address. The count goes from 1 to 2 for /hop
    // and would be 3 if the redirect had been followed.
    WebResponse redirected = send(Url("/hop"));
    EXPECT_TRUE(redirected.isError);
    EXPECT_EQ(reached, 2);  // the hop answered; the plain http redirect was not followed
}
