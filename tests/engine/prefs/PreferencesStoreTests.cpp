/*
 * Writes preferences, closes the store and opens it again, so that the compared values have been
 * through the disk. Changes sit in memory until Save hands them to a writer; Flush waits for that
 * writer and tells whether the write worked, and destroying the store also lets saved changes
 * arrive. What was set after the last Save is lost. Other tests damage or lock the file, or save
 * in a burst. The last two go through Prefs, the static front to one store.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/prefs/Files.h"
#include "engine/prefs/PreferencesStore.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/SqliteDatabase.h"
#include "tests/engine/prefs/TempFolder.h"

using engine::PreferencesStore;
using engine::Prefs;

namespace {

// Ways a preferences file gets damaged: replaced by other bytes, or pages overwritten.
void FillWithGarbage(const std::string& path) {
    // Opening for output empties the file first, so these bytes are all it holds and no database
    // header is left.
    std::ofstream(path, std::ios::binary) << std::string(4096, '\x5a');
}

// Leaves a file of length zero. SQLite itself accepts that as a new database, so the store has to
// recognise the loss on its own.
void CutToNothing(const std::string& path) {
    std::ofstream(path, std::ios::binary | std::ios::trunc);
}

void OverwritePages(const std::string& path) {
    {
        // The inner scope closes the store before the file is changed from outside. The 400 keys
        // spread the data beyond the first 4096 bytes, so the overwriting hits pages in use.
        PreferencesStore store(path);
        for (int i = 0; i < 400; ++i) store.SetString("QuestTask_" + std::to_string(i), "x");
        store.Save();
    }
    // Opening with in and out together keeps the existing content. Writing starts at 4096, so the
    // header still looks like a database and the damage lies in what follows.
    std::fstream file(path, std::ios::binary | std::ios::in | std::ios::out);
    file.seekp(4096);
    file << std::string(8192, '\x5a');
}

class PreferencesStoreTest : public ::testing::Test {
protected:
    std::unique_ptr<PreferencesStore> Open() { return std::make_unique<PreferencesStore>(path); }

    std::vector<std::string> AsideFiles() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
            const std::string name = entry.path().filename().string();
            // The prefix holds the file name of the current path, so copies of other databases in
            // the same folder are not counted.
            if (name.starts_with(std::filesystem::path(path).filename().string() + ".broken-"))
                names.push_back(name);
        }
        return names;
    }

    TempFolder folder;
    // Not const: some tests point it at another file, and Open and AsideFiles follow it.
    std::string path = folder / "prefs.sqlite";
};

TEST_F(PreferencesStoreTest, SavedValuesOfEveryTypeAreReadBackAfterAReopen) {
    {
        auto store = Open();
        store->SetInt("Coins", 1250);
        // A stored -1 must not pass for a missing key; the read below offers 7 as the default to
        // tell them apart.
        store->SetInt("HumanSelectedSkin", -1);
        store->SetFloat("CameraSensitivity", 0.35f);
        store->SetString("PlayerName", "PLAYER 4821 \xe7\x8e\xa9\xe5\xae\xb6");
        // An empty string is a value too: after the reopen the key exists and the default "x" is
        // not used.
        store->SetString("Empty", "");
        EXPECT_TRUE(store->Save());
    }
    auto store = Open();
    EXPECT_EQ(store->GetInt("Coins"), 1250);
    EXPECT_EQ(store->GetInt("HumanSelectedSkin", 7), -1);
    EXPECT_EQ(store->GetFloat("CameraSensitivity"), 0.35f);
    EXPECT_EQ(store->GetString("PlayerName"), "PLAYER 4821 \xe7\x8e\xa9\xe5\xae\xb6");
    EXPECT_TRUE(store->HasKey("Empty"));
    EXPECT_EQ(store->GetString("Empty", "x"), "");
}

TEST_F(PreferencesStoreTest, AMissingKeyGivesTheDefaultAndIsNotCreatedByReading) {
    auto store = Open();
    EXPECT_EQ(store->GetInt("Level"), 0);
    EXPECT_EQ(store->GetInt("last_level", 1), 1);
    EXPECT_EQ(store->GetFloat("CameraSensitivity", 0.2f), 0.2f);
    EXPECT_EQ(store->GetString("total_playtime_sec", "0"), "0");
    // Handing out a default must not add the key, or reading would change what HasKey answers
    // later.
    EXPECT_FALSE(store->HasKey("Level"));
}

TEST_F(PreferencesStoreTest, ChangesMadeAfterTheLastSaveDoNotReachTheDisk) {
    {
        auto store = Open();
        store->SetInt("Level", 3);
        store->Save();
        // These changes are visible through this store at once but come after the last Save, so
        // the disk keeps Level 3 and learns nothing of Coins.
        store->SetInt("Level", 4);
        store->SetInt("Coins", 10);
        store->DeleteKey("Level");
        EXPECT_FALSE(store->HasKey("Level"));
    }
    auto store = Open();
    EXPECT_EQ(store->GetInt("Level"), 3);
    EXPECT_FALSE(store->HasKey("Coins"));
}

TEST_F(PreferencesStoreTest, DeletionsReachTheDiskOnSave) {
    {
        auto store = Open();
        store->SetInt("gdpr", 1);
        store->SetInt("session_number", 5);
        store->Save();
    }
    {
        auto store = Open();
        store->DeleteKey("gdpr");
        store->Save();
    }
    {
        auto store = Open();
        EXPECT_FALSE(store->HasKey("gdpr"));
        EXPECT_EQ(store->GetInt("session_number"), 5);
        // The order within one save counts: DeleteAll removes session_number, while Level, set
        // after it, survives.
        store->DeleteAll();
        store->SetInt("Level", 1);
        store->Save();
    }
    auto store = Open();
    EXPECT_FALSE(store->HasKey("session_number"));
    EXPECT_EQ(store->GetInt("Level"), 1);
}

TEST_F(PreferencesStoreTest, AKeyReadAsAnotherTypeGivesTheDefault) {
    auto store = Open();
    store->SetInt("int", 5);
    store->SetFloat("float", 2.5f);
    // Digits in a string are not converted: GetInt and GetFloat give their defaults for it.
    store->SetString("string", "12");
    store->Save();
    // The assignment below builds the new store before it destroys the old one, so the write has
    // to be finished here.
    ASSERT_TRUE(store->Flush());
    store = Open();  // types must survive the disk, not just memory
    EXPECT_EQ(store->GetFloat("int", -1.f), -1.f);
    EXPECT_EQ(store->GetString("int", "none"), "none");
    EXPECT_EQ(store->GetInt("float", -1), -1);
    EXPECT_EQ(store->GetString("float", "none"), "none");
    EXPECT_EQ(store->GetInt("string", -1), -1);
    EXPECT_EQ(store->GetFloat("string", -1.f), -1.f);
}

TEST_F(PreferencesStoreTest, SettingAKeyToAnotherTypeReplacesItsValue) {
    auto store = Open();
    store->SetInt("QuestsTimeToComplete", 5);
    // A key holds one value of one type, so the string takes the place of the number; asking for
    // an int then gives the default.
    store->SetString("QuestsTimeToComplete", "1766455200");
    store->Save();
    ASSERT_TRUE(store->Flush());
    store = Open();
    EXPECT_EQ(store->GetString("QuestsTimeToComplete"), "1766455200");
    EXPECT_EQ(store->GetInt("QuestsTimeToComplete", -1), -1);
}

TEST_F(PreferencesStoreTest, ADamagedDatabaseIsKeptAsideLoggedAndReplacedByAWorkingOne) {
    const std::pair<std::string, void (*)(const std::string&)> damages[] = {
        {"garbage", &FillWithGarbage}, {"overwritten", &OverwritePages}, {"empty", &CutToNothing}};
    for (const auto& [name, damage] : damages) {
        // Each damage gets its own file name, so AsideFiles finds exactly one copy in each round.
        path = folder / (name + ".sqlite");
        damage(path);
        // Read before the store opens, because opening moves the damaged file away.
        const std::string damaged = *engine::Files::ReadText(path);
        ::testing::internal::CaptureStderr();
        auto store = Open();
        const std::string log = ::testing::internal::GetCapturedStderr();
        EXPECT_NE(log.find("error: preferences " + path + " are damaged"), std::string::npos)
            << log;

        const auto aside = AsideFiles();
        ASSERT_EQ(aside.size(), 1u) << name;
        EXPECT_EQ(engine::Files::ReadText(folder / aside[0]), damaged);
        EXPECT_NE(log.find("kept as " + (folder / aside[0])), std::string::npos) << log;
        // The overwritten database did hold this key. The replacement starts empty and not with
        // what could still be read.
        EXPECT_FALSE(store->HasKey("QuestTask_0"));
        store->SetInt("Level", 2);
        EXPECT_TRUE(store->Save());
        // Needed because the next line opens a second store on the file while this one is still
        // alive.
        EXPECT_TRUE(store->Flush());
        EXPECT_EQ(Open()->GetInt("Level"), 2);
    }
}

TEST_F(PreferencesStoreTest, TextThatIsNotUtf8IsRepairedOnLoadAndLogged) {
    {
        auto store = Open();
        // The bytes 0xff and 0xfe cannot occur in UTF-8. They are saved as they are; on loading,
        // each becomes U+FFFD, which is ef bf bd in UTF-8.
        store->SetString("PlayerName", "\xff\xfe Bob");
        store->Save();
    }
    ::testing::internal::CaptureStderr();
    auto store = Open();
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(store->GetString("PlayerName"), "\xef\xbf\xbd\xef\xbf\xbd Bob");
    EXPECT_NE(log.find("key PlayerName holds text that is not UTF-8"), std::string::npos) << log;
}

TEST_F(PreferencesStoreTest, AStoreThatCannotBeOpenedKeepsValuesForTheRunAndLogsWhySaveFails) {
    // SQLite creates an absent file but not an absent folder, so opening fails. Nothing is
    // damaged, so no copy may be put aside either.
    path = folder / "missing-folder/prefs.sqlite";
    ::testing::internal::CaptureStderr();
    auto store = Open();
    store->SetInt("Coins", 3);
    EXPECT_FALSE(store->Save());
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("cannot open preferences " + path), std::string::npos) << log;
    EXPECT_NE(log.find("cannot save preferences " + path), std::string::npos) << log;
    EXPECT_EQ(store->GetInt("Coins"), 3);
    EXPECT_TRUE(AsideFiles().empty());
}

// Another process holding the database's write lock past the wait makes a write fail: it is
// logged, Flush says so, and its changes go with the next save, under any made since.
TEST_F(PreferencesStoreTest, AWriteThatFailsKeepsItsChangesForTheNextSaveAndFlushSaysSo) {
    auto store = Open();
    store->SetInt("Level", 1);
    store->SetInt("Coins", 5);
    EXPECT_TRUE(store->Save());
    // Level 1 and Coins 5 must be on the disk before the lock is taken, or they would belong to
    // the write that fails.
    ASSERT_TRUE(store->Flush());
    {
        // A second connection plays the other process. BEGIN IMMEDIATE takes the write lock at
        // once, without waiting for a first write.
        engine::SqliteDatabase other(path);
        ASSERT_TRUE(other.Execute("BEGIN IMMEDIATE"));
        store->SetInt("Level", 2);
        store->SetInt("QuestTask_0", 7);
        ::testing::internal::CaptureStderr();
        EXPECT_TRUE(store->Save());  // handed over; the writer finds out
        EXPECT_FALSE(store->Flush());
        const std::string log = ::testing::internal::GetCapturedStderr();
        EXPECT_NE(log.find("cannot save preferences " + path), std::string::npos) << log;
        EXPECT_NE(log.find("kept for the next save"), std::string::npos) << log;
        // Releases the lock; until then the next write would fail in the same way.
        ASSERT_TRUE(other.Execute("ROLLBACK"));
    }
    store->SetInt("Level", 3);
    EXPECT_FALSE(store->Save());  // the last write failed; this one tries again
    EXPECT_TRUE(store->Flush());
    store.reset();
    store = Open();
    // The failed write left Level 2 and QuestTask_0 7 behind. The newer Level 3 wins over the kept
    // 2, the 7 arrives with it, and Coins is still there from the first save.
    EXPECT_EQ(store->GetInt("Level"), 3);
    EXPECT_EQ(store->GetInt("QuestTask_0"), 7);
    EXPECT_EQ(store->GetInt("Coins"), 5);
}

// Saves come faster than the disk takes them; each value that reaches the disk is the last
// one saved, and what was set after the last save stays off it.
TEST_F(PreferencesStoreTest, SavesInABurstReachTheDiskAsTheLastOfThem) {
    {
        auto store = Open();
        for (int i = 1; i <= 500; ++i) {
            store->SetInt("Coins", i);
            store->SetInt("QuestTask_" + std::to_string(i % 7), i);
            // Comes after both sets of round 250 and wipes them too. The later rounds write the
            // same keys again, so a delete applied out of order would show as missing values.
            if (i == 250) store->DeleteAll();
            store->Save();
        }
        // Set after the last Save, so the reopened store must still answer 500.
        store->SetInt("Coins", -1);
    }
    auto store = Open();
    EXPECT_EQ(store->GetInt("Coins"), 500);
    for (int k = 0; k < 7; ++k) {
        // The largest i up to 500 with i % 7 == k. For k = 0, 500 % 7 is 3 and the result is 497;
        // for k = 3, 497 % 7 is 0 and the result is 500.
        const int last = 500 - (500 - k) % 7;
        EXPECT_EQ(store->GetInt("QuestTask_" + std::to_string(k)), last) << k;
    }
    EXPECT_FALSE(store->HasKey("QuestTask_7"));
}

// Start-up opens the store on a worker: whatever asks first waits for it, and no value saved
// before is missed or answered from a stand-in store.
TEST_F(PreferencesStoreTest, AStoreOpenedInTheBackgroundAnswersItsFirstCallWithWhatWasSaved) {
    Prefs::Open(path);
    Prefs::SetInt("Coins", 40);
    Prefs::Save();
    // Lambdas without captures convert to plain function pointers, which is enough because Prefs
    // is static. They run in this order on one file, so the Level saved by the second must survive
    // the rest. "another open" does nothing itself: its first call is the OpenInBackground of the
    // next round.
    const std::pair<const char*, void (*)()> firstCalls[] = {
        {"a read", [] { EXPECT_EQ(Prefs::GetInt("Coins"), 40); }},
        {"a write and save",
         [] {
             Prefs::SetInt("Level", 3);
             EXPECT_TRUE(Prefs::Save());
         }},
        {"another open", [] {}},
        {"a close", [] { Prefs::Close(); }},
    };
    for (const auto& [what, call] : firstCalls) {
        Prefs::OpenInBackground(path);
        ::testing::internal::CaptureStderr();
        call();
        // An empty log means that the store opened and answered without reporting damage or a
        // failed save.
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), "") << what;
    }
    Prefs::Open(path);
    EXPECT_EQ(Prefs::GetInt("Coins"), 40);
    EXPECT_EQ(Prefs::GetInt("Level"), 3);
    // Prefs outlives the test, so its store is closed before the temporary folder goes.
    Prefs::Close();
}

TEST_F(PreferencesStoreTest, TheStaticFacadeWorksOnTheStoreTheAppOpened) {
    Prefs::Open(path);
    Prefs::SetInt("Sounds", 0);
    Prefs::SetFloat("CameraSensitivity", 0.5f);
    Prefs::SetString("PlayerName", "PLAYER 1111");
    Prefs::Save();
    Prefs::Close();
    Prefs::Open(path);
    // The default is 1, so reading 0 proves that the stored zero was found and not taken for a
    // missing key.
    EXPECT_EQ(Prefs::GetInt("Sounds", 1), 0);
    EXPECT_EQ(Prefs::GetFloat("CameraSensitivity"), 0.5f);
    EXPECT_EQ(Prefs::GetString("PlayerName"), "PLAYER 1111");
    EXPECT_EQ(Prefs::Store().Path(), path);
    Prefs::Close();
}

}  // namespace
