// Where the window keeps its recordings, and how the one before is kept.
#include "app/recording_files.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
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
    // The old value is copied into a string before the change, because setenv may invalidate the
    // pointer that getenv returned.
    EnvironmentValue(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        value != nullptr ? setenv(name, value, 1) : unsetenv(name);
    }
    // A variable that was unset is removed again rather than set to an empty text, which is a
    // different state.
    ~EnvironmentValue() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }

private:
    // Only the pointer is kept, so the name must outlive this object; the tests pass string
    // literals.
    const char* name_;
    std::optional<std::string> old_;
};

struct FolderCase {
    // A nullptr here or in home means the variable is unset, which the cases keep apart from an
    // empty one.
    const char* stateHome;
    const char* home;
    std::optional<fs::path> folder;
};

class RecordingsFolder : public testing::TestWithParam<FolderCase> {};

TEST_P(RecordingsFolder, FollowsTheStateHomeElseTheHome) {
    const FolderCase& c = GetParam();
    // Both objects need names: an unnamed temporary would restore the variable at the end of its
    // own statement, before the folder is asked for.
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
                    FolderCase{nullptr, nullptr, std::nullopt}, FolderCase{nullptr, "", std::nullopt}));

// Three starts in a folder that does not exist yet: after the third, the 11:00 game is the
// previous one and the 12:00 game the last.
TEST(LastGame, TheLastOneBecomesThePreviousOne) {
    const test::TempFolder temp;
    const fs::path folder = temp.root() / "state" / "bible-circuit";
    startLastGame(folder, TimeOfDay{10, 0, 0, 0});
    {
        // The inner block ends the life of this recording before the third start, so its key press
        // is in the file that becomes the previous game.
        const auto second = startLastGame(folder, TimeOfDay{11, 0, 0, 0});
        second->recording().press(0, {KeyPress::Kind::Character, 13, false}, "Enter");
    }
    startLastGame(folder, TimeOfDay{12, 0, 0, 0});
    EXPECT_NE(fileContents(folder / "previous-game.keys").find("time-of-day 11:00:00.00\nkey Enter\n"),
              std::string::npos);
    EXPECT_NE(fileContents(folder / "last-game.keys").find("time-of-day 12:00:00.00\n"), std::string::npos);
}

// A plain file stands where a parent folder would have to be, so creating the folder fails
// whatever the user's permissions.
TEST(LastGame, AFolderThatCannotBeMadeIsReported) {
    const test::TempFolder temp;
    // The unnamed stream is closed at the end of this statement, so the file is complete before
    // the folder is tried.
    std::ofstream(temp.root() / "file") << "not a folder";
    EXPECT_THROW(startLastGame(temp.root() / "file" / "bible-circuit", TimeOfDay{}), std::runtime_error);
}

// Unlike startLastGame, the constructor does not make missing folders, so a path below one is an
// error.
TEST(RecordingFile, AFileThatCannotBeWrittenIsReported) {
    const test::TempFolder temp;
    EXPECT_THROW(RecordingFile(temp.root() / "no" / "such" / "folder.keys", TimeOfDay{}), std::runtime_error);
}

}  // namespace
}  // namespace bc
