// Where a written file really is: links followed, one file known by any of
// its names, and only regular files removed after a failed write.
#include "hosts/formats/file_targets.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>

#include "tests/support/temp_folder.h"

namespace bc {
namespace {

namespace fs = std::filesystem;

TEST(FileTargets, AWrittenFileIsWhereItsLinksLead) {
    const test::TempFolder temp;
    const fs::path root = fs::canonical(temp.root());
    const fs::path file = temp.write("real/file.txt", "x");
    fs::create_directories(root / "links");
    fs::create_symlink("../real/file.txt", root / "links" / "relative");
    fs::create_symlink(root / "links" / "relative", root / "chain");
    fs::create_symlink(root / "real" / "new.txt", root / "dangling");
    fs::create_symlink(root / "loop-b", root / "loop-a");
    fs::create_symlink(root / "loop-a", root / "loop-b");
    fs::create_symlink(root / "real", root / "folder-link");
    const struct {
        fs::path path;
        fs::path target;
    } cases[] = {
        {file, root / "real" / "file.txt"},
        {root / "links" / "relative", root / "real" / "file.txt"},
        {root / "chain", root / "real" / "file.txt"},
        // A link to a file not made yet: it is made there.
        {root / "dangling", root / "real" / "new.txt"},
        {root / "folder-link" / "other.txt", root / "real" / "other.txt"},
        // A loop is left as it is: writing there fails with the system's reason.
        {root / "loop-a", root / "loop-a"},
    };
    for (const auto& c : cases) EXPECT_EQ(writtenTarget(c.path), c.target) << c.path;
}

TEST(FileTargets, OneFileIsKnownByAnyOfItsNames) {
    const test::TempFolder temp;
    const fs::path a = temp.write("a.txt", "a");
    const fs::path b = temp.write("b.txt", "b");
    fs::create_hard_link(a, temp.root() / "hard.txt");
    fs::create_symlink(a, temp.root() / "soft.txt");
    fs::create_symlink("missing.txt", temp.root() / "to-missing.txt");
    const struct {
        fs::path first, second;
        bool same;
    } cases[] = {
        {a, a, true},
        {a, temp.root() / "." / "a.txt", true},
        {a, temp.root() / "hard.txt", true},
        {temp.root() / "soft.txt", temp.root() / "hard.txt", true},
        {temp.root() / "to-missing.txt", temp.root() / "missing.txt", true},
        {temp.root() / "missing.txt", temp.root() / "missing.txt", true},
        {a, b, false},
        {temp.root() / "missing.txt", temp.root() / "other.txt", false},
    };
    for (const auto& c : cases) EXPECT_EQ(sameFile(c.first, c.second), c.same) << c.first << " " << c.second;
}

TEST(FileTargets, OnlyARegularFileIsRemovedAfterAFailedWrite) {
    const test::TempFolder temp;
    const fs::path file = temp.write("half.txt", "half");
    const fs::path linked = temp.write("linked.txt", "half");
    fs::create_symlink(linked, temp.root() / "link.txt");
    const fs::path pipe = temp.root() / "pipe";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    fs::create_symlink("/dev/null", temp.root() / "null");
    for (const fs::path& path : {file, temp.root() / "link.txt", pipe, temp.root() / "null", temp.root() / "none"}) {
        removeFailedFile(path);
    }
    EXPECT_FALSE(fs::exists(file));
    // Through the link, the half-written target goes; the player's link stays.
    EXPECT_FALSE(fs::exists(linked));
    EXPECT_TRUE(fs::is_symlink(temp.root() / "link.txt"));
    EXPECT_TRUE(fs::is_fifo(pipe));
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
}

}  // namespace
}  // namespace bc
