/*
 * Checks how progress is kept in two places: single values such as gold and level in an SQLite
 * store, and the records with lists in a JSON save file. Tests change both through Saves, make the
 * write happen, then open the files directly or relaunch and read the values back. Because writes
 * run on another thread, a direct look at the disk has to follow a flush, a waiting save or a
 * pause, focus or quit event. Later tests put bad data into either place, or fork a child that is
 * killed or exits around a save, and check that what is read back is whole and that the two places
 * agree.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <iostream>
#include <set>

#include "engine/prefs/Files.h"
#include "engine/prefs/PreferencesStore.h"
#include "engine/prefs/SqliteDatabase.h"
#include "game/data/GameStatusHelper.h"
#include "game/match/Loot.h"
#include "tests/game/GameFixture.h"

using namespace engine;

namespace {

// The exact text of a save file whose records all hold their defaults. It is compared character
// for character, so the order of members and the lack of spaces count, and a member added to the
// records has to be added here too.
constexpr const char* kFreshFile =
    R"({"Version":"v04292023_b","Store":{"BoughtWeapons":[],"BoughtHumanSkins":{"Skins":[]},)"
    R"("BoughtNextbotSkins":{"Skins":[]}},"Users":[],"PlayerInfo":{"Nickname":"Player","Level":1,)"
    R"("Coins":0,"SurvivalTime":0}})";

class SavesTest : public ::testing::Test {
protected:
    CleanInstall install;
    Scene scene;

    std::string FileText() const { return Files::ReadText(install.SaveFile()).value_or("(none)"); }
    // Opens a second store on the same file, so the answer is what has reached the disk and not
    // the value held in memory. A missing key reads as -999, a number these tests never store,
    // which tells "not written" apart from a stored 0.
    int StoredInt(const char* key) const {
        PreferencesStore disk((install.dir / "prefs.sqlite").string());
        return disk.GetInt(key, -999);
    }
};

TEST_F(SavesTest, AFirstLaunchNamesThePlayerAtOnceAndWritesNothingElse) {
    EXPECT_EQ(Saves::Level(), 0);
    EXPECT_FLOAT_EQ(Saves::CameraSensitivity(), 0.2f);
    EXPECT_TRUE(Saves::Sounds());
    EXPECT_EQ(Saves::PlayerSelectedWeapon(), static_cast<int>(Loot::Type::None));
    EXPECT_EQ(Saves::HumanSelectedSkin(), -1);
    EXPECT_TRUE(Saves::FirstLaunch());

    const std::string name = Saves::PlayerName();
    ASSERT_EQ(name.rfind("PLAYER ", 0), 0u);
    // "PLAYER " is seven characters long, so the number starts at index 7.
    const int number = std::stoi(name.substr(7));
    EXPECT_GE(number, 1111);
    EXPECT_LE(number, 9998);
    // Saves::Save is not called before this flush. The generated name must get to the disk by
    // itself, or the next launch would pick another, while the level and the save file stay
    // unwritten.
    ASSERT_TRUE(Prefs::Flush());
    PreferencesStore disk((install.dir / "prefs.sqlite").string());
    EXPECT_EQ(disk.GetString("PlayerName"), name);
    EXPECT_FALSE(disk.HasKey("Level"));
    EXPECT_FALSE(Files::Exists(install.SaveFile()));
}

TEST_F(SavesTest, EveryKeyIsStoredUnderItsNameAndTakesOnlyValuesOfItsOwnType) {
    std::set<std::string_view> names;
    for (const auto& key : Saves::Keys()) {
        // insert reports false in its second member when the name was there already, which is how
        // a duplicate shows.
        EXPECT_TRUE(names.insert(key.Name).second) << key.Name << " is listed twice";
        // Addresses are compared, so the lookup has to return the listed entry itself and not an
        // equal copy.
        EXPECT_EQ(Saves::FindKey(key.Name), &key);
        const bool isInt = std::holds_alternative<int>(key.Default);
        // The type held by a key's default decides what it takes. Each key is offered an int and
        // then a string, and a key whose default is neither must refuse both.
        EXPECT_EQ(Saves::Set(key, 7), isInt) << key.Name;
        EXPECT_EQ(Saves::Set(key, std::string("seven")),
                  std::holds_alternative<std::string>(key.Default))
            << key.Name;
    }
    EXPECT_EQ(names.size(), 21u);  // with the nextbots' volume and the chaser arrows
    EXPECT_EQ(Saves::FindKey("Gold"), nullptr);
    // A value taken by Set is visible through the ordinary accessor at once, before any save.
    EXPECT_EQ(Saves::Coins(), 7);
    Saves::Save();
    ASSERT_TRUE(Prefs::Flush());
    PreferencesStore disk((install.dir / "prefs.sqlite").string());
    // One save writes all the listed keys, including those that refused both values above and
    // still hold their defaults.
    for (const auto& key : Saves::Keys()) EXPECT_TRUE(disk.HasKey(key.Name)) << key.Name;
    EXPECT_EQ(disk.GetString("PlayerName"), "seven");
    EXPECT_EQ(disk.GetInt("Level"), 7);
}

TEST_F(SavesTest, TheStatusObjectSavesOnPauseAndFocusLossOnly) {
    Saves::Coins() = 250;
    // Coming back from a pause and gaining focus are the harmless directions of both events:
    // neither may write, even with a changed value waiting.
    scene.SendApplicationPause(false);
    scene.SendApplicationFocus(true);
    EXPECT_FALSE(Files::Exists(install.SaveFile()));
    EXPECT_EQ(StoredInt("Coins"), -999);

    scene.SendApplicationPause(true);
    // There is no flush between the pause and this read, so the handler must not return before the
    // write is complete. The file still says 0 coins although 250 were set: Saves::Coins goes to
    // the preferences, and PlayerInfo.Coins in the file is a separate number.
    EXPECT_EQ(FileText(), kFreshFile);
    EXPECT_EQ(StoredInt("Coins"), 250);

    Saves::Coins() = 300;
    scene.SendApplicationFocus(false);
    EXPECT_EQ(StoredInt("Coins"), 300);
}

TEST_F(SavesTest, EveryValueSurvivesARelaunch) {
    Saves::Level() = 4;
    Saves::Location() = 3;
    Saves::CameraSensitivity() = 0.6f;
    Saves::Vibro() = false;
    Saves::RateUsShown() = true;
    Saves::NextbotSelectedSkin() = 2;
    // A record with a list inside a list, to show that nested data makes the round trip as well as
    // single values.
    Saves::Data().Store.BoughtWeapons.push_back({Loot::Type::Weapon_11, {1, 3}});
    Saves::Data().PlayerInfo.Coins = 77;
    scene.SendApplicationQuit();

    install.Relaunch();
    EXPECT_EQ(Saves::Level(), 4);
    EXPECT_EQ(Saves::Location(), 3);
    EXPECT_FLOAT_EQ(Saves::CameraSensitivity(), 0.6f);
    EXPECT_FALSE(Saves::Vibro());
    EXPECT_TRUE(Saves::RateUsShown());
    EXPECT_EQ(Saves::NextbotSelectedSkin(), 2);
    ASSERT_EQ(Saves::Data().Store.BoughtWeapons.size(), 1u);
    EXPECT_EQ(Saves::Data().Store.BoughtWeapons[0].Type, Loot::Type::Weapon_11);
    EXPECT_EQ(Saves::Data().Store.BoughtWeapons[0].Skins, (std::vector<int>{1, 3}));
    EXPECT_EQ(Saves::Data().PlayerInfo.Coins, 77);
}

TEST_F(SavesTest, MembersTheRecordsDoNotDeclareAreDroppedByTheNextSave) {
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the relaunch reads it.
    std::ofstream(install.SaveFile())
        << R"({"Extra":[1,2],"PlayerInfo":{"Nickname":"Player","Level":3,"Bogus":true},)"
           R"("Store":{"BoughtWeapons":[{"Skins":[2]}]}})";
    install.Relaunch();
    EXPECT_EQ(Saves::Data().PlayerInfo.Level, 3);
    EXPECT_EQ(Saves::Data().Store.BoughtWeapons.at(0).Type,
              Loot::Type::Weapon_5);  // absent: default
    Saves::Save();
    ASSERT_TRUE(Prefs::Flush());
    // The save writes the records as they are in memory: "Extra" and "Bogus" had nowhere to go and
    // are gone, the absent Type is now spelled out as 5, and the remaining members appear with
    // their defaults in the fixed order.
    EXPECT_EQ(FileText(),
              R"({"Version":"v04292023_b","Store":{"BoughtWeapons":[{"Type":5,"Skins":[2]}],)"
              R"("BoughtHumanSkins":{"Skins":[]},"BoughtNextbotSkins":{"Skins":[]}},"Users":[],)"
              R"("PlayerInfo":{"Nickname":"Player","Level":3,"Coins":0,"SurvivalTime":0}})");
}

TEST_F(SavesTest, ADamagedSaveFileIsKeptAsideAndTheGameStartsFresh) {
    // Four kinds of damage: text cut short, two valid JSON values that are not objects, and bytes
    // that are not JSON at all. Parsing without an error is therefore not enough for a file to be
    // accepted.
    const char* damaged[] = {"{\"Version\":", "null", "[1,2]", "\x01\x02garbage"};
    for (const char* text : damaged) {
        std::ofstream(install.SaveFile()) << text;
        install.Relaunch();
        // This read comes before the look at the folder because the file is loaded when the
        // records are first asked for, and that is when a damaged one is moved away.
        EXPECT_EQ(Saves::Data().PlayerInfo.Nickname, "Player") << text;
        EXPECT_FALSE(Files::Exists(install.SaveFile())) << text;
        int keptAside = 0;
        for (const auto& entry : std::filesystem::directory_iterator(install.dir))
            if (entry.path().filename().string().rfind("data.broken", 0) == 0) {
                // Each kept file is deleted once counted, so the next text starts from none and
                // must produce exactly one.
                ++keptAside;
                std::filesystem::remove(entry.path());
            }
        EXPECT_EQ(keptAside, 1) << text;
    }
}

// One bad number: the raw JSON text put into the file, the value the game must read for it, and
// the start of the warning after "Coins: ".
struct StoredCoins {
    const char* stored;
    int read;
    const char* log;
};

TEST_F(SavesTest, ASaveFileNumberBeyondAnIntOrOfTheWrongTypeIsClampedOrKeptAndLoggedOnce) {
    // Two rules are told apart. A whole number too large or small goes to the nearest end of int,
    // so 2147483648 reads as 2147483647, while text or a fraction is no whole number at all and
    // leaves the default 0.
    const StoredCoins cases[] = {
        {"2147483648", 2147483647, "2147483648 is beyond the whole numbers the game holds"},
        {"9223372036854775807", 2147483647, "9223372036854775807 is beyond"},
        {"-1e20", -2147483647 - 1, "-1e+20 is beyond the whole numbers the game holds"},
        {"1e20", 2147483647,
         "1e+20 is beyond the whole numbers the game holds; read as 2147483647"},
        {"\"lots\"", 0, "\"lots\" is not a whole number; kept 0"},
        {"12.5", 0, "12.5 is not a whole number; kept 0"},
    };
    for (const auto& c : cases) {
        // The same bad number is placed three times, in PlayerInfo and in two users, to provoke
        // repeated warnings.
        std::ofstream(install.SaveFile())
            << R"({"PlayerInfo":{"Nickname":"Player","Coins":)" << c.stored
            << R"(},"Users":[{"Coins":)" << c.stored << R"(},{"Coins":)" << c.stored << "}]}";
        // The capture starts after the relaunch, so the warning has to come from the first Data()
        // call, which does the loading.
        install.Relaunch();
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(Saves::Data().PlayerInfo.Coins, c.read) << c.stored;
        EXPECT_EQ(Saves::Data().Users.at(1).Coins, c.read) << c.stored;
        const std::string log = ::testing::internal::GetCapturedStderr();
        EXPECT_NE(log.find("warning: save file: Coins: " + std::string(c.log)), std::string::npos)
            << log;
        // The second search begins 40 characters past the first "Coins", beyond the mention in the
        // first warning. Another hit would mean that one of the other two bad numbers was logged
        // as well.
        EXPECT_EQ(log.find("Coins", log.find("Coins") + 40), std::string::npos) << "once: " << log;
    }
}

// One bad row: sqlValue is pasted into the statement as an SQL literal, so 'lots' in quotes is
// stored as text and 1e20 as a real. The expected value is a double so that it can stand for an
// int, a bool or a float.
struct StoredPreference {
    const char* key;
    const char* sqlValue;
    double read;
    const char* log;
};

TEST_F(SavesTest, APreferenceOutsideItsDomainIsClampedOrRefusedAndLoggedWithTheStoredText) {
    // Numbers outside a key's range mostly go to the nearer end, so Location 999 reads as 11 and
    // Level -5 as 0, but Sounds 7 reads as 0. A value of the wrong kind gives the default instead.
    // The 1e20 case is logged as 1.00000002e+20 because that is the nearest float.
    const StoredPreference cases[] = {
        {"Coins", "2147483648", 2147483647, "holds 2147483648, beyond what the game holds"},
        {"Coins", "9223372036854775807", 2147483647, "holds 9223372036854775807, beyond"},
        {"Coins", "'lots'", 0, "Coins holds \"lots\", not a whole number; using 0"},
        {"Coins", "1e20", 0, "Coins holds 1.00000002e+20, not a whole number; using 0"},
        {"Coins", "-5", 0, "Coins holds -5, outside 0 to 2147483647; using 0"},
        {"Level", "-5", 0, "Level holds -5, outside 0 to 2147483647; using 0"},
        {"Location", "999", 11, "Location holds 999, outside 0 to 11; using 11"},
        {"Sounds", "7", 0, "Sounds holds 7, outside 0 to 1; using 0"},
        {"CameraSensitivity", "1e300", 1, "holds 1.0e+300, beyond what the game holds"},
        {"CameraSensitivity", "-3.0", 0.05, "CameraSensitivity holds -3, outside 0.05 to 1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " = " + c.sqlValue);
        // The game lets go of its values and its connection first, so the row is changed while
        // nothing else holds the store and the relaunch has to read it afresh.
        Saves::Unload();
        Prefs::Close();
        {
            // The inner braces close this connection before the relaunch opens the same file.
            SqliteDatabase db((install.dir / "prefs.sqlite").string());
            const std::string insert = std::string("INSERT OR REPLACE INTO prefs VALUES ('") +
                                       c.key + "', " + c.sqlValue + ")";
            ASSERT_TRUE(db.Execute(insert.c_str()));
        }
        ::testing::internal::CaptureStderr();
        // The capture is already running here, so a warning is caught whether it comes from
        // reopening the store or from the reads below.
        install.Relaunch();
        const std::map<std::string, double> read = {
            {"Coins", Saves::Coins()},
            {"Level", Saves::Level()},
            {"Location", Saves::Location()},
            {"Sounds", Saves::Sounds()},
            {"CameraSensitivity", Saves::CameraSensitivity()},
        };
        const std::string log = ::testing::internal::GetCapturedStderr();
        EXPECT_FLOAT_EQ(read.at(c.key), c.read);
        EXPECT_NE(log.find(c.log), std::string::npos) << log;
        // Removes the bad row, so that a later case for another key finds only its own.
        Prefs::DeleteKey(c.key);
        Prefs::Save();
    }
}

TEST_F(SavesTest, NicknamesAndTheRivalListAreBounded) {
    // 1 << 20 is 1,048,576 characters, far past the 32 that are kept.
    const std::string huge(1 << 20, 'N');
    nlohmann::json file = {{"Users", nlohmann::json::array()}};
    for (int i = 0; i < 1200; ++i) file["Users"].push_back({{"Nickname", i == 0 ? huge : "R"}});
    std::ofstream(install.SaveFile()) << file.dump();
    // The byte 0xff can't occur in valid UTF-8, so this name is both malformed and too long.
    Prefs::SetString("PlayerName", "\xff" + huge);
    Prefs::Save();
    install.Relaunch();
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(Saves::Data().Users.size(), Saves::kMostUsers);
    EXPECT_EQ(Saves::Data().Users[0].Nickname, std::string(32, 'N'));
    // The bad byte becomes the replacement character U+FFFD, three bytes that count as one
    // character. With 31 letters after it the name is 32 characters but 34 bytes long, so the
    // limit counts characters.
    EXPECT_EQ(Saves::PlayerName(), "\xef\xbf\xbd" + std::string(31, 'N'));
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("save file: Users: 1200 entries; the first 1000 are kept"),
              std::string::npos)
        << log;
    // The limit holds on the way out too: a long name assigned in memory is cut when it is stored.
    Saves::PlayerName() = huge;
    Saves::Save();
    ASSERT_TRUE(Prefs::Flush());
    EXPECT_EQ(PreferencesStore((install.dir / "prefs.sqlite").string()).GetString("PlayerName"),
              std::string(32, 'N'));
}

TEST_F(SavesTest, FourMapsAreOpenBeforeAnyKeyAndUnlockingOneIsKept) {
    using T = Configuration::MapType;
    for (const auto type : Configuration::MapsOrder()) {
        // Nothing has been stored for any map yet, so these four are open by rule and not by key.
        const bool open = type == T::Labyrinth || type == T::DeDust2 || type == T::Deathmatch ||
                          type == T::Sandbox;
        EXPECT_EQ(Saves::IsMapOpened(static_cast<int>(type)), open) << NameOf(type);
    }
    Saves::OpenMap(static_cast<int>(T::BigCity));
    EXPECT_EQ(Prefs::GetInt("Map_BigCity_Opened"), 1);
    EXPECT_TRUE(Saves::IsMapOpened(static_cast<int>(T::BigCity)));
}

TEST_F(SavesTest, TheStatusObjectIsCreatedOncePerProcess) {
    Saves::Level();
    // Create has to be harmless to repeat: the second call must leave the first object as the
    // single one.
    Orvik::Saves::GameStatusHelper::Create();
    Orvik::Saves::GameStatusHelper::Create();
    EXPECT_EQ(scene.FindObjectsOfType<Orvik::Saves::GameStatusHelper>().size(), 1u);
    ASSERT_NE(scene.Find("[Orvik/Saves.Helper]"), nullptr);
    scene.UnloadObjects();
    scene.Frame(0.f);
    EXPECT_NE(scene.Find("[Orvik/Saves.Helper]"), nullptr);  // survives scene changes
}

TEST_F(SavesTest, AProcessKilledWhileSavingNeverLeavesABrokenSaveFile) {
    // Puts one complete file on the disk before the first kill. Without it, a child killed before
    // its first save would leave nothing to read and the test would fail for the wrong reason.
    Saves::Save();
    // A SQLite connection must not cross a fork: the child opens its own.
    Prefs::Close();
    const std::string store = (install.dir / "prefs.sqlite").string();
    for (int round = 0; round < 20; ++round) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            Prefs::Open(store);
            // The loop has no end of its own; the kill below stops it. The list grows by one each
            // time, so every save has new and longer text to write.
            for (int i = 0;; ++i) {
                Saves::Data().Users.push_back({"Rival " + std::to_string(i), i, i, i});
                Saves::Save();
            }
        }
        // The remainder is taken before the sum, so the wait runs from 1000 to 5999 microseconds:
        // round 5 waits 5985 and round 6 waits 1982. The kills thus land at different points of a
        // save.
        usleep(1000 + 997 * round % 5000);
        kill(child, SIGKILL);
        // Waits until the child is really gone, so nothing is still writing when the file is read.
        waitpid(child, nullptr, 0);
        std::string error;
        const auto text = Files::ReadText(install.SaveFile());
        ASSERT_TRUE(text.has_value());
        EXPECT_TRUE(Orvik::Saves::FromJson(*text, error).has_value())
            << "round " << round << ": " << error;
    }
    Prefs::Open(store);
}

// Saves are written on the preferences' own thread, faster than the disk takes them when they
// come in a burst; a quit waits for the last of them, so a process that ends the moment its
// quit handler returns (no destructors run) keeps it whole, file and values alike.
TEST_F(SavesTest, TheLastOfABurstOfSavesIsOnTheDiskWhenTheQuitHandlerReturns) {
    Saves::Save();
    Prefs::Close();  // a SQLite connection, and the store's thread, must not cross a fork
    const std::string store = (install.dir / "prefs.sqlite").string();
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        Prefs::Open(store);
        // The same number goes to both places in every save, so after the relaunch both must read
        // 300 and any mix of two saves would show.
        for (int i = 1; i <= 300; ++i) {
            Saves::Coins() = i;
            Saves::Data().PlayerInfo.Coins = i;
            Saves::Save();
        }
        scene.SendApplicationQuit();
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // Tells a normal exit from a crash; a child ended by a signal would make the values below
    // meaningless.
    ASSERT_TRUE(WIFEXITED(status));
    install.Relaunch();
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(Saves::Coins(), 300);
    EXPECT_EQ(Saves::Data().PlayerInfo.Coins, 300);
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(log.find("differs from the last save"), std::string::npos) << log;
}

// A save the disk refuses is no save: waiting for one says so, for the values and the file
// alike, and the next save that can be written is.
TEST_F(SavesTest, WaitingForASaveTheDiskRefusesSaysItFailed) {
    Saves::Coins() = 40;
    // A good save first, so the later failure can only come from the folder put in the file's
    // place.
    ASSERT_TRUE(Saves::SaveAndWait());
    std::filesystem::remove(install.SaveFile());
    std::filesystem::create_directory(install.SaveFile());  // nothing replaces a folder
    Saves::Coins() = 50;
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(Saves::SaveAndWait());
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("cannot replace " + install.SaveFile()), std::string::npos) << log;
    // The two writes fail separately: the call reports false because of the file, yet the new gold
    // value did reach the store.
    EXPECT_EQ(StoredInt("Coins"), 50);

    std::filesystem::remove(install.SaveFile());
    // The refusal must not stick: once the folder is gone, the same process can save again without
    // a relaunch.
    EXPECT_TRUE(Saves::SaveAndWait());
    EXPECT_NE(FileText().find("\"PlayerInfo\""), std::string::npos);
}

// Gold lives in the preferences and skins in the save file, so a kill between the two writes could
// leave a coin spent with nothing bought, or the reverse. The rule checked is that coins spent
// equal skins owned, after any kill.
TEST_F(SavesTest, AKillDuringAPurchaseLeavesGoldAndWhatItBoughtFromTheSameSave) {
    constexpr int kGold = 1'000'000;
    Saves::Coins() = kGold;
    Saves::Save();
    Prefs::Close();
    // Forgets the values in memory before forking, so each child starts from what the disk holds.
    Saves::Unload();
    const std::string store = (install.dir / "prefs.sqlite").string();
    int restored = 0;
    for (int round = 0; round < 60; ++round) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Each save is one purchase: a coin spent on one more skin, in the two files.
            Prefs::Open(store);
            for (;;) {
                Saves::Coins() -= 1;
                // The skin number is the count of coins spent so far: the first purchase leaves
                // 999,999 and adds skin 1, the next adds 2.
                Saves::Data().Store.BoughtHumanSkins.Skins.push_back(kGold - Saves::Coins());
                Saves::Save();
            }
        }
        usleep(2000 + 1777 * round % 9000);
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
        Prefs::Open(store);
        ::testing::internal::CaptureStderr();
        // Loading the records is what repairs a file that is behind the preferences, so this read
        // must fall inside the capture for the repair to be seen.
        const auto bought = Saves::Data().Store.BoughtHumanSkins.Skins.size();
        const std::string log = ::testing::internal::GetCapturedStderr();
        // The comparison adds 1 when the log tells of a repair and 0 otherwise.
        restored += log.find("written again from that save") != std::string::npos;
        EXPECT_EQ(kGold - Saves::Coins(), static_cast<int>(bought)) << "round " << round;
        // Both must be let go before the next fork. The purchases carry over from round to round,
        // so an error in one round would show in later ones too.
        Saves::Unload();
        Prefs::Close();
    }
    Prefs::Open(store);
    // Printed and not checked, because how many kills fall between the two writes depends on
    // timing.
    std::cout << "saves completed from the preferences' copy: " << restored << " of 60\n";
}

}  // namespace
