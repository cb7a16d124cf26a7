/*
 * Exercises WebRequests over real sockets, with a LoopbackServer in the same process as the other
 * end. A test starts a request, steps scene frames until the callback has stored a response, then
 * checks that response, the raw text the server recorded and, in some cases, the captured stderr
 * log. Callbacks are delivered from within scene frames, so a test that steps none sees none.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <thread>

#include "engine/net/WebRequests.h"
#include "tests/engine/net/LoopbackServer.h"

using engine::WebRequests;
using engine::WebResponse;

namespace {

using Clock = std::chrono::steady_clock;
// Only a guard against a hung test; no test depends on how fast anything is.
constexpr auto kPatience = std::chrono::seconds(20);

class WebRequestsTest : public ::testing::Test {
protected:
    // Runs frames until `done` holds or patience runs out.
    template <class Condition>
    bool FramesUntil(Condition done) {
        const auto giveUp = Clock::now() + kPatience;
        while (!done() && Clock::now() < giveUp) {
            scene.Frame(1.f / 60.f);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // Asked once more, so a condition met by the very last frame still counts as success.
        return done();
    }

    // Starts a GET and runs frames until its callback has run.
    WebResponse FetchWithin(const std::string& url, float timeoutSeconds) {
        std::optional<WebResponse> got;
        web.Get(
            url, {}, [&](const WebResponse& r) { got = r; }, timeoutSeconds);
        EXPECT_TRUE(FramesUntil([&] { return got.has_value(); }));
        // If patience ran out, a default response is returned, so the caller's checks go on
        // without reading an empty optional.
        return got.value_or(WebResponse{});
    }

    // Must be declared before web, whose initializer adds the system to this scene.
    engine::Scene scene;
    WebRequests& web = scene.AddSystem<WebRequests>();
};

TEST_F(WebRequestsTest, AGetDeliversStatusAndBodyToItsCallbackOnTheMainThread) {
    LoopbackServer server({200, "{\"country\":\"DE\"}"});
    std::optional<WebResponse> got;
    std::thread::id calledOn;
    web.Get(server.Url("/json?key=secret"), {"X-Client: nextbots"}, [&](const WebResponse& r) {
        got = r;
        calledOn = std::this_thread::get_id();
    });
    ASSERT_TRUE(FramesUntil([&] { return got.has_value(); }));
    EXPECT_EQ(got->status, 200);
    EXPECT_EQ(got->body, "{\"country\":\"DE\"}");
    EXPECT_TRUE(got->Succeeded());
    // Frames are stepped on the test's own thread, so equal ids show the callback ran inside a
    // frame and not on a network thread.
    EXPECT_EQ(calledOn, std::this_thread::get_id());
    ASSERT_EQ(server.Requests().size(), 1u);
    // rfind with position 0 can only match at the start, so this is a prefix test on the request
    // line.
    EXPECT_EQ(server.Requests()[0].rfind("GET /json?key=secret HTTP/1.1\r\n", 0), 0u);
    EXPECT_NE(server.Requests()[0].find("\r\nX-Client: nextbots\r\n"), std::string::npos);
    EXPECT_EQ(web.Pending(), 0);
}

TEST_F(WebRequestsTest, APostSendsItsBodyAndContentTypeToTheServer) {
    LoopbackServer server({204, ""});
    const std::string body = "{\"event\":\"level_start\",\"level\":3}";
    std::optional<WebResponse> got;
    web.Post(server.Url("/events"), body, "application/json", {},
             [&](const WebResponse& r) { got = r; });
    ASSERT_TRUE(FramesUntil([&] { return got.has_value(); }));
    EXPECT_EQ(got->status, 204);
    const std::string request = server.Requests().at(0);
    EXPECT_EQ(request.rfind("POST /events HTTP/1.1\r\n", 0), 0u);
    EXPECT_NE(request.find("\r\nContent-Type: application/json\r\n"), std::string::npos);
    // The body starts 4 characters after the start of the blank-line marker.
    EXPECT_EQ(request.substr(request.find("\r\n\r\n") + 4), body);
}

TEST_F(WebRequestsTest, AHeaderWithALineBreakIsDroppedRatherThanSplitIntoTwo) {
    LoopbackServer server({200, ""});
    std::optional<WebResponse> got;
    ::testing::internal::CaptureStderr();
    web.Get(server.Url("/"), {"X-Name: a\r\nX-Injected: yes", "X-Kept: 1"},
            [&](const WebResponse& r) { got = r; });
    // The capture ends before any frame is stepped, so the warning has to be written by the time
    // Get returns.
    const std::string log = ::testing::internal::GetCapturedStderr();
    ASSERT_TRUE(FramesUntil([&] { return got.has_value(); }));
    const std::string request = server.Requests().at(0);
    EXPECT_EQ(request.find("X-Injected"), std::string::npos) << request;
    EXPECT_NE(request.find("\r\nX-Kept: 1\r\n"), std::string::npos) << request;
    EXPECT_NE(log.find("header with a line break dropped"), std::string::npos) << log;
}

TEST_F(WebRequestsTest, AnErrorStatusIsAResponseNotAFailure) {
    LoopbackServer server({404, "not here"});
    const WebResponse response = FetchWithin(server.Url("/missing"), 10.f);
    EXPECT_EQ(response.status, 404);
    EXPECT_EQ(response.body, "not here");
    // The error text is for requests that got no response; a 404 leaves it empty, yet Succeeded is
    // still false.
    EXPECT_TRUE(response.error.empty());
    EXPECT_FALSE(response.Succeeded());
}

TEST_F(WebRequestsTest, AServerThatNeverAnswersEndsInATimeout) {
    // The third value makes the server read the request and hold the connection open, so only the
    // client's timeout can end it.
    LoopbackServer server({200, "", false});
    ::testing::internal::CaptureStderr();
    std::string url = server.Url("/slow?token=abc");
    url.insert(url.find("//") + 2, "player:hunter2@");
    const WebResponse response = FetchWithin(url, 0.3f);
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(response.status, 0);
    EXPECT_NE(response.error.find("timed out"), std::string::npos) << response.error;
    EXPECT_NE(log.find("web request GET " + server.Url("/slow") + " failed"), std::string::npos)
        << log;
    for (const char* secret : {"token", "player", "hunter2"})
        EXPECT_EQ(log.find(secret), std::string::npos) << log;
}

TEST_F(WebRequestsTest, ARefusedConnectionIsReportedAsAnError) {
    std::string url;
    {
        // Lives only long enough to obtain a port; once it is destroyed nothing listens there and
        // the connection is refused.
        LoopbackServer closed({});
        url = closed.Url("/");
    }
    ::testing::internal::CaptureStderr();
    const WebResponse response = FetchWithin(url, 10.f);
    ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(response.status, 0);
    EXPECT_FALSE(response.error.empty());
}

TEST_F(WebRequestsTest, OnlyHttpAndHttpsAddressesAreFetched) {
    ::testing::internal::CaptureStderr();
    const WebResponse response = FetchWithin("file:///etc/passwd", 10.f);
    ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(response.status, 0);
    // An empty body shows that no file content came through along with the error.
    EXPECT_TRUE(response.body.empty());
    EXPECT_FALSE(response.error.empty());
}

TEST_F(WebRequestsTest, AFinishedRequestWaitsForTheNextFrameToRunItsCallback) {
    LoopbackServer server({200, "ok"});
    int calls = 0;
    web.Get(server.Url("/"), {}, [&](const WebResponse&) { ++calls; });
    const auto giveUp = Clock::now() + kPatience;
    // No frame is stepped here, so the request has to finish without the scene's help.
    while (web.Finished() == 0 && Clock::now() < giveUp)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_EQ(web.Finished(), 1);
    EXPECT_EQ(calls, 0);
    // A finished request stays pending until its callback has run.
    EXPECT_EQ(web.Pending(), 1);
    scene.Frame(1.f / 60.f);
    EXPECT_EQ(calls, 1);
    // A second frame shows that the callback is not run again.
    scene.Frame(1.f / 60.f);
    EXPECT_EQ(calls, 1);
}

// Uses its own scene rather than the fixture's, because the scene must be destroyed before the
// final check. The server and the counter are declared outside the inner block and so outlive it.
TEST(WebRequestsShutdownTest, RequestsStillRunningAreCancelledAndNeverCallBack) {
    LoopbackServer server({200, "", false});
    int calls = 0;
    {
        engine::Scene scene;
        auto& web = scene.AddSystem<WebRequests>();
        web.Get(server.Url("/hang"), {}, [&](const WebResponse&) { ++calls; });
        // Waits until the server holds the request, so the scene is torn down with it truly under
        // way.
        const auto giveUp = Clock::now() + kPatience;
        while (server.Requests().empty() && Clock::now() < giveUp) scene.Frame(1.f / 60.f);
        ASSERT_EQ(server.Requests().size(), 1u);
    }
    EXPECT_EQ(calls, 0);
}

}  // namespace
