#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <thread>

#include "engine/core/Scene.h"
#include "engine/net/EventSender.h"
#include "engine/prefs/SqliteDatabase.h"
#include "tests/engine/net/Collector.h"

using engine::EventOutbox;
using engine::EventSender;
using Mode = Collector::Mode;

namespace {

using Clock = std::chrono::steady_clock;
// Only a guard against a hung test; no test depends on how fast anything is.
constexpr auto kPatience = std::chrono::seconds(20);

// Fast retries and a short timeout, so failures come and go within a test.
EventSender::Settings QuickSettings(std::string endpoint) {
    EventSender::Settings settings;
    settings.endpoint = std::move(endpoint);
    settings.headers = {"Authorization: Bearer test-key"};
    settings.sendIntervalSeconds = 0.f;
    settings.firstRetrySeconds = 0.05f;
    settings.longestRetrySeconds = 0.2f;
    settings.timeoutSeconds = 0.5f;
    return settings;
}

class EventSenderTest : public ::testing::Test {
protected:
    EventSenderTest() {
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    ~EventSenderTest() override {
        sender.reset();
        outbox.reset();
        std::filesystem::remove_all(dir);
    }

    void Open(EventSender::Settings settings, int capacity = 100) {
        outbox.emplace(path, capacity);
        sender.emplace(*outbox, &web, std::move(settings));
    }
    std::vector<std::string> Append(int count) {
        for (int i = 0; i < count; ++i)
            outbox->Append("{\"name\":\"e" + std::to_string(i) +
                           "\",\"params\":{\"n\":" + std::to_string(i) + "}}");
        std::vector<std::string> ids;
        for (const auto& event : outbox->Oldest(count)) ids.push_back(event.id);
        return ids;
    }
    // Runs frames, the sender pumped in each, until `done` holds or patience runs out.
    template <class Condition>
    bool FramesUntil(Condition done) {
        const auto giveUp = Clock::now() + kPatience;
        while (!done() && Clock::now() < giveUp) {
            sender->Pump();
            scene.Frame(1.f / 60.f);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }
    void FramesFor(std::chrono::milliseconds span) {
        const auto end = Clock::now() + span;
        FramesUntil([&] { return Clock::now() >= end; });
    }

    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("nextbots-sender-" + std::to_string(::getpid()));
    std::string path = (dir / "events.sqlite").string();
    engine::Scene scene;
    engine::WebRequests& web = scene.AddSystem<engine::WebRequests>();
    std::optional<EventOutbox> outbox;
    std::optional<EventSender> sender;
};

TEST_F(EventSenderTest, ABatchReachesTheCollectorWithIdsAndKeyAndThenLeavesTheOutbox) {
    Collector collector;
    Open(QuickSettings(collector.Url()));
    const auto ids = Append(3);
    ASSERT_TRUE(FramesUntil([&] { return outbox->Length() == 0; }));
    const auto batches = collector.Batches();
    ASSERT_EQ(batches.size(), 1u);
    EXPECT_EQ(batches[0].authorization, "Bearer test-key");
    const auto& events = batches[0].body.at("events");
    ASSERT_EQ(events.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(events[i].at("id"), ids[i]);
        EXPECT_EQ(events[i].at("name"), "e" + std::to_string(i));
        EXPECT_EQ(events[i].at("params").at("n"), i);
    }
    EXPECT_EQ(outbox->Sent(), 3);
    EXPECT_TRUE(sender->LastError().empty());
}

TEST_F(EventSenderTest, AFailedBatchStaysAndIsDeliveredOnceTheCollectorRecovers) {
    struct Case {
        const char* name;
        Mode mode;
        int status;            // of a failed batch
        bool stopped;          // nothing listens: the connection is refused
        const char* errorHas;  // in LastError
    };
    const Case cases[] = {{"server error", Mode::Fail, 500, false, "HTTP status 500"},
                          {"unavailable", Mode::Fail, 503, false, "HTTP status 503"},
                          {"request timeout", Mode::Fail, 408, false, "HTTP status 408"},
                          {"too many requests", Mode::Fail, 429, false, "HTTP status 429"},
                          {"stalled", Mode::Stall, 500, false, "imed out"},
                          {"refused", Mode::Accept, 500, true, "onnect"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(path);
        auto collector = std::make_unique<Collector>(c.mode);
        collector->SetFailStatus(c.status);
        const std::string url = collector->Url();
        if (c.stopped) collector.reset();
        Open(QuickSettings(url));
        const auto ids = Append(4);
        ::testing::internal::CaptureStderr();
        ASSERT_TRUE(FramesUntil([&] { return sender->Failures() >= 2; }));
        ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(outbox->Length(), 4);
        EXPECT_EQ(outbox->Sent(), 0);
        EXPECT_EQ(outbox->Dropped(), 0);
        EXPECT_NE(sender->LastError().find(c.errorHas), std::string::npos) << sender->LastError();

        if (!collector) collector = std::make_unique<Collector>(Mode::Accept);
        collector->SetMode(Mode::Accept);
        sender->SetEndpoint(collector->Url());
        ASSERT_TRUE(FramesUntil([&] { return outbox->Length() == 0; }));
        EXPECT_EQ(collector->EventIds(), std::set<std::string>(ids.begin(), ids.end()));
        EXPECT_EQ(sender->Failures(), 0);
        sender.reset();
    }
}

// A client error other than a timeout or a rate limit will never be accepted: the batch is
// sent once, dropped and counted as such, logged once with its status, and the events that
// come after it go out without a back-off.
TEST_F(EventSenderTest, ABatchRefusedWithAClientErrorIsGivenUpAtOnceAndNotCountedAsSent) {
    for (const int status : {400, 401, 403, 404, 413, 422}) {
        SCOPED_TRACE(status);
        std::filesystem::remove(path);
        Collector collector(Mode::Fail);
        collector.SetFailStatus(status);
        auto settings = QuickSettings(collector.Url());
        settings.firstRetrySeconds = 60.f;
        settings.longestRetrySeconds = 60.f;
        Open(settings);
        Append(4);
        ::testing::internal::CaptureStderr();
        ASSERT_TRUE(FramesUntil([&] { return outbox->Length() == 0; }));
        const std::string log = ::testing::internal::GetCapturedStderr();
        const std::string said =
            "refused by the collector (HTTP status " + std::to_string(status) + "); 4 dropped";
        EXPECT_NE(log.find(said), std::string::npos) << log;
        EXPECT_EQ(log.find(said), log.rfind(said)) << log;
        EXPECT_EQ(log.find("trying again"), std::string::npos) << log;
        EXPECT_EQ(outbox->Sent(), 0);
        EXPECT_EQ(outbox->Dropped(), 4);
        EXPECT_EQ(sender->Failures(), 0);
        EXPECT_EQ(collector.Requests(), 1);

        collector.SetMode(Mode::Accept);
        const auto later = Append(1);
        ASSERT_TRUE(FramesUntil([&] { return outbox->Length() == 0; }));
        EXPECT_EQ(collector.Requests(), 2);
        EXPECT_EQ(collector.EventIds().count(later[0]), 1u);
        EXPECT_EQ(outbox->Sent(), 1);
        sender.reset();
        outbox.reset();
    }
}

// An event that is no JSON object can never be sent: it is dropped, the rest of its batch
// goes out, and only what went out counts as sent.
TEST_F(EventSenderTest, AnEventThatIsNoJsonObjectIsDroppedAndTheRestOfItsBatchDelivered) {
    Collector collector;
    Open(QuickSettings(collector.Url()));
    outbox->Append(R"({"name":"first"})");
    outbox->Append("[1, 2");
    outbox->Append(R"({"name":"last"})");
    ::testing::internal::CaptureStderr();
    ASSERT_TRUE(FramesUntil([&] { return outbox->Length() == 0 && !sender->Sending(); }));
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("is not a JSON object; dropped"), std::string::npos) << log;
    ASSERT_EQ(collector.Requests(), 1);
    const auto events = collector.Batches()[0].body.at("events");
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].at("name"), "first");
    EXPECT_EQ(events[1].at("name"), "last");
    EXPECT_EQ(outbox->Sent(), 2);
    EXPECT_EQ(outbox->Dropped(), 1);
}

// Events the outbox holds but cannot read (its table gone from under it) are reported with
// the file's path and backed off from like a failed batch, not read again every frame.
TEST_F(EventSenderTest, AnOutboxThatCannotBeReadIsReportedAndBackedOffFrom) {
    Collector collector;
    auto settings = QuickSettings(collector.Url());
    settings.firstRetrySeconds = 60.f;
    settings.longestRetrySeconds = 60.f;
    Open(settings);
    Append(2);
    ASSERT_TRUE(engine::SqliteDatabase(path).Execute("DROP TABLE events"));
    ::testing::internal::CaptureStderr();
    FramesFor(std::chrono::milliseconds(300));
    const std::string log = ::testing::internal::GetCapturedStderr();
    const std::string said = "event outbox " + path + ": cannot read the waiting events";
    EXPECT_NE(log.find(said), std::string::npos) << log;
    EXPECT_EQ(log.find(said), log.rfind(said)) << log;
    EXPECT_EQ(sender->Failures(), 1);
    EXPECT_EQ(sender->LastError(), "the outbox cannot be read");
    EXPECT_EQ(collector.Requests(), 0);
    EXPECT_EQ(outbox->Sent(), 0);
}

TEST_F(EventSenderTest, AfterAFailureNothingIsSentUntilTheBackOffHasPassed) {
    Collector collector(Mode::Fail);
    auto settings = QuickSettings(collector.Url());
    settings.firstRetrySeconds = 60.f;
    settings.longestRetrySeconds = 60.f;
    Open(settings);
    Append(2);
    ::testing::internal::CaptureStderr();
    ASSERT_TRUE(FramesUntil([&] { return sender->Failures() == 1; }));
    const std::string log = ::testing::internal::GetCapturedStderr();
    sender->SendSoon();  // a flush does not hammer a failing collector
    outbox->Append(R"({"name":"later"})");
    FramesFor(std::chrono::milliseconds(300));
    EXPECT_EQ(collector.Requests(), 1);
    EXPECT_FALSE(sender->Sending());
    EXPECT_NE(log.find("not delivered (HTTP status 500); trying again in "), std::string::npos)
        << log;
    EXPECT_EQ(log.find("test-key"), std::string::npos) << log;
}

TEST_F(EventSenderTest, EventsGatherBetweenBatchesUntilAFlushSendsThemAtOnce) {
    Collector collector;
    auto settings = QuickSettings(collector.Url());
    settings.sendIntervalSeconds = 60.f;
    Open(settings);
    Append(1);
    ASSERT_TRUE(FramesUntil([&] { return outbox->Length() == 0; }));
    Append(2);
    FramesFor(std::chrono::milliseconds(200));
    EXPECT_EQ(collector.Requests(), 1);
    sender->SendSoon();
    ASSERT_TRUE(FramesUntil([&] { return outbox->Length() == 0; }));
    EXPECT_EQ(collector.Requests(), 2);
}

TEST_F(EventSenderTest, WithNoEndpointEventsStayAndNoRequestIsMade) {
    Collector collector;
    Open(QuickSettings(""), 5);
    Append(8);
    sender->SendSoon();
    FramesFor(std::chrono::milliseconds(200));
    EXPECT_EQ(web.Pending(), 0);
    EXPECT_EQ(collector.Requests(), 0);
    EXPECT_EQ(outbox->Length(), 5);
    EXPECT_EQ(outbox->Dropped(), 3);
}

TEST_F(EventSenderTest, ABatchAnsweredAfterItsSenderIsGoneChangesNothing) {
    Collector collector(Mode::Stall);
    Open(QuickSettings(collector.Url()));
    Append(2);
    ASSERT_TRUE(FramesUntil([&] { return collector.Requests() == 1; }));
    sender.reset();
    collector.SetMode(Mode::Accept);
    const auto giveUp = Clock::now() + kPatience;
    while (web.Pending() > 0 && Clock::now() < giveUp) scene.Frame(1.f / 60.f);
    EXPECT_EQ(web.Pending(), 0);
    EXPECT_EQ(outbox->Length(), 2);  // kept: it is sent again by the next sender
}

// The child queues events and has a batch on its way to a collector that never answers when
// it is killed; the outbox opened afresh still holds them all, and they arrive once. Each round
// has a stalled collector of its own, so nothing an earlier child sent is taken for this one's
// batch, and the kill waits for that batch itself, whatever the machine's load.
TEST_F(EventSenderTest, AProcessKilledBetweenQueueingAndDeliveryLosesNoEvent) {
    Collector collector;
    for (int round = 0; round < 5; ++round) {
        SCOPED_TRACE(round);
        std::filesystem::remove(path);
        Collector stalled(Mode::Stall);
        const int queued = 20 + round * 7;
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            EventOutbox own(path, 1000);
            engine::Scene childScene;
            auto& childWeb = childScene.AddSystem<engine::WebRequests>();
            EventSender childSender(own, &childWeb, QuickSettings(stalled.Url()));
            for (int i = 0; i < queued; ++i)
                own.Append("{\"name\":\"e" + std::to_string(i) + "\"}");
            while (true) {
                childSender.Pump();
                childScene.Frame(1.f / 60.f);
            }
        }
        // The child sends only once everything is queued: its batch arriving says both.
        const auto giveUp = Clock::now() + kPatience;
        while (stalled.Requests() == 0 && Clock::now() < giveUp)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        // Killed a little later into the batch's wait each round.
        std::this_thread::sleep_for(std::chrono::milliseconds(round * 3));
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
        const auto batches = stalled.Batches();
        ASSERT_FALSE(batches.empty()) << "the child's batch never arrived";
        EXPECT_EQ(batches[0].body.at("events").size(), static_cast<std::size_t>(queued));

        Open(QuickSettings(collector.Url()), 1000);
        ASSERT_EQ(outbox->Length(), queued);
        const auto waiting = outbox->Oldest(queued);
        ASSERT_TRUE(FramesUntil([&] { return outbox->Length() == 0; }));
        for (const auto& event : waiting) EXPECT_EQ(collector.EventIds().count(event.id), 1u);
        sender.reset();
        outbox.reset();
    }
}

}  // namespace
