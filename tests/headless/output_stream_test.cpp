// Outputs opened without waiting, locked while a run writes them, and
// streams that stop at the first write that fails.
#include "hosts/formats/output_stream.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include "tests/support/file_contents.h"
#include "tests/support/temp_folder.h"

namespace bc {
namespace {

namespace fs = std::filesystem;

TEST(OutputStream, APipeNobodyReadsIsRefusedWithoutWaiting) {
    const test::TempFolder temp;
    const fs::path pipe = temp.root() / "pipe";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const OutputOpening opening = openOutput(pipe);
    EXPECT_EQ(opening.descriptor, -1);
    EXPECT_EQ(opening.problem, "no program reads from it");
}

// A regular file is held while it is written: another opening finds it held
// and leaves it as it was.
TEST(OutputStream, AFileBeingWrittenIsHeld) {
    const test::TempFolder temp;
    const fs::path file = temp.write("out.txt", "old");
    OutputOpening first = openOutput(file);
    ASSERT_GE(first.descriptor, 0);
    EXPECT_TRUE(first.regular);
    ASSERT_TRUE(emptyOutput(first));
    OutputStream out;
    out.attach(first.descriptor);
    out << "new";
    const OutputOpening second = openOutput(file);
    EXPECT_TRUE(second.held);
    EXPECT_EQ(second.descriptor, -1);
    ASSERT_TRUE(out.close());
    EXPECT_EQ(test::fileContents(file), "new");
    const OutputOpening third = openOutput(file);
    EXPECT_FALSE(third.held);
    ::close(third.descriptor);
}

// After the first write that fails nothing more is written, and the reason stays.
TEST(OutputStream, StopsAtTheFirstWriteThatFails) {
    OutputOpening full = openOutput("/dev/full");
    ASSERT_GE(full.descriptor, 0);
    EXPECT_FALSE(full.regular);
    ASSERT_TRUE(emptyOutput(full));
    OutputStream out;
    out.attach(full.descriptor);
    out << "a line\n" << std::flush;
    EXPECT_FALSE(out.good());
    EXPECT_FALSE(out.close());
    EXPECT_EQ(out.problem(), "No space left on device");
    // A pipe cannot seek: its position is unknown.
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    ::close(ends[0]);
    out.attach(ends[1]);
    EXPECT_TRUE(out.good());
    EXPECT_EQ(out.tellp(), std::ostream::pos_type(-1));
}

}  // namespace
}  // namespace bc
