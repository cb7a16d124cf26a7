/*
 * Checks the event outbox, a queue kept in an SQLite file, through its whole cycle: events are
 * appended, read oldest first, then removed as delivered or given up, with counts of those sent
 * and dropped. Several tests close the outbox at the end of an inner scope and open the same path
 * again, to show that what they check is in the file and not only in memory.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>
#include <thread>

#include "engine/net/EventOutbox.h"

using engine::EventOutbox;

namespace {

class EventOutboxTest : public ::testing::Test {
protected:
    EventOutboxTest() {
        // Clears what an earlier run with the same process id may have left behind. The id in the
        // name keeps test processes running side by side out of each other's files.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    ~EventOutboxTest() override { std::filesystem::remove_all(dir); }

    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("nextbots-outbox-" + std::to_string(::getpid()));
    // Declared after `dir` because it is built from it, and members are initialised in the order
    // of their declaration.
    std::string path = (dir / "events.sqlite").string();
};

std::vector<std::string> Bodies(const std::vector<EventOutbox::Event>& events) {
    std::vector<std::string> bodies;
    for (const auto& event : events) bodies.push_back(event.body);
    return bodies;
}

TEST_F(EventOutboxTest, EventsSurviveAReopeningInOrderEachWithItsOwnId) {
    std::vector<EventOutbox::Event> before;
    {
        // The scope closes the first outbox before the second one opens the file.
        EventOutbox outbox(path, 10);
        for (const char* body : {R"({"n":1})", R"({"n":2})", R"({"n":3})"})
            ASSERT_TRUE(outbox.Append(body));
        before = outbox.Oldest(10);
    }
    EventOutbox reopened(path, 10);
    EXPECT_EQ(reopened.Length(), 3);
    const auto after = reopened.Oldest(10);
    EXPECT_EQ(Bodies(after), (std::vector<std::string>{R"({"n":1})", R"({"n":2})", R"({"n":3})"}));
    std::set<std::string> ids;
    for (std::size_t i = 0; i < after.size(); ++i) {
        // The id belongs to the stored event: reading it again, even after a reopening, must not
        // make a new one.
        EXPECT_EQ(after[i].id, before[i].id);
        EXPECT_EQ(after[i].id.size(), 32u);
        EXPECT_EQ(after[i].id.find_first_not_of("0123456789abcdef"), std::string::npos);
        ids.insert(after[i].id);
    }
    EXPECT_EQ(ids.size(), 3u);
    // Oldest takes its argument as a limit, so three waiting events give two here.
    EXPECT_EQ(Bodies(reopened.Oldest(2)).size(), 2u);
}

TEST_F(EventOutboxTest, PastItsCapacityTheOldestAreDroppedAndTheDropIsCounted) {
    {
        EventOutbox outbox(path, 3);
        for (int i = 1; i <= 5; ++i) outbox.Append("{\"n\":" + std::to_string(i) + "}");
        EXPECT_EQ(outbox.Length(), 3);
        // Five events into a capacity of 3 push out the first two, and the count of drops is
        // itself kept in the file.
        EXPECT_EQ(outbox.Dropped(), 2);
    }
    EventOutbox reopened(path, 3);
    EXPECT_EQ(reopened.Dropped(), 2);
    EXPECT_EQ(Bodies(reopened.Oldest(10)),
              (std::vector<std::string>{R"({"n":3})", R"({"n":4})", R"({"n":5})"}));
}

TEST_F(EventOutboxTest, DeliveredEventsAreForgottenAndCountedAsSent) {
    EventOutbox outbox(path, 10);
    for (int i = 1; i <= 4; ++i) outbox.Append("{\"n\":" + std::to_string(i) + "}");
    const auto batch = outbox.Oldest(3);
    outbox.Append(R"({"n":5})");  // arrives while the batch is on its way
    // Removal goes by row, up to and including the last of the batch. Events 1 to 3 go, while 4,
    // which was not in the batch, and 5, which came later, stay.
    ASSERT_TRUE(outbox.RemoveThrough(batch.back().row, EventOutbox::Outcome::Delivered));
    EXPECT_EQ(outbox.Length(), 2);
    EXPECT_EQ(outbox.Sent(), 3);
    EXPECT_EQ(Bodies(outbox.Oldest(10)), (std::vector<std::string>{R"({"n":4})", R"({"n":5})"}));
    // Another file starts its own count at 0.
    EXPECT_EQ(EventOutbox(path + "-other", 10).Sent(), 0);
}

// Every event appended is counted once: still waiting, sent or dropped. Events of a batch on
// its way that the capacity drops before the answer stay counted as dropped only; a batch
// given up counts as dropped, never as sent; and the counts survive a reopening.
TEST_F(EventOutboxTest, EachEventIsCountedOnceAsWaitingSentOrDropped) {
    struct Case {
        const char* name;
        EventOutbox::Outcome outcome;
        long long sent, dropped;
    };
    // Five events go into a capacity of 3, so 1 and 2 are dropped before the answer comes and only
    // 3 is left of the batch. Delivered gives 1 sent, 2 dropped and 2 waiting; given up gives 0, 3
    // and 2. Both add up to 5.
    const Case cases[] = {{"delivered", EventOutbox::Outcome::Delivered, 1, 2},
                          {"given up", EventOutbox::Outcome::GivenUp, 0, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs a new file, or the counts of the one before would carry over.
        std::filesystem::remove(path);
        {
            EventOutbox outbox(path, 3);
            for (int i = 1; i <= 3; ++i) outbox.Append("{\"n\":" + std::to_string(i) + "}");
            const auto batch = outbox.Oldest(3);
            // Two more while the batch is on its way push two of it out.
            for (int i = 4; i <= 5; ++i) outbox.Append("{\"n\":" + std::to_string(i) + "}");
            ASSERT_TRUE(outbox.RemoveThrough(batch.back().row, c.outcome));
            EXPECT_EQ(Bodies(outbox.Oldest(10)),
                      (std::vector<std::string>{R"({"n":4})", R"({"n":5})"}));
        }
        EventOutbox reopened(path, 3);
        EXPECT_EQ(reopened.Sent(), c.sent);
        EXPECT_EQ(reopened.Dropped(), c.dropped);
        EXPECT_EQ(reopened.Length() + reopened.Sent() + reopened.Dropped(), 5);
    }
}

TEST_F(EventOutboxTest, AnEventGivenUpLeavesTheOthersWaitingAndCountsAsDropped) {
    EventOutbox outbox(path, 10);
    for (int i = 1; i <= 3; ++i) outbox.Append("{\"n\":" + std::to_string(i) + "}");
    // Takes out the middle event alone, where RemoveThrough would have taken the first one with
    // it.
    ASSERT_TRUE(outbox.GiveUp(outbox.Oldest(3)[1].row));
    EXPECT_EQ(Bodies(outbox.Oldest(10)), (std::vector<std::string>{R"({"n":1})", R"({"n":3})"}));
    EXPECT_EQ(outbox.Length(), 2);
    EXPECT_EQ(outbox.Dropped(), 1);
    EXPECT_EQ(outbox.Sent(), 0);
}

// The log is checkpointed on the outbox's own thread, every hundred commits: it stays small
// (never checkpointed, three thousand events would grow it past 20 MB), and nothing copied
// back into the file alongside the appends is lost or reordered.
TEST_F(EventOutboxTest, TheLogIsCheckpointedAlongsideTheAppendsAndLosesNothing) {
    constexpr int kRounds = 30, kPerRound = 100;
    {
        EventOutbox outbox(path, kRounds * kPerRound);
        for (int round = 0; round < kRounds; ++round) {
            for (int i = 0; i < kPerRound; ++i)
                ASSERT_TRUE(outbox.Append("{\"n\":" + std::to_string(round * kPerRound + i) + "}"));
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
            // Rounds count from 0, so after round r at least r + 1 checkpoints must have been
            // made. Waiting here keeps the appends from running ahead of the other thread, and the
            // deadline turns a checkpoint that never comes into a failure instead of a hang.
            while (outbox.Checkpoints() <= round && std::chrono::steady_clock::now() < deadline)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            ASSERT_GT(outbox.Checkpoints(), round) << "no checkpoint after round " << round;
        }
        // Measured while the outbox is open, since SQLite normally deletes the log when the last
        // connection closes. The limit is 4 MiB.
        EXPECT_LT(std::filesystem::file_size(path + "-wal"), 4u << 20);
    }
    EventOutbox reopened(path, kRounds * kPerRound);
    const auto events = reopened.Oldest(kRounds * kPerRound);
    ASSERT_EQ(events.size(), static_cast<std::size_t>(kRounds * kPerRound));
    // The bodies are numbered straight through all rounds, so a lost, repeated or misplaced event
    // shows at its own index.
    for (int n = 0; n < kRounds * kPerRound; ++n)
        ASSERT_EQ(events[n].body, "{\"n\":" + std::to_string(n) + "}");
}

TEST_F(EventOutboxTest, ADamagedFileIsKeptAsideAndAnEmptyOutboxTakesItsPlace) {
    std::ofstream(path) << "these bytes were never an SQLite database, but long enough to "
                           "look like a header of one to a careless reader............";
    ::testing::internal::CaptureStderr();
    EventOutbox outbox(path, 10);
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_TRUE(outbox.IsOpen());
    EXPECT_NE(log.find("event outbox " + path + " is damaged"), std::string::npos) << log;
    EXPECT_TRUE(outbox.Append(R"({"n":1})"));
    int aside = 0;
    // rfind with position 0 tests for a prefix, and each match adds 1. The damaged file must still
    // be in the folder under its new name, exactly once.
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        aside += entry.path().filename().string().rfind("events.sqlite.broken-", 0) == 0;
    EXPECT_EQ(aside, 1);
}

TEST_F(EventOutboxTest, AnOutboxThatCannotBeOpenedRefusesEventsAndSaysWhy) {
    ::testing::internal::CaptureStderr();
    // SQLite creates a missing file but not a missing folder, so the opening fails.
    EventOutbox outbox((dir / "missing-folder" / "events.sqlite").string(), 10);
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_FALSE(outbox.IsOpen());
    // An outbox that did not open can still be called, and reports the event as not stored.
    EXPECT_FALSE(outbox.Append(R"({"n":1})"));
    EXPECT_NE(log.find("cannot open event outbox"), std::string::npos) << log;
}

}  // namespace
