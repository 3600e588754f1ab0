/*
 * Checks the command-line parser by its results alone: lists of words go through parseOptions, and
 * what comes back is compared field by field or as one line of text made by summary. Command lines
 * that must be refused are matched against the full message of the UsageError they throw. The help
 * text and parseTimeOfDay are called directly. The tables carry a case's input beside its expected
 * result, so a new form usually needs just one more row.
 */
#include "app/options.h"

#include <gtest/gtest.h>

namespace bc {
namespace {

TEST(Options, HeadlessRunWithEveryValue) {
    // The values stand here as words of their own, the form without "=". The trace, audio and data
    // folder options are only shown to be accepted, as no check below reads them.
    const Options options = parseOptions({"--headless", "--script", "s.txt", "--time-of-day", "10:00:00.00",
                                          "--trace", "t.txt", "--snap-dir", "snaps", "--audio-out", "a.wav",
                                          "--data-dir", "data", "--drive-c", "c"});
    EXPECT_TRUE(options.headless);
    EXPECT_EQ(options.script, "s.txt");
    // ASSERT ends the test here when no time was parsed, so the next check never dereferences an
    // empty optional.
    ASSERT_TRUE(options.timeOfDay);
    EXPECT_EQ(options.timeOfDay->hours, 10);
    EXPECT_EQ(options.snapDir, "snaps");
    EXPECT_EQ(*options.driveC, "c");
}

// What a command line gives, written back as text so one table covers every form.
std::string summary(const Options& o) {
    // The parts follow the order of these lines, not that of the command line, and each ends in a
    // blank, which the expected texts must repeat. An option without a line here is invisible to
    // the table.
    std::string text;
    if (o.headless) text += "headless ";
    if (!o.script.empty()) text += "script=" + o.script + " ";
    // 0 stands for a scale not given; it cannot hide a real one, since the parser takes only 2 to
    // 8.
    if (o.scale != 0) text += "scale=" + std::to_string(o.scale) + " ";
    // Three states: nothing is written when neither option was given, so a default is told apart
    // from an explicit --windowed.
    if (o.fullscreen) text += *o.fullscreen ? "fullscreen " : "windowed ";
    if (o.mute) text += "mute ";
    // Tests whether a volume is present, not its value, so a volume of 0 is still written.
    if (o.volume) text += "volume=" + std::to_string(*o.volume) + " ";
    if (o.trace) text += "trace=" + o.trace->string() + " ";
    if (o.record) text += "record=" + o.record->string() + " ";
    if (o.replay) text += "replay=" + *o.replay + " ";
    if (o.noRecord) text += "no-record ";
    if (o.checkQuestionsFile) text += "check=" + *o.checkQuestionsFile + " ";
    // The count is still text at this stage, which is why "-3" comes through unchanged.
    if (o.checkQuestionsCount) text += "count=" + *o.checkQuestionsCount + " ";
    if (o.help) text += "help ";
    if (o.version) text += "version ";
    return text;
}

TEST(Options, GnuForms) {
    // A later --windowed overrides --fullscreen. After "--" a word is an operand even with a
    // leading dash, so "-3" becomes the count. In the last row the first "--" is taken as the
    // option's value and the second ends the options, which leaves no count.
    const struct {
        std::vector<std::string> arguments;
        std::string expected;
    } cases[] = {
        {{}, ""},
        {{"-h"}, "help "},
        {{"-V"}, "version "},
        {{"-hV"}, "help version "},
        {{"--help"}, "help "},
        {{"--scale=3"}, "scale=3 "},
        {{"--scale", "3"}, "scale=3 "},
        {{"--vol=0"}, "volume=0 "},  // an unambiguous abbreviation
        {{"--fullscreen", "--mute", "--volume=100"}, "fullscreen mute volume=100 "},
        {{"--fullscreen", "--windowed"}, "windowed "},
        {{"--headless", "--script=-"}, "headless script=- "},
        {{"--trace=--odd--name"}, "trace=--odd--name "},
        // A replay is the headless script, or a window to watch.
        {{"--replay=r.keys"}, "replay=r.keys "},
        {{"--headless", "--replay", "r.keys"}, "headless script=r.keys replay=r.keys "},
        {{"--record", "o.keys", "--no-record"}, "record=o.keys no-record "},
        {{"--check-questions", "q.tqz"}, "check=q.tqz "},
        {{"--check-questions=q.tqz", "12"}, "check=q.tqz count=12 "},
        {{"12", "--check-questions", "q.tqz"}, "check=q.tqz count=12 "},
        {{"--check-questions", "q.tqz", "--", "-3"}, "check=q.tqz count=-3 "},
        {{"--check-questions", "--", "--"}, "check=-- "},
    };
    for (const auto& c : cases) {
        std::string line;
        for (const auto& word : c.arguments) line += word + " ";
        EXPECT_EQ(summary(parseOptions(c.arguments)), c.expected) << line;
    }
}

TEST(Options, BadCommandLinesGiveOneLineNamingTheFault) {
    // The pairs of --script and --replay stand in both orders because the message must not depend
    // on which came first.
    const struct {
        std::vector<std::string> arguments;
        std::string message;
    } cases[] = {
        {{"--nonsense"}, "unknown or ambiguous option '--nonsense'"},
        {{"--s=2"}, "unknown or ambiguous option '--s=2'"},  // --scale, --script or --snap-dir
        {{"-x"}, "unknown option '-x'"},
        {{"--headless"}, "--headless needs --script=FILE"},
        {{"--script", "s"}, "--script needs --headless"},
        // The window's sound goes to the sound device: a WAV file is the headless run's.
        {{"--audio-out", "a.wav"}, "--audio-out needs --headless"},
        {{"--replay=r.keys", "--audio-out=a.wav"}, "--audio-out needs --headless"},
        {{"--headless", "--script"}, "option '--script' needs a value"},
        {{"--fullscreen=yes"}, "option '--fullscreen' takes no value"},
        {{"--help=me"}, "option '--help' takes no value"},
        {{"--time-of-day", "25:00:00.00"}, "--time-of-day needs HH:MM:SS.CC, not '25:00:00.00'"},
        {{"--time-of-day=10:00:00"}, "--time-of-day needs HH:MM:SS.CC, not '10:00:00'"},
        {{"--volume", "101"}, "--volume needs a number 0..100, not '101'"},
        {{"--scale", "0"}, "--scale needs a number 2..8, not '0'"},
        {{"--scale", "1"}, "--scale needs a number 2..8, not '1'"},
        {{"--scale=two"}, "--scale needs a number 2..8, not 'two'"},
        {{"--scale="}, "--scale needs a number 2..8, not ''"},
        {{"--record"}, "option '--record' needs a value"},
        {{"--headless", "--script", "s", "--replay", "r"}, "--script and --replay exclude each other"},
        {{"--replay=r", "--script=s"}, "--script and --replay exclude each other"},
        {{"stray"}, "unexpected argument 'stray'"},
        {{"--", "--help"}, "unexpected argument '--help'"},
        {{"--check-questions", "q.tqz", "1", "2"}, "unexpected argument '2'"},
    };
    for (const auto& c : cases) {
        try {
            // Has to throw: if it returns, the next line records a failure and the loop goes on
            // with the other rows. An exception of another type is not caught here and fails the
            // whole test.
            parseOptions(c.arguments);
            ADD_FAILURE() << "accepted: " << c.arguments.front();
        } catch (const UsageError& error) {
            EXPECT_EQ(error.what(), c.message);
        }
    }
}

TEST(Options, TheHelpListsEveryOptionWithItsValue) {
    const std::string help = usageText();
    for (const char* form : {"-h, --help", "-V, --version", "--scale=N", "--script=FILE", "--time-of-day=HH:MM:SS.CC",
                             "--check-questions=FILE", "--fullscreen", "--mute", "Alt+M", "Alt+S", "--record=FILE",
                             "--replay=FILE", "--no-record"}) {
        EXPECT_NE(help.find(form), std::string::npos) << form;
    }
    // Measures each line up to its newline, which is not counted. For "ab\ncd\n" the ends are 2
    // and 5 and the starts 0 and 3, so both lengths are 2; the search from 6 then finds nothing
    // and stops the loop.
    for (std::size_t start = 0, end; (end = help.find('\n', start)) != std::string::npos; start = end + 1) {
        EXPECT_LE(end - start, 79u) << help.substr(start, end - start);
    }
}

TEST(Options, TimeOfDayForms) {
    EXPECT_TRUE(parseTimeOfDay("23:59:59.99"));
    EXPECT_TRUE(parseTimeOfDay("00:00:00.00"));
    EXPECT_FALSE(parseTimeOfDay("1:00:00.00"));
    EXPECT_FALSE(parseTimeOfDay("10:60:00.00"));
    EXPECT_FALSE(parseTimeOfDay("10:00:00.0a"));
    // Has the right length and separators, so only a check that each place holds a digit refuses
    // it; a number reader that takes signs would let it through.
    EXPECT_FALSE(parseTimeOfDay("+1:00:00.00"));
}

}  // namespace
}  // namespace bc
