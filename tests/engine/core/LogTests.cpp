/*
 * Checks how log files are rolled over, both when SetFile is called again and when one run writes
 * past Log::kMostBytes. The directory carries the process id, so test processes running side by
 * side do not share files.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/core/Log.h"

using engine::Log;

namespace {

class LogFileTest : public ::testing::Test {
protected:
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("nextbots-log-" + std::to_string(::getpid()));
    void SetUp() override {
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        Log::SetQuiet(true);
    }
    void TearDown() override {
        // Log is set through static calls, so what the test changed would otherwise carry over
        // into later tests.
        Log::SetFile("");
        Log::SetQuiet(false);
        std::filesystem::remove_all(dir);
    }
    std::string Read(const char* name) const {
        std::ifstream in(dir / name);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    std::string Path() const { return (dir / "log.txt").string(); }
};

TEST_F(LogFileTest, EachRunStartsAFileAndTheLastThreeRunsAreKept) {
    for (int run = 1; run <= 5; ++run) {
        Log::SetFile(Path());
        Log::Info("run ", run);
    }
    EXPECT_EQ(Read("log.txt"), "run 5\n");
    EXPECT_EQ(Read("log.1.txt"), "run 4\n");
    // Each new run moves the older files up one number, so after five runs run 2 sits here and run
    // 1 is gone.
    EXPECT_EQ(Read("log.3.txt"), "run 2\n");
    EXPECT_FALSE(std::filesystem::exists(dir / "log.4.txt"));
}

TEST_F(LogFileTest, ALongRunStartsANewFileInsteadOfGrowingForever) {
    Log::SetFile(Path());
    const std::string line(1000, 'x');
    // Each pass adds 1001 bytes, the line and its newline, and the loop ends once the total has
    // passed the limit.
    for (std::size_t written = 0; written <= Log::kMostBytes; written += line.size() + 1)
        Log::Info(line);
    Log::Info("after");
    EXPECT_EQ(Read("log.txt"), "after\n");
    EXPECT_LE(std::filesystem::file_size(dir / "log.1.txt"), Log::kMostBytes + line.size() + 1);
}

}  // namespace
