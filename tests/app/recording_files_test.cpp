// Where the window keeps its recordings, and how the one before is kept.
#include "app/recording_files.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>

#include "tests/support/file_contents.h"
#include "tests/support/temp_folder.h"

namespace bc {
namespace {

namespace fs = std::filesystem;

using test::fileContents;

// Sets (or, with nullptr, removes) an environment variable for one test.
class EnvironmentValue {
public:
    EnvironmentValue(const char* name, const char* value) : name_(name) {
        // The old value is copied at once, because a later setenv or unsetenv may overwrite the
        // text that getenv points to.
        if (const char* old = std::getenv(name)) old_ = old;
        value != nullptr ? setenv(name, value, 1) : unsetenv(name);
    }
    // An empty optional means the variable did not exist, so it is removed again; one that was set
    // to an empty text gets that text back.
    ~EnvironmentValue() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }

private:
    // Only the pointer is kept, so the name must outlive the object; string literals do.
    const char* name_;
    std::optional<std::string> old_;
};

// A nullptr leaves the variable unset, which is a different case from an empty text; nullopt means
// that no folder can be told.
struct FolderCase {
    const char* stateHome;
    const char* home;
    std::optional<fs::path> folder;
};

class RecordingsFolder : public testing::TestWithParam<FolderCase> {};

TEST_P(RecordingsFolder, FollowsTheStateHomeElseTheHome) {
    const FolderCase& c = GetParam();
    // Both guards need names: an unnamed one would be destroyed at the end of its own line and put
    // the old value back before recordingsFolder runs.
    const EnvironmentValue state("XDG_STATE_HOME", c.stateHome);
    const EnvironmentValue home("HOME", c.home);
    EXPECT_EQ(recordingsFolder(), c.folder);
}

INSTANTIATE_TEST_SUITE_P(
    Environments, RecordingsFolder,
    testing::Values(FolderCase{"/s", "/h", fs::path("/s/bible-circuit")},
                    FolderCase{nullptr, "/h", fs::path("/h/.local/state/bible-circuit")},
                    // A relative state home does not count.
                    FolderCase{"s", "/h", fs::path("/h/.local/state/bible-circuit")},
                    FolderCase{"", "/h", fs::path("/h/.local/state/bible-circuit")},
                    FolderCase{"/s", nullptr, fs::path("/s/bible-circuit")},
                    FolderCase{nullptr, nullptr, std::nullopt}, FolderCase{nullptr, "", std::nullopt},
                    // Nor does a relative home: nothing lands in the folder the program was started from.
                    FolderCase{nullptr, "h", std::nullopt}));

const KeyPress kEnter{KeyPress::Kind::Character, 13, false};

TEST(LastGame, TheLastOneBecomesThePreviousOne) {
    const test::TempFolder temp;
    const fs::path folder = temp.root() / "state" / "bible-circuit";
    // The result is dropped, so this game is over at once and its file is free to be moved by the
    // next start. The folder and its parent do not exist yet; starting the game has to make them.
    startLastGame(folder, TimeOfDay{10, 0, 0, 0});
    {
        // The block ends this game before the third start. Were it still alive, its file would
        // count as being written and the third game would get another name.
        const LastGame second = startLastGame(folder, TimeOfDay{11, 0, 0, 0});
        EXPECT_EQ(second.otherName, "");
        second.file->recording().press(0, kEnter, "Enter");
    }
    startLastGame(folder, TimeOfDay{12, 0, 0, 0});
    // After three starts the 11:00 game, with its key press, is the previous one; the 10:00 game
    // held that place only between the second start and the third.
    EXPECT_NE(fileContents(folder / "previous-game.keys").find("time-of-day 11:00:00.00\nkey Enter\n"),
              std::string::npos);
    EXPECT_NE(fileContents(folder / "last-game.keys").find("time-of-day 12:00:00.00\n"), std::string::npos);
}

// Windows played at once: each records into a file no other one holds, and
// none moves, empties or writes over what another still writes.
TEST(LastGame, AGameStillPlayingKeepsItsFile) {
    const test::TempFolder temp;
    const fs::path folder = temp.root();
    std::ofstream(folder / "previous-game.keys") << "the game before\n";
    const LastGame first = startLastGame(folder, TimeOfDay{10, 0, 0, 0});
    first.file->recording().press(0, kEnter, "Enter");
    // Read while the first game still has the file open, so this also needs a key press to reach
    // the file without waiting for the game to end.
    const std::string firstKeys = fileContents(folder / "last-game.keys");
    // This game stays alive during the third start, so that last-game-2.keys is held as well and
    // the third has to go on to last-game-3.keys.
    const LastGame second = startLastGame(folder, TimeOfDay{11, 0, 0, 0});
    const LastGame third = startLastGame(folder, TimeOfDay{12, 0, 0, 0});
    EXPECT_EQ(second.file->path, folder / "last-game-2.keys");
    EXPECT_EQ(second.otherName, "another running game writes last-game.keys; the keys of this game are kept in " +
                                    (folder / "last-game-2.keys").string());
    EXPECT_EQ(third.file->path, folder / "last-game-3.keys");
    EXPECT_EQ(fileContents(folder / "last-game.keys"), firstKeys);
    EXPECT_EQ(fileContents(folder / "previous-game.keys"), "the game before\n");
    EXPECT_NE(fileContents(folder / "last-game-3.keys").find("time-of-day 12:00:00.00\n"), std::string::npos);
    // The first keeps writing its own file.
    first.file->recording().press(kCyclesPerSecond, kEnter, "Enter");
    // The two presses are stamped 0 and kCyclesPerSecond, one second apart, hence the wait of
    // 1.0000000 between them.
    EXPECT_NE(fileContents(folder / "last-game.keys").find("key Enter\nwait 1.0000000\nkey Enter\n"),
              std::string::npos);
}

TEST(LastGame, APreviousGameAnotherRunWritesIsLeftAlone) {
    const test::TempFolder temp;
    const fs::path folder = temp.root();
    startLastGame(folder, TimeOfDay{10, 0, 0, 0});
    // Plays the part of another run that holds previous-game.keys. The 10:00 game is over, but its
    // recording cannot move to a name in use, so it must stay in last-game.keys and the new game
    // has to take a third name.
    OutputFile other("recording", folder / "previous-game.keys");
    other.open();
    other.stream() << "another run's recording\n";
    const LastGame next = startLastGame(folder, TimeOfDay{11, 0, 0, 0});
    EXPECT_EQ(next.file->path, folder / "last-game-2.keys");
    // Searching backwards from position 0 can match only at the start, so this tests the beginning
    // of the message.
    EXPECT_EQ(next.otherName.rfind("another running game writes previous-game.keys;", 0), 0u) << next.otherName;
    EXPECT_NE(fileContents(folder / "last-game.keys").find("time-of-day 10:00:00.00\n"), std::string::npos);
    // The other recording is finished before its file is read, so that its text is complete there.
    EXPECT_TRUE(other.finish(std::cerr));
    EXPECT_EQ(fileContents(folder / "previous-game.keys"), "another run's recording\n");
}

// Both kept games are written through links the player made, which stay links.
TEST(LastGame, LinkedRecordingsAreWrittenThroughTheirLinks) {
    const test::TempFolder temp;
    const fs::path folder = temp.makeFolder("state");
    const fs::path elsewhere = temp.makeFolder("elsewhere");
    // Neither target exists yet, so both links lead nowhere until the games are written. Renaming
    // last-game.keys would move the link and not the recording: previous-game.keys would then lead
    // to last.keys, which the next game writes.
    fs::create_symlink(elsewhere / "last.keys", folder / "last-game.keys");
    fs::create_symlink(elsewhere / "previous.keys", folder / "previous-game.keys");
    startLastGame(folder, TimeOfDay{10, 0, 0, 0});
    startLastGame(folder, TimeOfDay{11, 0, 0, 0});
    EXPECT_TRUE(fs::is_symlink(folder / "last-game.keys"));
    EXPECT_TRUE(fs::is_symlink(folder / "previous-game.keys"));
    EXPECT_NE(fileContents(elsewhere / "previous.keys").find("time-of-day 10:00:00.00\n"), std::string::npos);
    EXPECT_NE(fileContents(elsewhere / "last.keys").find("time-of-day 11:00:00.00\n"), std::string::npos);
}

TEST(LastGame, WhatCannotBeWrittenIsReported) {
    const test::TempFolder temp;
    // A plain file stands where a parent folder is needed, so no folder can be made below it.
    std::ofstream(temp.root() / "file") << "not a folder";
    EXPECT_THROW(startLastGame(temp.root() / "file" / "bible-circuit", TimeOfDay{}), std::runtime_error);
    // A named pipe that no program reads would hold the window before its game.
    const fs::path folder = temp.makeFolder("pipe");
    ASSERT_EQ(::mkfifo((folder / "last-game.keys").c_str(), 0600), 0);
    // The exception is caught by hand because its message is compared too, which EXPECT_THROW does
    // not do.
    try {
        startLastGame(folder, TimeOfDay{});
        ADD_FAILURE() << "a pipe without a reader was taken";
    } catch (const std::runtime_error& error) {
        EXPECT_EQ(error.what(), "cannot write " + (folder / "last-game.keys").string() + ": no program reads from it");
    }
}

}  // namespace
}  // namespace bc
