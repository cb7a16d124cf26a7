/*
 * Tests random draws, console commands and the repair and cutting of UTF-8 text. The console tests
 * share a fixture with two commands, whose effects land in value and output. A line given to
 * Execute runs at once, while Enqueue stores a script until Pump runs it, and a hold makes Pump
 * leave the script waiting until its frames have passed, its condition turns or its limit is
 * reached.
 */
#include <gtest/gtest.h>

#include "engine/core/Console.h"
#include "engine/core/Random.h"
#include "engine/core/Utf8.h"
#include "tests/engine/core/Recorder.h"

using namespace engine;

namespace {

TEST(RandomTest, IntegerRangesExcludeTheUpperEndAndFloatRangesIncludeBoth) {
    // The fixed seed makes each run draw the same numbers, so the check that both 0 and 2 turn up
    // cannot fail by chance on some runs only.
    Random::Seed(7);
    bool sawLow = false, sawHighMinusOne = false;
    for (int i = 0; i < 10000; ++i) {
        const int v = Random::Range(0, 3);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 3);
        sawLow |= v == 0;
        sawHighMinusOne |= v == 2;
        const float f = Random::Range(-1.f, 1.f);
        ASSERT_GE(f, -1.f);
        ASSERT_LE(f, 1.f);
        ASSERT_LE(glm::length(Random::InsideUnitSphere()), 1.f);
    }
    EXPECT_TRUE(sawLow && sawHighMinusOne);
    // With its upper end excluded, the range from 5 to 5 holds no integer, yet the lower bound
    // comes back.
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_FLOAT_EQ(Random::Range(2.f, 2.f), 2.f);
}

TEST(RandomTest, TheSameSeedGivesTheSameDraws) {
    Random::Seed(42);
    const float a = Random::Value();
    const int b = Random::Range(0, 1000);
    Random::Seed(42);
    EXPECT_EQ(Random::Value(), a);
    EXPECT_EQ(Random::Range(0, 1000), b);
}

struct ConsoleFixture : ::testing::Test, SceneFixture {
    Console console;
    std::vector<std::string> output;
    int value = 0;
    ConsoleFixture() {
        console.SetOutput([this](std::string_view s) { output.emplace_back(s); });
        console.Register(
            {"set", "<n>", "set the value", 1, 1, [this](const Console::Args& a, std::string& out) {
                 // Only digits pass, so a minus sign is refused. A number too large for int still
                 // reaches stoi, which throws, and the console turns that into an error line.
                 if (a[0].empty() || a[0].find_first_not_of("0123456789") != std::string::npos) {
                     out = "not a number: " + a[0];
                     return false;
                 }
                 value = std::stoi(a[0]);
                 return true;
             }});
        // With -1 as the highest count there is no upper limit, and the rest of the line arrives
        // whole in a[0], with its spaces and quotes, as the tests below show.
        console.Register({"say", "<text>", "print the text", 1, -1,
                          [](const Console::Args& a, std::string& out) {
                              out = a[0];
                              return true;
                          }});
    }
};

struct BadLine {
    const char* line;
    const char* error;
};

TEST_F(ConsoleFixture, ABadCommandPrintsOneErrorLineAndChangesNothing) {
    const BadLine cases[] = {
        {"nope", "error: unknown command 'nope' (try help)"},
        {"set", "error: set: usage: set <n>"},
        {"set 1 2", "error: set: usage: set <n>"},
        {"set x", "error: set: not a number: x"},
        {"set 99999999999", "error: set: failed: stoi"},  // the handler throws
    };
    for (const auto& c : cases) {
        output.clear();
        EXPECT_FALSE(console.Execute(c.line)) << c.line;
        EXPECT_EQ(output, std::vector<std::string>{c.error}) << c.line;
        EXPECT_EQ(value, 0);
    }
    EXPECT_EQ(console.Failures(), 5);
}

TEST_F(ConsoleFixture, ScriptsSplitOnSemicolonsKeepQuotesAndHoldOnWaits) {
    // The semicolon within the quotes does not split, so this makes three commands, and one Pump
    // runs them all.
    console.Enqueue("set 1; say \"a; b\"\nset 2");
    console.Pump();
    EXPECT_EQ(value, 2);
    EXPECT_EQ(output, std::vector<std::string>{"\"a; b\""});

    console.Enqueue("set 3");
    // The hold comes after set 3 was queued and still stops it, so it acts on Pump and not on
    // Enqueue.
    console.HoldFrames(2);
    console.Pump();
    EXPECT_EQ(value, 2);
    Frames(2);
    console.Pump();
    EXPECT_EQ(value, 3);
    EXPECT_TRUE(console.Idle());
}

// A hold on a condition lets the script go on the frame it turns, or at its limit; once let go
// it never holds again, though the condition turns back.
TEST_F(ConsoleFixture, AConditionHoldsTheScriptUntilItTurnsOrItsLimitPasses) {
    bool pending = true;
    console.Enqueue("set 1");
    console.HoldWhile([&pending] { return pending; }, 10.f);
    Frames(3);
    console.Pump();
    EXPECT_EQ(value, 0);
    pending = false;
    console.Pump();
    EXPECT_EQ(value, 1);
    pending = true;
    console.Enqueue("set 2");
    console.Pump();
    EXPECT_EQ(value, 2);

    console.Enqueue("set 3");
    console.HoldWhile([] { return true; }, 0.5f);
    // 20 frames are 0.33 s, short of the 0.5 s limit; 40 frames are 0.67 s, and the script goes on
    // though the condition still holds.
    Frames(20);
    console.Pump();
    EXPECT_EQ(value, 2);
    Frames(20);
    console.Pump();
    EXPECT_EQ(value, 3);
    EXPECT_TRUE(console.Idle());
}

TEST_F(ConsoleFixture, ArgumentsArriveAsValidUtf8) {
    EXPECT_TRUE(console.Execute("say caf\xC3\xA9 \xFF\xFE"));
    EXPECT_EQ(output, std::vector<std::string>{"caf\xC3\xA9 \xEF\xBF\xBD\xEF\xBF\xBD"});
}

TEST(Utf8Text, BrokenSequencesAreReplacedAndCutsKeepWholeCharacters) {
    struct Case {
        const char* in;
        const char* valid;
    };
    // Each broken byte gets a replacement character of its own: the overlong form of two bytes
    // gives two, the surrogate of three bytes gives three.
    const Case cases[] = {
        {"plain", "plain"},
        {"\xE4\xB8\xAD\xE6\x96\x87", "\xE4\xB8\xAD\xE6\x96\x87"},  // Chinese stays
        {"\xFF\xFE", "\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"a\xC3", "a\xEF\xBF\xBD"},                                // cut sequence
        {"\xC0\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD"},                  // overlong '/'
        {"\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // a surrogate
        {"\xF4\x90\x80\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ValidUtf8(c.in), c.valid) << c.in;
        EXPECT_TRUE(IsValidUtf8(ValidUtf8(c.in)));
    }
    // The limit counts characters and not bytes, so 2 keeps both three-byte characters and drops
    // the x.
    EXPECT_EQ(TruncateUtf8("\xE4\xB8\xAD\xE6\x96\x87x", 2), "\xE4\xB8\xAD\xE6\x96\x87");
    EXPECT_EQ(TruncateUtf8("ab", 5), "ab");
}

TEST_F(ConsoleFixture, DumpGathersTheSections) {
    // The section's function is called when Dump runs, so it sees the 5 that is set after it was
    // added.
    console.AddDumpSection("value", [this] { return value; });
    value = 5;
    EXPECT_EQ(console.Dump()["value"], 5);
}

TEST(CommandLineWords, QuotesGroupWords) {
    // Two spaces in a row make no empty word, and the quotes are dropped from the words they
    // group.
    EXPECT_EQ(SplitCommandLine("give  \"Big Bob\" Jump"),
              (std::vector<std::string>{"give", "Big Bob", "Jump"}));
    EXPECT_TRUE(SplitCommandLine("   ").empty());
}

}  // namespace
