/*
 * Feeds script texts to the key script reader and checks the commands that come out, or the line
 * number carried by the ScriptError that refuses them. Two ways in are covered: readKeyScript,
 * which returns a vector of commands, and KeyScript, which keeps them, gives the start time
 * separately as well and can be walked more than once. A Type command holds only its text, so the
 * tests that need its presses unfold it with TypedKeys. The last tests cover a byte-order mark at
 * the start and the limit on a script's size.
 */
#include "hosts/headless/key_script.h"

#include <gtest/gtest.h>

#include <sstream>

namespace bc {
namespace {

// A ScriptError is not caught here; it passes on to the calling test.
std::vector<ScriptCommand> read(const std::string& text) {
    std::istringstream in(text);
    return readKeyScript(in);
}

// One press with its name, the pair TypedKeys fills in on each call.
struct TypedKey {
    KeyPress press;
    std::string name;
};

// The presses the one Type command of a script makes.
std::vector<TypedKey> typedKeys(const std::string& script) {
    // The checks are EXPECT because ASSERT works only in functions that return void. They do not
    // stop the helper, so at() guards the access: with no commands it throws instead of reading
    // past the end.
    const auto commands = read(script);
    EXPECT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands.at(0).kind, ScriptCommand::Kind::Type);
    TypedKeys keys(commands.at(0).name, commands.at(0).line);
    std::vector<TypedKey> pressed;
    TypedKey key;
    while (keys(key.press, key.name)) pressed.push_back(key);
    return pressed;
}

TEST(KeyScript, TypePressesEveryCharacterBlanksAndCommasIncluded) {
    const auto keys = typedKeys("type Ann, B\n");
    ASSERT_EQ(keys.size(), 6u);
    const std::string expected = "Ann, B";
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(keys[i].press.kind, KeyPress::Kind::Character);
        EXPECT_EQ(keys[i].press.code, static_cast<std::uint8_t>(expected[i]));
    }
    // A blank goes by the name of its key, while a comma is its own name.
    EXPECT_EQ(keys[4].name, "Space");
    EXPECT_EQ(keys[3].name, ",");
}

// Two UTF-8 bytes make one press. Its code is the keyboard set's 130, but its name stays in UTF-8.
TEST(KeyScript, TypeMapsUnicodeToTheKeyboardCharacterSet) {
    const auto keys = typedKeys("type \xC3\xA9\n");  // é
    ASSERT_EQ(keys.size(), 1u);
    EXPECT_EQ(keys[0].press.code, 130);
    EXPECT_EQ(keys[0].name, "\xC3\xA9");
}

// A typed text is kept as its own bytes, its presses made only as they are
// pressed: a line of the longest length read costs about a byte a character.
TEST(KeyScript, ALongTypedLineCostsAboutItsOwnBytes) {
    // "type " takes 5 bytes, so the whole line is exactly 1 << 20 bytes without its line end, the
    // longest allowed.
    const std::string text((1 << 20) - 5, 'a');
    const auto commands = read("type " + text + "\n");
    ASSERT_EQ(commands.size(), 1u);
    // Capacities are summed, not sizes, so memory reserved but unused counts too. The bound of
    // twice the text leaves room for that spare capacity, but not for a stored TypedKey per
    // character.
    std::size_t bytes = commands.capacity() * sizeof(ScriptCommand);
    for (const auto& command : commands) bytes += command.name.capacity();
    EXPECT_LE(bytes, 2 * text.size());
    EXPECT_EQ(commands[0].name, text);
}

TEST(KeyScript, CommentsAndBlankLinesAreSkipped) {
    const auto commands = read("# a comment\n\n   \n  # indented comment\nkey Enter\r\n");
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].press, (KeyPress{KeyPress::Kind::Character, 13, false}));
    EXPECT_EQ(commands[0].line, 5);
}

TEST(KeyScript, WaitAndSnap) {
    const auto commands = read("wait 1.5\nsnap board\nwait 0\n");
    ASSERT_EQ(commands.size(), 3u);
    EXPECT_EQ(commands[0].kind, ScriptCommand::Kind::Wait);
    EXPECT_EQ(commands[0].duration, 1'789'773);  // 1.5 s of 1,193,182 Hz, rounded
    EXPECT_EQ(commands[1].kind, ScriptCommand::Kind::Snap);
    EXPECT_EQ(commands[1].name, "board");
    // A wait of zero is kept as a command, not dropped.
    EXPECT_EQ(commands[2].duration, 0);
}

TEST(KeyScript, BadLinesNameTheirLineNumber) {
    const char* bad[] = {
        "key Enter\nkey NoSuchKey\n",
        "key Enter\nwait soon\n",
        "key Enter\nwait -1\n",
        "key Enter\nsnap ../escape\n",
        "key Enter\nsnap\n",
        "key Enter\njump 3\n",
        "key Enter\ntype\n",
        "key Enter\ntype \xFF\n",
    };
    for (const char* script : bad) {
        try {
            read(script);
            // Reached only if read returned without throwing.
            ADD_FAILURE() << "accepted: " << script;
        } catch (const ScriptError& error) {
            EXPECT_EQ(error.line, 2) << script;
        }
    }
}

TEST(KeyScript, TheFirstCommandMayGiveTheTimeOfDay) {
    const auto commands = read("# recorded\ntime-of-day 09:05:30.25\nkey Enter\n");
    ASSERT_EQ(commands.size(), 2u);
    // The start time stays in the list as a command of its own, ahead of the others; the comment
    // before it does not matter.
    EXPECT_EQ(commands[0].kind, ScriptCommand::Kind::StartTime);
    EXPECT_EQ(commands[0].startTime.hours, 9);
    EXPECT_EQ(commands[0].startTime.minutes, 5);
    EXPECT_EQ(commands[0].startTime.seconds, 30);
    EXPECT_EQ(commands[0].startTime.hundredths, 25);
    EXPECT_EQ(commands[1].kind, ScriptCommand::Kind::Press);
}

// The commands of a KeyScript, in order.
std::vector<ScriptCommand> commandsOf(const KeyScript& script) {
    // The reading position lives in this object and not in the script, so each call starts again
    // from the first command.
    KeyScript::Commands commands(script);
    std::vector<ScriptCommand> all;
    for (ScriptCommand command; commands.next(command);) all.push_back(command);
    return all;
}

TEST(KeyScript, KeepsItsCommandsAndItsStartTime) {
    std::istringstream in("# recorded\ntime-of-day 09:05:30.25\nwait 1\ntype ab\n\nkey Esc\n");
    const KeyScript script(in);
    ASSERT_TRUE(script.startTime());
    EXPECT_EQ(script.startTime()->minutes, 5);
    const auto commands = commandsOf(script);
    ASSERT_EQ(commands.size(), 4u);
    // Index 0 is the start time, which is listed here although startTime() gives it too; the wait
    // follows at 1.
    EXPECT_EQ(commands[1].duration, kCyclesPerSecond);
    EXPECT_EQ(commands[2].name, "ab");
    EXPECT_EQ(commands[2].line, 4);
    EXPECT_EQ(commands[3].name, "Esc");
    EXPECT_EQ(commands[3].line, 6);
    // Read twice, the same commands.
    EXPECT_EQ(commandsOf(script).size(), 4u);
    // The constructor itself reads the whole text, so a misplaced time of day throws there.
    std::istringstream later("key Enter\ntime-of-day 09:05:30.25\n");
    EXPECT_THROW(KeyScript{later}, ScriptError);
    std::istringstream none("key Enter\n");
    EXPECT_FALSE(KeyScript(none).startTime());
    EXPECT_TRUE(commandsOf(KeyScript()).empty());
}

// Some editors begin a UTF-8 text with a byte-order mark: it is no part of
// the first line.  Anywhere else it is a character like any other.
TEST(KeyScript, AByteOrderMarkAtTheStartIsSkipped) {
    const std::string mark = "\xEF\xBB\xBF";
    const struct {
        std::string script;
        int refusedLine;  // 0: accepted
        std::size_t commands;
    } cases[] = {
        {mark + "key Enter\n", 0, 1},
        {mark + "# a comment\nkey Enter\n", 0, 1},
        {mark + "\r\nkey Enter\n", 0, 1},
        {mark + "time-of-day 10:00:00.00\nkey Enter\n", 0, 2},
        {mark, 0, 0},
        {"key Enter\n" + mark + "key Enter\n", 2, 0},
        {mark + mark + "key Enter\n", 1, 0},
        {"\xEF\xBBkey Enter\n", 1, 0},
    };
    for (const auto& c : cases) {
        std::istringstream in(c.script);
        try {
            const KeyScript script(in);
            EXPECT_EQ(c.refusedLine, 0) << c.script;
            EXPECT_EQ(commandsOf(script).size(), c.commands) << c.script;
            // Only the case with a time of day has two commands, so that count also tells whether
            // a start time is expected.
            EXPECT_EQ(script.startTime().has_value(), c.commands == 2) << c.script;
        } catch (const ScriptError& error) {
            EXPECT_EQ(error.line, c.refusedLine) << c.script << ": " << error.what();
        }
    }
}

// A script may hold up to its most bytes (line ends included), and is
// refused at the line where it passes them, without reading on.
TEST(KeyScript, AScriptBeyondItsMostBytesIsRefusedWhereItPassesThem) {
    const struct {
        std::string script;
        std::size_t mostBytes;
        int refusedLine;  // 0: accepted
        std::string message;
    } cases[] = {
        {"key Enter\n", 10, 0, ""},
        {"key Enter\n", 9, 1, "the script is longer than 9 bytes"},
        {"key Enter", 9, 0, ""},
        {"key Enter\nkey Esc\n", 18, 0, ""},
        {"key Enter\nkey Esc\n", 17, 2, "the script is longer than 17 bytes"},
        {"# comment\n\n\n\n\n", 12, 4, "the script is longer than 12 bytes"},
        {"key Enter\nwait 1\n" + std::string(3 << 20, '\n'), std::size_t{2} << 20, (2 << 20) - 14,
         "the script is longer than 2 MB"},
    };
    for (const auto& c : cases) {
        std::istringstream in(c.script);
        try {
            const KeyScript script(in, c.mostBytes);
            // Only the first 40 characters are shown, as the last script is over 3 MB.
            EXPECT_EQ(c.refusedLine, 0) << c.script.substr(0, 40);
            EXPECT_FALSE(commandsOf(script).empty());
        } catch (const ScriptError& error) {
            EXPECT_EQ(error.line, c.refusedLine) << c.script.substr(0, 40);
            EXPECT_EQ(error.what(), c.message);
            // Nothing after the byte that passed is read.
            EXPECT_EQ(in.tellg(), static_cast<std::streamoff>(c.mostBytes + 1));
        }
    }
}

}  // namespace
}  // namespace bc
