/*
 * Runs engine::DataDirectory against a scratch folder and checks which directory Get returns: the
 * override given to Set, otherwise nextbots below XDG_DATA_HOME, or ./ when the override cannot be
 * created. The override and the environment variable both belong to the whole process, so the
 * fixture clears the one and restores the other after each test.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/platform/DataDirectory.h"

using engine::DataDirectory;
namespace fs = std::filesystem;

namespace {

class DataDirectoryTest : public ::testing::Test {
protected:
    DataDirectoryTest() {
        if (const char* xdg = std::getenv("XDG_DATA_HOME")) savedXdg_ = xdg;
        // The process id and the test name keep parallel runs out of each other's folder; what an
        // earlier run left under the same name is removed below.
        root_ = fs::temp_directory_path() /
                ("nextbots-data-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root_);
    }
    ~DataDirectoryTest() override {
        DataDirectory::Set("");
        if (savedXdg_)
            setenv("XDG_DATA_HOME", savedXdg_->c_str(), 1);
        else
            unsetenv("XDG_DATA_HOME");
        fs::remove_all(root_);
    }

    fs::path root_;

private:
    // Empty when the variable was not set at all, which the destructor restores with unsetenv and
    // not with an empty value.
    std::optional<std::string> savedXdg_;
};

TEST_F(DataDirectoryTest, FollowsXdgDataHomeByDefault) {
    setenv("XDG_DATA_HOME", root_.c_str(), 1);
    const std::string dir = DataDirectory::Get();
    EXPECT_EQ(dir, (root_ / "nextbots").string() + "/");
    EXPECT_TRUE(fs::is_directory(dir));
}

TEST_F(DataDirectoryTest, AnOverrideWinsAndIsCreatedWithATrailingSlash) {
    setenv("XDG_DATA_HOME", (root_ / "xdg").c_str(), 1);
    DataDirectory::Set((root_ / "custom" / "saves").string());
    EXPECT_EQ(DataDirectory::Get(), (root_ / "custom" / "saves").string() + "/");
    EXPECT_TRUE(fs::is_directory(root_ / "custom" / "saves"));
    // Using the override must not create the platform directory on the side.
    EXPECT_FALSE(fs::exists(root_ / "xdg"));
}

TEST_F(DataDirectoryTest, AnEmptyOverrideGoesBackToThePlatformDirectory) {
    setenv("XDG_DATA_HOME", root_.c_str(), 1);
    DataDirectory::Set((root_ / "custom").string());
    DataDirectory::Set("");
    EXPECT_EQ(DataDirectory::Get(), (root_ / "nextbots").string() + "/");
}

TEST_F(DataDirectoryTest, AnOverrideThatCannotBeMadeFallsBackToTheWorkingDirectory) {
    fs::create_directories(root_);
    const fs::path file = root_ / "a-file";
    std::FILE* f = std::fopen(file.c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fclose(f);
    // A directory cannot be made below a regular file, whatever the user's permissions, so this
    // override fails on demand.
    DataDirectory::Set((file / "below").string());
    EXPECT_EQ(DataDirectory::Get(), "./");
}

}  // namespace
