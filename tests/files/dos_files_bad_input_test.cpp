// Typed paths that break the file-name rules: every refused character at
// every kind of place in a path, the characters that look odd but are
// allowed, drive letters, and the length of the full path.  A bad name is
// refused before anything is looked up, so it wins over a missing drive or
// folder.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/files/dos_files.h"
#include "tests/support/temp_folder.h"

namespace bc {
namespace {

constexpr FailPlace kPlace{0x0D20, 0x0016};

// The error code opening a typed path gives; 0 when it opens.
int openError(const DosFiles& files, const std::string& typed) {
    try {
        files.openTypedPath(typed, kPlace);
        return 0;
    } catch (const BasicError& error) {
        return error.code();
    }
}

constexpr int kBadFileName = static_cast<int>(ErrorCode::BadFileName);

std::string shown(const std::string& typed) {
    std::string text;
    for (const unsigned char c : typed) {
        text += c < 32 || c > 126 ? "<" + std::to_string(c) + ">" : std::string(1, static_cast<char>(c));
    }
    return text;
}

class TypedPathBadInput : public ::testing::Test {
protected:
    TypedPathBadInput() { folder.write("start/ok.tqz", "ok"); }

    test::TempFolder folder;
    DosFiles files{FileLocations{folder.root() / "data", std::nullopt, folder.root() / "start"}};
};

// Where a character can stand in a path; "@" marks its place.  Every
// template names a drive or folder that does not exist, so that only the
// name rules can give "Bad file name".
const std::vector<std::string> kPlaces = {
    "@ok.tqz",               // first
    "ok@.tqz",               // inside the name
    "ok.tqz@",               // last
    "c:@ok.tqz",             // right after the drive
    "c:\\trivia\\@x.tqz",    // on drive C
    "d:\\no\\ok@.tqz",       // on a drive that does not exist
    "no@where\\ok.tqz",      // in a folder name that does not exist
    "\\no\\ok.tqz@",         // from the root
};

std::string placed(const std::string& place, char c) {
    std::string typed = place;
    typed.replace(typed.find('@'), 1, 1, c);
    return typed;
}

TEST_F(TypedPathBadInput, EveryRefusedCharacterAtEveryPlaceIsABadFileName) {
    std::string refused = "\"+,:;<=>[]|*?";
    for (int code = 1; code < 32; ++code) refused.push_back(static_cast<char>(code));
    for (const std::string& place : kPlaces) {
        for (const char c : refused) {
            const std::string typed = placed(place, c);
            EXPECT_FALSE(isValidTypedPath(typed)) << shown(typed);
            EXPECT_EQ(openError(files, typed), kBadFileName) << shown(typed);
        }
    }
}

// Characters outside the refused set are name characters, however odd:
// the path is looked up and is simply not found.
TEST_F(TypedPathBadInput, OtherCharactersAreLookedUp) {
    std::string allowed = " !#$%&'()-.@^_`{}~";
    for (int code = 127; code < 256; ++code) allowed.push_back(static_cast<char>(code));
    for (const char c : allowed) {
        const std::string typed = placed("ok@.tqz", c);
        EXPECT_TRUE(isValidTypedPath(typed)) << shown(typed);
        EXPECT_NE(openError(files, typed), kBadFileName) << shown(typed);
    }
}

struct DriveCase {
    std::string typed;
    int expected;
};

TEST_F(TypedPathBadInput, OnlyALetterMakesADrive) {
    std::vector<DriveCase> cases;
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
        const int missing = letter == 'C' ? static_cast<int>(ErrorCode::FileNotFound)
                                          : static_cast<int>(ErrorCode::PathNotFound);
        cases.push_back({std::string(1, letter) + ":\\ok.tqz", missing});
        cases.push_back({std::string(1, static_cast<char>(letter - 'A' + 'a')) + ":ok.tqz", missing});
    }
    // The neighbours of the letters, digits and bytes above 127 are no drive.
    for (const char notALetter : {'@', '[', '`', '{', '0', '9', '\x80', '\xFF'}) {
        cases.push_back({std::string(1, notALetter) + ":\\ok.tqz", kBadFileName});
    }
    cases.push_back({"cc:\\ok.tqz", kBadFileName});
    cases.push_back({"c:\\c:\\ok.tqz", kBadFileName});
    cases.push_back({":ok.tqz", kBadFileName});
    cases.push_back({"c:", static_cast<int>(ErrorCode::FileNotFound)});  // a drive alone names no file
    cases.push_back({"c:\\", static_cast<int>(ErrorCode::FileNotFound)});
    for (const DriveCase& c : cases) EXPECT_EQ(openError(files, c.typed), c.expected) << shown(c.typed);
}

// The full path is the drive (C if none is typed), a root, then the rest: a
// relative "x" counts as "C:\x", a rooted "\x" as "C:\x".  129 characters is
// the longest; the length counts bytes, whatever they are.
TEST_F(TypedPathBadInput, TheFullPathHoldsAtMost129Characters) {
    struct LengthCase {
        std::string typed;
        std::size_t fullLength;
    };
    const std::string q126(126, 'q');
    const std::vector<LengthCase> cases = {
        {"C:\\" + q126, 129},
        {"C:\\" + q126 + "q", 130},
        {"d:\\" + q126, 129},
        {"d:\\" + q126 + "q", 130},
        {"c:" + q126, 129},
        {"c:" + q126 + "q", 130},
        {"\\" + q126, 129},
        {"\\" + q126 + "q", 130},
        {q126, 129},
        {q126 + "q", 130},
        {"c:\\trivia\\" + std::string(119, 'q'), 129},
        {"c:\\trivia\\" + std::string(120, 'q'), 130},
        {"a\\" + std::string(124, 'q'), 129},
        {"a\\" + std::string(125, 'q'), 130},
        {"C:\\" + std::string(126, '\x82'), 129},
        {"C:\\" + std::string(127, '\x82'), 130},
        {std::string(1000, 'q'), 1003},
    };
    for (const LengthCase& c : cases) {
        const bool fits = c.fullLength <= kMaxFullPathLength;
        EXPECT_EQ(isValidTypedPath(c.typed), fits) << c.typed.size() << " typed, " << c.fullLength << " in full";
        EXPECT_EQ(openError(files, c.typed) == kBadFileName, !fits) << c.typed.size() << " typed";
    }
}

// A typed name fits the path's length, but its host spelling (each byte
// above 127 in UTF-8, up to three bytes) may not fit a host file name: such a
// name cannot exist, and is missing like any other.
TEST_F(TypedPathBadInput, ANameTooLongForTheHostIsMissing) {
    folder.write("data/Bible.tqz", "");
    const std::string blocks(100, '\xDB');  // 300 bytes in UTF-8
    const std::vector<DriveCase> cases = {
        {blocks, static_cast<int>(ErrorCode::FileNotFound)},
        {blocks + "\\ok.tqz", static_cast<int>(ErrorCode::PathNotFound)},
        {"c:\\trivia\\" + blocks, static_cast<int>(ErrorCode::FileNotFound)},
        {"c:\\trivia\\" + blocks + "\\ok", static_cast<int>(ErrorCode::PathNotFound)},
    };
    for (const DriveCase& c : cases) EXPECT_EQ(openError(files, c.typed), c.expected) << shown(c.typed);
}

}  // namespace
}  // namespace bc
