#include "checker/line_counting_source.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "tests/support/memory_bytes.h"

namespace bc {
namespace {

// A file of more lines than an int counts (2^31 carriage returns are a file of
// 2 GB) is counted on from a line near the end of an int's range.
constexpr LineNumber kNearIntEnd = INT_MAX - 1;

TEST(LineCountingSource, CountsEveryKindOfLineEndPastWhatAnIntHolds) {
    const struct {
        const char* what;
        std::string bytes;
        LineNumber first;
        LineNumber last;             // the line after every byte was read
        std::size_t bareLineFeeds;
        LineNumber firstBareLineFeed;  // the line the first of them ends
    } cases[] = {
        {"from line 1", "a\r\nb\rc\nd", 1, 4, 1, 3},
        {"carriage returns", "\r\r\r\r", kNearIntEnd, kNearIntEnd + 4, 0, 0},
        {"CR LF", "a\r\nb\r\n\r\n", kNearIntEnd, kNearIntEnd + 3, 0, 0},
        {"line feeds alone", "x\n\ny\n", kNearIntEnd, kNearIntEnd + 3, 3, kNearIntEnd},
        {"a line feed alone past an int's end", "\r\r\rx\n", kNearIntEnd, kNearIntEnd + 4, 1, kNearIntEnd + 3},
        {"far past", "\r", LineNumber{1} << 40, (LineNumber{1} << 40) + 1, 0, 0},
    };
    for (const auto& c : cases) {
        test::MemoryBytes bytes(c.bytes);
        LineCountingSource in(bytes, c.first);
        EXPECT_EQ(in.line(), c.first) << c.what;
        in.startField();
        while (in.readByte() >= 0) {
        }
        EXPECT_EQ(in.line(), c.last) << c.what;
        EXPECT_EQ(in.bareLineFeeds(), c.bareLineFeeds) << c.what;
        if (c.bareLineFeeds > 0) {
            EXPECT_EQ(in.firstBareLineFeed(), c.firstBareLineFeed) << c.what;
        }
    }
}

}  // namespace
}  // namespace bc
