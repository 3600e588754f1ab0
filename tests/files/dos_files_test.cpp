/*
 * Runs DosFiles against a real temporary folder tree and compares what opening a path gives,
 * either the file's contents or an error code. Most tests are tables of Case rows that expectAll
 * sends through openTypedPath. outcomeOf folds the opened file or the thrown BasicError into one
 * Outcome, and describe turns the expected and the actual one into text, so that a mismatch can be
 * read. The remaining tests cover the path length, access errors, the wording of failures, reading
 * in chunks and the release of descriptors.
 */
#include "platform/files/dos_files.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>
#include <variant>
#include <vector>

#include "tests/support/temp_folder.h"

namespace bc {
namespace {

namespace fs = std::filesystem;

// Passed to every open in these tests; outcomeOf checks that the same segment and offset come back
// in the error.
constexpr FailPlace kPlace{0x1234, 0x0056};

// Reads from the current position to the end. The byte stays an int until the end test, because
// 0xFF held in a signed char would be negative and stop the loop early.
std::string readAll(InputFile& file) {
    std::string bytes;
    for (int byte = file.readByte(); byte >= 0; byte = file.readByte()) bytes.push_back(static_cast<char>(byte));
    return bytes;
}

// What opening gives: the file's contents, or the error code.
using Outcome = std::variant<std::string, ErrorCode>;

// Takes a callable rather than an InputFile, so that the open itself runs inside the try block. An
// exception of another type is not caught here and fails the test.
template <typename Open>
Outcome outcomeOf(Open open) {
    try {
        InputFile file = open();
        return readAll(file);
    } catch (const BasicError& error) {
        EXPECT_EQ(error.place().segment, kPlace.segment);
        EXPECT_EQ(error.place().offset, kPlace.offset);
        return static_cast<ErrorCode>(error.code());
    }
}

// The words "contents" and "error" keep the two kinds apart, even for a file whose text equals an
// error message. A bare string or ErrorCode converts to an Outcome, which is why tests can write
// describe("picture").
std::string describe(const Outcome& outcome) {
    if (const auto* text = std::get_if<std::string>(&outcome)) return "contents \"" + *text + "\"";
    return "error \"" + errorMessage(static_cast<int>(std::get<ErrorCode>(outcome))) + "\"";
}

struct Case {
    std::string typed;
    // A string in a table row means the open succeeds with these contents; an ErrorCode means it
    // fails.
    Outcome expected;
};

// A small tree: the data folder, a start folder, and a folder for drive C.
class DosFilesTest : public ::testing::Test {
protected:
    // both.tqz and BOTH.TQZ differ only in letter case, so the tree needs a host file system that
    // keeps such names apart; otherwise the second write would replace the first.
    void SetUp() override {
        folder.write("data/BIBLE.TQZ", "bible");
        folder.write("data/Sub/Q.txt", "sub");
        folder.write("data/TRIVCGA.PIC", "picture");
        folder.write("start/Local.TQZ", "local");
        folder.write("start/Folder/Deep.tqz", "deep");
        folder.write("start/plain.txt", "plain");
        folder.write("start/both.tqz", "lower");
        folder.write("start/BOTH.TQZ", "upper");
        folder.write("drivec/Games/Q1.TQZ", "q1");
        folder.write("drivec/top.tqz", "top");
        folder.write("start/Caf\u00e9.tqz", "utf-8");
    }

    // Without withDriveC the drive has no folder of its own, and c:\trivia leads to the data
    // folder. With it, drive C is the drivec folder, which has no trivia in it, so the same typed
    // path fails.
    DosFiles files(bool withDriveC = false) const {
        FileLocations locations{folder.root() / "data", std::nullopt, folder.root() / "start"};
        if (withDriveC) locations.driveC = folder.root() / "drivec";
        return DosFiles(locations);
    }

    // Uses EXPECT, not ASSERT, so that one wrong row does not hide the rows after it.
    void expectAll(const DosFiles& dos, const std::vector<Case>& cases) const {
        for (const Case& c : cases) {
            const Outcome got = outcomeOf([&] { return dos.openTypedPath(c.typed, kPlace); });
            EXPECT_EQ(describe(got), describe(c.expected)) << "typed: " << c.typed;
        }
    }

    // The test framework builds a new fixture object for each test, so a test may add files or
    // change permissions without affecting the others.
    test::TempFolder folder;
};

// The errors depend on which part fails. c:\Bible.tqz has a valid folder, the root, but no such
// file: File not found. c:\other\Bible.tqz already fails at the folder: Path not found. c:\trivia
// exists but is a folder: Path/File access error.
TEST_F(DosFilesTest, DriveCWithoutAFolderHoldsOnlyTheDataDirectoryAsTrivia) {
    expectAll(files(), {
        {"c:\\trivia\\Bible.tqz", "bible"},
        {"C:/TRIVIA/bible.TQZ", "bible"},
        {"C:\\Trivia/sub\\q.TXT", "sub"},
        {"c:trivia\\Bible.tqz", "bible"},  // the current folder of drive C is its root
        {"c:\\trivia\\.\\..\\trivia\\Bible.tqz", "bible"},
        {"c:\\trivia\\missing.tqz", ErrorCode::FileNotFound},
        {"c:\\trivia\\nofolder\\x.tqz", ErrorCode::PathNotFound},
        {"c:\\trivia\\bible.tqz\\x.tqz", ErrorCode::PathNotFound},
        {"c:\\other\\Bible.tqz", ErrorCode::PathNotFound},
        {"c:\\Bible.tqz", ErrorCode::FileNotFound},
        {"c:\\trivia", ErrorCode::PathFileAccessError},
        {"c:\\trivia\\sub", ErrorCode::PathFileAccessError},
        {"d:\\trivia\\Bible.tqz", ErrorCode::PathNotFound},
        {"A:Bible.tqz", ErrorCode::PathNotFound},
    });
}

// Going up from the root of the drive stays at the root, so c:\..\top.tqz means c:\top.tqz. For
// the same reason c:\..\..\drivec\top.tqz looks for a folder drivec inside the drive's folder and
// finds none.
TEST_F(DosFilesTest, DriveCFolderStandsForTheDriveAndCannotBeLeft) {
    expectAll(files(true), {
        {"C:\\GAMES\\q1.tqz", "q1"},
        {"c:games/Q1.tqz", "q1"},
        {"c:\\TOP.TQZ", "top"},
        {"c:\\..\\..\\drivec\\top.tqz", ErrorCode::PathNotFound},
        {"c:\\..\\top.tqz", "top"},
        {"c:\\trivia\\Bible.tqz", ErrorCode::PathNotFound},
        {"c:\\games\\missing.tqz", ErrorCode::FileNotFound},
        {"c:\\games", ErrorCode::PathFileAccessError},
    });
}

// Both.Tqz matches neither stored spelling exactly. In byte order 'B' (0x42) comes before 'b'
// (0x62), so BOTH.TQZ is taken. A file used as a folder, as in plain.txt\x.tqz, counts as a
// missing path.
TEST_F(DosFilesTest, PathsWithoutADriveAreHostPaths) {
    const std::string root = folder.root().string();
    std::string rootWithBackslashes = root;
    for (char& c : rootWithBackslashes) c = c == '/' ? '\\' : c;
    expectAll(files(), {
        {"local.tqz", "local"},
        {"LOCAL.tqz", "local"},
        {"folder\\DEEP.TQZ", "deep"},
        {"FOLDER/deep.tqz", "deep"},
        {"folder//deep.tqz", "deep"},
        {"..\\start\\Local.TQZ", "local"},
        {"both.tqz", "lower"},   // the exact spelling wins
        {"BOTH.TQZ", "upper"},
        {"Both.Tqz", "upper"},   // else the first spelling in byte order
        {root + "/start/Local.TQZ", "local"},
        {rootWithBackslashes + "\\START\\local.tqz", "local"},
        {"folder\\missing.tqz", ErrorCode::FileNotFound},
        {"nofolder\\x.tqz", ErrorCode::PathNotFound},
        {"plain.txt\\x.tqz", ErrorCode::PathNotFound},
        {"folder", ErrorCode::PathFileAccessError},
        {root + "/nofolder/x.tqz", ErrorCode::PathNotFound},
        {"Caf\x82.tqz", "utf-8"},  // typed in code page 437, spelt in UTF-8 on the host
        {"CAF\x82.TQZ", "utf-8"},
    });
}

// The picture is stored only in the data folder, so finding it also shows that openDataFile does
// not search the start folder.
TEST_F(DosFilesTest, FixedNamesAreFoundInTheDataDirectoryInAnyLetterCase) {
    const DosFiles dos = files();
    EXPECT_EQ(describe(outcomeOf([&] { return dos.openDataFile("trivcga.Pic", kPlace); })), describe("picture"));
    EXPECT_EQ(describe(outcomeOf([&] { return dos.openDataFile("dice3.img", kPlace); })),
              describe(ErrorCode::FileNotFound));
}

TEST_F(DosFilesTest, EveryRefusedCharacterMakesABadFileName) {
    std::string refused = "\"+,:;<=>[]|*?";
    // Starts at 0 because a std::string keeps a NUL inside it: the typed path is "lo", the NUL and
    // "cal.tqz", not just "lo".
    for (char c = 0; c < 32; ++c) refused.push_back(c);
    const DosFiles dos = files();
    for (char c : refused) {
        const std::string typed = std::string("lo") + c + "cal.tqz";
        EXPECT_EQ(describe(outcomeOf([&] { return dos.openTypedPath(typed, kPlace); })),
                  describe(ErrorCode::BadFileName))
            << "character " << static_cast<int>(c);
    }
    // A name of bytes above 127 is a name like any other.
    EXPECT_EQ(describe(outcomeOf([&] { return dos.openTypedPath("\x81\xE9.tqz", kPlace); })),
              describe(ErrorCode::FileNotFound));
}

TEST(TypedPathRules, ColonOnlyAfterALeadingDriveLetter) {
    EXPECT_TRUE(isValidTypedPath("c:x.tqz"));
    EXPECT_TRUE(isValidTypedPath("Z:\\x.tqz"));
    EXPECT_FALSE(isValidTypedPath("1:x.tqz"));
    EXPECT_FALSE(isValidTypedPath("c::x.tqz"));
    EXPECT_FALSE(isValidTypedPath("ab:x.tqz"));
    EXPECT_FALSE(isValidTypedPath(":x.tqz"));
}

// A path whose last part is empty names no file: it is not found, while a
// path that names a folder is one the game cannot read.
TEST_F(DosFilesTest, APathWithoutAFileNameIsNotFound) {
    for (const char* typed : {"", "c:", "c:\\", "C:\\trivia\\", "c:\\trivia/", "Folder\\", "/", "\\"}) {
        EXPECT_TRUE(isValidTypedPath(typed)) << typed;
        EXPECT_TRUE(namesNoFile(typed)) << typed;
    }
    // A single dot is a last part like any other, so "." and "c:\." do name something.
    for (const char* typed : {"x", ".", "c:\\.", "a/./b", "c:x"}) EXPECT_FALSE(namesNoFile(typed)) << typed;
    expectAll(files(), {
        {"", ErrorCode::FileNotFound},
        {"c:", ErrorCode::FileNotFound},
        {"c:\\", ErrorCode::FileNotFound},
        {"c:\\trivia\\", ErrorCode::FileNotFound},
        {"c:\\trivia\\sub\\", ErrorCode::FileNotFound},
        {"Folder\\", ErrorCode::FileNotFound},
        {"Missing\\", ErrorCode::FileNotFound},
        {"\\", ErrorCode::FileNotFound},
        {"Folder", ErrorCode::PathFileAccessError},
        {"c:\\trivia\\sub", ErrorCode::PathFileAccessError},
        {"c:\\trivia", ErrorCode::PathFileAccessError},
    });
    expectAll(files(true), {
        {"c:\\", ErrorCode::FileNotFound},
        {"c:\\Games\\", ErrorCode::FileNotFound},
        {"c:\\Games", ErrorCode::PathFileAccessError},
    });
}

// The full DOS path may have 129 characters; a relative path counts as
// "C:\" before it, a rooted one as "C:" before it.
TEST(TypedPathRules, FullPathOf129CharactersIsTheLongest) {
    struct LengthCase {
        std::string prefix;
        std::size_t longestName;
    };
    for (const LengthCase& c : std::vector<LengthCase>{{"C:\\TRIVIA\\", 119}, {"c:", 126}, {"c:\\", 126}, {"\\", 126}, {"/", 126}, {"", 126}}) {
        const std::string fits = c.prefix + std::string(c.longestName, 'q');
        EXPECT_TRUE(isValidTypedPath(fits)) << fits.size() << " " << c.prefix;
        EXPECT_FALSE(isValidTypedPath(fits + "q")) << fits.size() + 1 << " " << c.prefix;
    }
    EXPECT_TRUE(isValidTypedPath("C:\\" + std::string(126, 'q')));  // 129 characters
    EXPECT_FALSE(isValidTypedPath("C:\\" + std::string(127, 'q')));  // 130 characters
}

TEST_F(DosFilesTest, ALongHostFolderBehindAShortNameIsNoBadName) {
    fs::path deep = "start";
    // Six nested folders of 40 letters each add 6 * 41 = 246 characters with their separators,
    // well over the limit for a typed path. The limit must apply to what is typed, here just
    // Q.TQZ, and not to the host path behind it.
    for (int i = 0; i < 6; ++i) deep /= std::string(40, static_cast<char>('a' + i));
    folder.write(deep / "q.tqz", "far");
    const DosFiles dos(FileLocations{folder.root() / "data", std::nullopt, folder.root() / deep});
    // Guards the premise: if the host path were short, the open below would prove nothing.
    EXPECT_GT((folder.root() / deep).string().size(), kMaxFullPathLength);
    EXPECT_EQ(describe(outcomeOf([&] { return dos.openTypedPath("Q.TQZ", kPlace); })), describe("far"));
}

// Mode 0 takes away even the owner's right to read. The name is still found in its folder, so the
// error is about access and not File not found.
TEST_F(DosFilesTest, AFileThatMayNotBeReadIsAnAccessError) {
    if (::geteuid() == 0) GTEST_SKIP() << "permissions do not stop the superuser";
    ::chmod((folder.root() / "start/Local.TQZ").c_str(), 0);
    const DosFiles dos = files();
    EXPECT_EQ(describe(outcomeOf([&] { return dos.openTypedPath("local.tqz", kPlace); })),
              describe(ErrorCode::PathFileAccessError));
}

// Opening a pipe for reading normally blocks until a writer comes, which would hang the test.
// /dev/zero opens at once but never ends, so readAll would never return. Both have to be refused
// before any reading starts.
TEST_F(DosFilesTest, APipeOrADeviceIsRefusedWithoutWaiting) {
    ASSERT_EQ(::mkfifo((folder.root() / "start/pipe.tqz").c_str(), 0600), 0);
    const DosFiles dos = files();
    EXPECT_EQ(describe(outcomeOf([&] { return dos.openTypedPath("pipe.tqz", kPlace); })),
              describe(ErrorCode::PathFileAccessError));
    EXPECT_EQ(describe(outcomeOf([&] { return dos.openTypedPath("/dev/zero", kPlace); })),
              describe(ErrorCode::PathFileAccessError));
}

// The line a terminal is told: the name as asked for, the folder it was
// looked for in, and the system's reason where the message does not say it.
TEST_F(DosFilesTest, AFailureNamesTheFileAndTheFolderItWasLookedForIn) {
    ::mkdir((folder.root() / "start/shelf.tqz").c_str(), 0755);
    const std::string data = (folder.root() / "data").string();
    const std::string start = (folder.root() / "start").string();
    // A line holds the typed name, the message, the host folder and sometimes the system's reason
    // in brackets. Drive D stands for no host folder, so its line ends after the message. When the
    // folder itself is missing, as in nofolder\q.tqz, the line names that folder.
    const struct {
        std::string typed;
        std::string line;
    } cases[] = {
        {"nothere.tqz", "nothere.tqz: File not found in " + start},
        {"Folder\\missing.tqz", "Folder\\missing.tqz: File not found in " + start + "/Folder"},
        {"nofolder\\q.tqz", "nofolder\\q.tqz: Path not found in " + start + "/nofolder"},
        {"c:\\trivia\\none.tqz", "c:\\trivia\\none.tqz: File not found in " + data},
        {"d:\\q.tqz", "d:\\q.tqz: Path not found"},
        {"a+b.tqz", "a+b.tqz: Bad file name in " + start},
        {"shelf.tqz", "shelf.tqz: Path/File access error in " + start + " (Is a directory)"},
    };
    const DosFiles dos = files();
    for (const auto& c : cases) {
        try {
            dos.openTypedPath(c.typed, kPlace);
            ADD_FAILURE() << "opened " << c.typed;
        } catch (const BasicError& error) {
            EXPECT_EQ(describeFailure(error), c.line);
        }
    }
    try {
        dos.openDataFile("quiz1.mmf", kPlace);
        ADD_FAILURE() << "opened quiz1.mmf";
    } catch (const BasicError& error) {
        EXPECT_EQ(describeFailure(error), "quiz1.mmf: File not found in " + data);
    }
}

TEST_F(DosFilesTest, ReadsBytesAcrossChunksAndStopsAtTheEnd) {
    std::string bytes;
    // As 7 is odd, the bytes run through all 256 values before they repeat, so 0xFF occurs as data
    // and must not be taken for the end.
    for (int i = 0; i < 200'003; ++i) bytes.push_back(static_cast<char>(i * 7 % 256));
    folder.write("start/big.bin", bytes);
    const DosFiles dos = files();

    InputFile byByte = dos.openTypedPath("big.bin", kPlace);
    // Peeking must not consume the byte: readAll below still has to return this first 0.
    EXPECT_EQ(byByte.peekByte(), 0);
    EXPECT_EQ(readAll(byByte), bytes);
    // The end is lasting: after readAll has met it, further reads and peeks still give -1.
    EXPECT_EQ(byByte.readByte(), -1);
    EXPECT_EQ(byByte.peekByte(), -1);

    InputFile inBlocks = dos.openTypedPath("big.bin", kPlace);
    std::vector<std::uint8_t> block(70'000);
    std::string joined;
    // read gives the number of bytes stored, and 0 at the end. Here the calls give 70,000, 70,000,
    // 60,003 and then 0.
    for (std::size_t count; (count = inBlocks.read(block)) > 0;) {
        joined.append(block.begin(), block.begin() + static_cast<std::ptrdiff_t>(count));
        // Data is still to come, so this block must have been filled completely; only the last one
        // may be short.
        if (joined.size() < bytes.size()) {
            EXPECT_EQ(count, block.size());
        }
    }
    EXPECT_EQ(joined, bytes);
}

// Counts this process's descriptors through Linux's /proc. The one the iteration itself opens is
// included in each call, so only differences between two counts mean anything.
int openDescriptors() {
    int count = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator("/proc/self/fd")) ++count;
    return count;
}

TEST_F(DosFilesTest, AFileIsClosedWhenItsLastOwnerGoes) {
    const DosFiles dos = files();
    const int before = openDescriptors();
    {
        InputFile first = dos.openTypedPath("local.tqz", kPlace);
        EXPECT_EQ(first.readByte(), 'l');
        InputFile moved = std::move(first);
        // The move carries the read position along: 'l' was read through first, and the next byte
        // is 'o'.
        EXPECT_EQ(moved.readByte(), 'o');
        // Assigning over an open file must close it, so the count is one above the start, not two.
        moved = dos.openTypedPath("folder\\deep.tqz", kPlace);
        EXPECT_EQ(openDescriptors(), before + 1);
        EXPECT_EQ(readAll(moved), "deep");
    }
    EXPECT_EQ(openDescriptors(), before);
    try {
        // Linux lets a folder be opened for reading, so a descriptor may exist by the time the
        // folder is refused. The count below shows that the failing path releases it as well.
        dos.openTypedPath("folder", kPlace);
    } catch (const BasicError&) {
    }
    EXPECT_EQ(openDescriptors(), before);
}

}  // namespace
}  // namespace bc
