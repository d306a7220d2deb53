/*
 * Sends real HTTP requests to a small server inside the test process and checks the replies, the
 * failure flags and the encoding of what was sent. The server answers on its own thread, while the
 * test plays the game's part by advancing a FrameLoop until the operation reports that it is done.
 * Routes that echo a request store it in a member of the server, which the test reads after the
 * reply has come back.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <thread>

#include "engine/FrameLoop.h"
#include "engine/HttpClient.h"
#include "engine/TaskRunner.h"

using namespace engine;

namespace {

// A local web server on 127.0.0.1 with a few routes, run on its own thread for the test's length.
class LocalServer {
public:
    LocalServer() {
        server_.Get("/event/switch", [this](const httplib::Request& req, httplib::Response& res) {
            // The target is the path and query as sent, still percent-encoded, so the test can
            // check the escaping itself.
            lastQuery_ = req.target;
            res.set_content(R"({"store_review": true})", "application/json");
        });
        server_.Get("/fail", [](const httplib::Request&, httplib::Response& res) {
            res.status = 500;
            res.set_content("oops", "text/plain");
        });
        server_.Get("/slow", [](const httplib::Request&, httplib::Response& res) {
            // Far longer than the 0.3-second limit that the timeout case sets.
            std::this_thread::sleep_for(std::chrono::milliseconds(1500));
            res.set_content("late", "text/plain");
        });
        server_.Get("/big", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(100000, 'x'), "text/plain");
        });
        server_.Post("/form", [this](const httplib::Request& req, httplib::Response& res) {
            std::string echo;
            // The files are kept in a map sorted by field name, so the echo is in name order, not
            // in the order posted.
            for (const auto& [name, file] : req.files) echo += name + "=" + file.content + ";";
            lastForm_ = echo;
            res.set_content(R"({"code":0})", "application/json");
        });
        // Binding picks a free port before the thread starts, so Base is valid as soon as the
        // constructor returns.
        port_ = server_.bind_to_any_port("127.0.0.1");
        // The constructor then waits until the server is running; otherwise the first request
        // could be refused.
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~LocalServer() {
        // Stopping makes the listening call return; joining first would wait for ever.
        server_.stop();
        thread_.join();
    }
    std::string Base() const { return "http://127.0.0.1:" + std::to_string(port_); }
    std::string lastQuery_, lastForm_;

private:
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
};

// Runs frames until the operation finishes (or a few seconds pass), as the game would.
void RunUntilDone(FrameLoop& loop, const std::shared_ptr<const HttpOperation>& op, double maxSeconds = 5) {
    // The limit is in real time, while each frame advances the loop by 1/60 second whatever has
    // really passed. On a time-out the function just returns, so callers have to check for
    // themselves that the operation is done.
    const auto start = std::chrono::steady_clock::now();
    while (!op->Done() && std::chrono::steady_clock::now() - start < std::chrono::duration<double>(maxSeconds)) {
        loop.Advance(1.0 / 60);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

}  // namespace

TEST(HttpClient, GetSendsTheQueryInOrderAndTaskAwaitsTheReply) {
    // Declared first and so destroyed last, after the client that talks to it. The loop likewise
    // outlives the client and the runner built on it.
    LocalServer server;
    FrameLoop loop;
    HttpClient client(loop);
    TaskRunner runner(loop);
    std::string body;
    auto op = client.Send(HttpRequest::Get(HttpClient::BuildUrl(
        server.Base(), "/event/switch", {{"package", "com.vexoria.bingo"}, {"version", "1.0 beta"}, {"os", "android"}})));
    // The lambda captures nothing and takes its data as parameters, because parameters are kept in
    // the coroutine's frame while captures would die with the temporary lambda at the first
    // suspension. The shared pointer keeps the operation alive, and the body is a reference to a
    // local that outlasts the task.
    runner.Start("switch", [](std::shared_ptr<const HttpOperation> op, std::string& out) -> Task {
        auto done = [op] { return op->Done(); };
        co_await WaitUntil{done};
        out = op->Response().body;
    }(op, body));
    EXPECT_FALSE(op->Done()) << "sending must not block";
    RunUntilDone(loop, op);
    // The task may have checked its condition before the operation finished in that frame, so one
    // more frame lets it resume and copy the body.
    loop.Advance(1.0 / 60);
    ASSERT_TRUE(op->Done());
    EXPECT_TRUE(op->Response().Succeeded());
    EXPECT_EQ(op->Response().status, 200);
    EXPECT_EQ(body, R"({"store_review": true})");
    // The parameters keep the order given, and the space in "1.0 beta" becomes %20.
    EXPECT_EQ(server.lastQuery_, "/event/switch?package=com.vexoria.bingo&version=1.0%20beta&os=android");
}

TEST(HttpClient, PostsMultipartTextFields) {
    LocalServer server;
    FrameLoop loop;
    HttpClient client(loop);
    auto op = client.Send(HttpRequest::PostForm(server.Base() + "/form", {{"uuid", "abc"}, {"name", "Zoë & co"}}));
    RunUntilDone(loop, op);
    EXPECT_TRUE(op->Response().Succeeded());
    // uuid was posted first but comes second, because the server lists fields by name.
    EXPECT_EQ(server.lastForm_, "name=Zoë & co;uuid=abc;");
}

TEST(HttpClient, FailuresAreFlaggedNotReportedAsSuccess) {
    LocalServer server;
    FrameLoop loop;
    HttpClient client(loop);
    struct Case {
        const char* name;
        HttpRequest request;
        bool connectionFailed, httpError, timedOut, tooLarge;
    };
    // The four flags are connectionFailed, httpError, timedOut and tooLarge. A time-out also
    // counts as a failed connection, whereas a 500 reply or a body of 100,000 bytes against a
    // limit of 1,000 sets only its own flag. An address that is not http or https is reported as a
    // failed connection too.
    const Case cases[] = {
        {"error status", HttpRequest::Get(server.Base() + "/fail"), false, true, false, false},
        {"refused", HttpRequest::Get("http://127.0.0.1:1/x"), true, false, false, false},
        {"timeout", HttpRequest::Get(server.Base() + "/slow").WithTimeouts(1, 0.3), true, false, true, false},
        {"too large", HttpRequest::Get(server.Base() + "/big").WithMaxBody(1000), false, false, false, true},
        {"not a web address", HttpRequest::Get("file:///etc/passwd"), true, false, false, false},
    };
    for (const auto& c : cases) {
        auto op = client.Send(c.request);
        RunUntilDone(loop, op);
        ASSERT_TRUE(op->Done()) << c.name;
        const auto& r = op->Response();
        EXPECT_FALSE(r.Succeeded()) << c.name;
        EXPECT_EQ(r.connectionFailed, c.connectionFailed) << c.name;
        EXPECT_EQ(r.httpError, c.httpError) << c.name;
        EXPECT_EQ(r.timedOut, c.timedOut) << c.name;
        EXPECT_EQ(r.bodyTooLarge, c.tooLarge) << c.name;
    }
    // Failed operations must leave the in-flight count as well, whatever way they ended.
    EXPECT_EQ(client.InFlight(), 0u);
}

TEST(HttpClient, WebUrlCheck) {
    for (const char* good : {"http://127.0.0.1:8080", "https://example.org/path?q=1"}) EXPECT_TRUE(HttpClient::IsWebUrl(good)) << good;
    // Besides foreign schemes this covers a missing host, a space in the host and a bare scheme
    // name.
    for (const char* bad : {"", "ftp://x", "file:///x", "http://", "https:///x", "http://a b", "javascript:alert(1)", "HTTP"})
        EXPECT_FALSE(HttpClient::IsWebUrl(bad)) << bad;
}
