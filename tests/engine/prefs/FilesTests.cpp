/*
 * Checks that engine::Files gives back exactly what was written, reports failures both in its
 * result and on stderr, and replaces a file as a whole. The last test kills a writing process
 * again and again to show that a reader finds no half-written file. Each test works in a temporary
 * folder of its own.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <thread>

#include "engine/prefs/Files.h"
#include "tests/engine/prefs/TempFolder.h"

using engine::Files;

namespace {

class FilesTest : public ::testing::Test {
protected:
    TempFolder folder;
    std::string path = folder / "data";
};

TEST_F(FilesTest, AWrittenFileIsReadBackByteForByte) {
    // The length 5 is given because the literal alone would end at the zero byte. The empty text
    // must come back as empty text and not as a failed read; 1 << 20 makes a text of 1 MiB.
    const std::string cases[] = {"", "{\"Version\":\"v04292023_b\"}", std::string("a\0b\nc", 5),
                                 std::string(1 << 20, 'x')};
    for (const std::string& text : cases) {
        ASSERT_TRUE(Files::WriteAtomic(path, text));
        EXPECT_EQ(Files::ReadText(path), text);
    }
}

TEST_F(FilesTest, ReadingWhatIsNotAFileLogsItsPathAndGivesNothing) {
    // Nothing has been written at path yet, and the second entry is a folder. Exists answers false
    // for both, so it stands for a file and not for whatever bears the name.
    const std::string cases[] = {path, folder.Path().string()};
    for (const std::string& unreadable : cases) {
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(Files::ReadText(unreadable), std::nullopt);
        const std::string log = ::testing::internal::GetCapturedStderr();
        EXPECT_NE(log.find("error: cannot read " + unreadable + ": "), std::string::npos) << log;
        EXPECT_FALSE(Files::Exists(unreadable));
    }
}

TEST_F(FilesTest, AWriteThatCannotHappenLogsAndLeavesTheOldFile) {
    ASSERT_TRUE(Files::WriteAtomic(path, "old"));
    const std::string unwritable = folder / "no-such-folder/data";
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(Files::WriteAtomic(unwritable, "new"));
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("error: cannot write " + unwritable), std::string::npos) << log;
    EXPECT_EQ(Files::ReadText(path), "old");
}

TEST_F(FilesTest, ADamagedFileMovedAsideKeepsItsContentUnderANewName) {
    ASSERT_TRUE(Files::WriteAtomic(path, "{broken"));
    const auto first = Files::MoveAside(path);
    ASSERT_TRUE(Files::WriteAtomic(path, "{broken again"));
    // Starts from the same path as the first move, so it has to find another name or it would
    // replace the first copy.
    const auto second = Files::MoveAside(path);
    ASSERT_TRUE(first && second);
    EXPECT_NE(*first, *second);
    EXPECT_EQ(Files::ReadText(*first), "{broken");
    EXPECT_EQ(Files::ReadText(*second), "{broken again");
    EXPECT_FALSE(Files::Exists(path));
}

// The child rewrites the file forever, alternating two large contents; whenever it is
// killed, the file must hold one of them whole.
TEST_F(FilesTest, AProcessKilledAtAnyMomentLeavesTheOldOrTheNewWholeFile) {
    // The letters and the lengths differ, so a mix of both, a cut text or a leftover tail equals
    // neither.
    const std::string older(256 * 1024, 'o');
    const std::string newer(192 * 1024, 'n');
    ASSERT_TRUE(Files::WriteAtomic(path, older));
    // The fixed seed gives the same delays in each run; they spread the kills from 0 to 4 ms after
    // the fork.
    std::mt19937 random(20261223);
    std::uniform_int_distribution<int> delayMicroseconds(0, 4000);
    for (int round = 0; round < 120; ++round) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The child stays in this loop until it is killed, so it does not go on into the
            // parent's test code. It begins with newer, as 0 % 2 is 0.
            for (int i = 0;; ++i) Files::WriteAtomic(path, i % 2 ? older : newer);
        }
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicroseconds(random)));
        ::kill(child, SIGKILL);
        // Waiting makes sure the child is gone before the file is read, and leaves no zombie
        // behind.
        int status = 0;
        ::waitpid(child, &status, 0);
        const auto text = Files::ReadText(path);
        // A missing file fails here as well: nullopt equals neither text.
        ASSERT_TRUE(text == older || text == newer)
            << "round " << round << ": " << (text ? text->size() : 0) << " bytes";
    }
}

}  // namespace
