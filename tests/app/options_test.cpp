#include "app/options.h"

#include <gtest/gtest.h>

namespace bc {
namespace {

TEST(Options, HeadlessRunWithEveryValue) {
    const Options options = parseOptions({"--headless", "--script", "s.txt", "--time-of-day", "10:00:00.00",
                                          "--trace", "t.txt", "--snap-dir", "snaps", "--audio-out", "a.wav",
                                          "--data-dir", "data", "--drive-c", "c"});
    EXPECT_TRUE(options.headless);
    EXPECT_EQ(options.script, "s.txt");
    ASSERT_TRUE(options.timeOfDay);
    EXPECT_EQ(options.timeOfDay->hours, 10);
    EXPECT_EQ(options.snapDir, "snaps");
    EXPECT_EQ(*options.driveC, "c");
}

TEST(Options, BadCommandLinesAreRefused) {
    const std::vector<std::vector<std::string>> bad = {
        {"--nonsense"},
        {"--headless"},
        {"--script", "s"},
        {"--headless", "--script"},
        {"--time-of-day", "25:00:00.00"},
        {"--time-of-day", "10:00:00"},
        {"--volume", "101"},
        {"--scale", "0"},
        {"--scale", "two"},
    };
    for (const auto& arguments : bad) {
        EXPECT_THROW(parseOptions(arguments), UsageError) << arguments.front();
    }
}

TEST(Options, TimeOfDayForms) {
    EXPECT_TRUE(parseTimeOfDay("23:59:59.99"));
    EXPECT_TRUE(parseTimeOfDay("00:00:00.00"));
    EXPECT_FALSE(parseTimeOfDay("1:00:00.00"));
    EXPECT_FALSE(parseTimeOfDay("10:60:00.00"));
    EXPECT_FALSE(parseTimeOfDay("10:00:00.0a"));
    EXPECT_FALSE(parseTimeOfDay("+1:00:00.00"));
}

TEST(Options, CheckQuestionsTakesAnOptionalCount) {
    EXPECT_EQ(*parseOptions({"--check-questions", "q.tqz", "12"}).checkQuestionsCount, "12");
    EXPECT_FALSE(parseOptions({"--check-questions", "q.tqz"}).checkQuestionsCount);
}

}  // namespace
}  // namespace bc
