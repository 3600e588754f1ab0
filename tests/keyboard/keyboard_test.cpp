// The key queue, the three readers' view of it and the help-key trap.
#include "platform/keyboard/keyboard.h"

#include <gtest/gtest.h>

#include "hosts/headless/virtual_host.h"
#include "pc/key_names.h"

namespace bc {
namespace {

KeyPress press(std::string_view name) {
    const std::optional<KeyPress> key = keyPressFromName(name);
    EXPECT_TRUE(key.has_value()) << name;
    return key.value_or(KeyPress{});
}

// Thrown by the test handler, as the game's handler throws to its target.
struct LeftHelp {};

std::string extendedText(int code) { return std::string{'\0', static_cast<char>(code)}; }

class KeyboardTest : public ::testing::Test {
protected:
    KeyboardTest() { host.attachKeys(&keyboard); }

    // Scripted presses, delivered while the keyboard waits.
    void script(std::initializer_list<std::string_view> names) {
        for (const std::string_view name : names) host.pressKey(press(name), std::string(name));
    }
    // A press taken at once, as a host hands it over while the game runs.
    void arrive(std::string_view name) { keyboard.keyDown(press(name)); }

    // A key-poll loop of the game: a check, a poll, and an idle wait.
    std::string pollLoop() {
        for (;;) {
            keyboard.checkTraps();
            std::string key = keyboard.pollKey();
            if (!key.empty()) return key;
            keyboard.waitForKeyOrTrap();
        }
    }

    // The trap armed with a handler that counts its runs and returns to the
    // turn loop, as the help menu does.
    void armTrap() {
        keyboard.setHelpKeyHandler([this] {
            ++handlerRuns;
            duringHandler();
            keyboard.releaseHelpTrap();
            throw LeftHelp{};
        });
        keyboard.helpKeyOn();
    }

    VirtualHost host;
    Keyboard keyboard{host};
    int handlerRuns = 0;
    std::function<void()> duringHandler = [] {};
};

TEST_F(KeyboardTest, QueueHoldsFifteenPressesAndLosesTheRest) {
    const std::string letters = "abcdefghijklmnopq";
    for (const char c : letters) arrive(std::string(1, c));
    std::string read;
    while (keyboard.keyWaiting()) read += keyboard.pollKey();
    EXPECT_EQ(read, letters.substr(0, kKeyQueueCapacity));
    EXPECT_EQ(keyboard.keyDownCount(), letters.size());
}

TEST_F(KeyboardTest, PollKeyGivesCharactersAndExtendedCodesOldestFirst) {
    EXPECT_EQ(keyboard.pollKey(), "");
    for (const auto* name : {"a", "Up", "Ctrl+Break", "Enter", "F1", "Alt+X", "Ctrl+2"}) arrive(name);
    EXPECT_EQ(keyboard.pollKey(), "a");
    EXPECT_EQ(keyboard.pollKey(), extendedText(72));
    // Ctrl+Break is thrown away: the next press comes instead.
    EXPECT_EQ(keyboard.pollKey(), "\r");
    EXPECT_EQ(keyboard.pollKey(), extendedText(59));
    EXPECT_EQ(keyboard.pollKey(), extendedText(45));
    EXPECT_EQ(keyboard.pollKey(), extendedText(3));
    EXPECT_EQ(keyboard.pollKey(), "");
}

TEST_F(KeyboardTest, KeysWithoutCodeAndModifiersQueueNothingButCountAsKeyDowns) {
    for (const auto* name : {"Ctrl+Up", "Alt+Enter", "Shift", "CapsLock"}) arrive(name);
    EXPECT_FALSE(keyboard.keyWaiting());
    EXPECT_EQ(keyboard.pollKey(), "");
    EXPECT_EQ(keyboard.keyDownCount(), 4u);
}

TEST_F(KeyboardTest, WaitKeyGivesOneCharacterAndDropsExtendedCodes) {
    script({"Up", "Ctrl+Break", "b"});
    EXPECT_EQ(keyboard.waitKey(), std::string(1, '\0'));
    EXPECT_EQ(keyboard.waitKey(), std::string(1, '\0'));
    EXPECT_EQ(keyboard.waitKey(), "b");
}

TEST_F(KeyboardTest, WaitKeyAfterAnExtendedKeyWaitsForANewKey) {
    script({"Up"});
    EXPECT_EQ(keyboard.waitKey(), std::string(1, '\0'));
    // Nothing more will come: the headless host ends a wait for a key that
    // no script line can end.
    EXPECT_THROW(keyboard.waitKey(), ProgramEnd);
}

TEST_F(KeyboardTest, WaitKeyTakesKeysPressedLater) {
    host.passTime(kCyclesPerSecond);
    script({"z"});
    EXPECT_EQ(keyboard.waitKey(), "z");
    EXPECT_EQ(host.now(), kCyclesPerSecond);
}

TEST_F(KeyboardTest, DiscardWaitingKeysEmptiesTheQueue) {
    arrive("a");
    arrive("b");
    keyboard.discardWaitingKeys();
    EXPECT_FALSE(keyboard.keyWaiting());
}

TEST_F(KeyboardTest, TrapOffLeavesF1AnOrdinaryExtendedKey) {
    arrive("F1");
    EXPECT_EQ(keyboard.pollKey(), extendedText(59));
    script({"F1"});
    EXPECT_EQ(keyboard.waitKey(), std::string(1, '\0'));
}

TEST_F(KeyboardTest, F1InAPollLoopEntersTheHandlerAtOnce) {
    armTrap();
    script({"F1", "x"});
    EXPECT_THROW(pollLoop(), LeftHelp);
    EXPECT_EQ(handlerRuns, 1);
    // The loop never saw the F1; the key pressed after it is still there.
    EXPECT_EQ(pollLoop(), "x");
    EXPECT_EQ(handlerRuns, 1);
}

TEST_F(KeyboardTest, F1WithAnyModifierIsTrapped) {
    armTrap();
    for (const auto* name : {"Shift+F1", "Ctrl+F1", "Alt+F1"}) {
        arrive(name);
        EXPECT_FALSE(keyboard.keyWaiting()) << name;
        EXPECT_THROW(keyboard.checkTraps(), LeftHelp) << name;
    }
    EXPECT_EQ(handlerRuns, 3);
}

TEST_F(KeyboardTest, F1DuringWaitKeyRunsTheHandlerAtTheNextStep) {
    armTrap();
    script({"F1", "k"});
    EXPECT_EQ(keyboard.waitKey(), "k");
    EXPECT_EQ(handlerRuns, 0);
    EXPECT_THROW(keyboard.checkTraps(), LeftHelp);
    EXPECT_EQ(handlerRuns, 1);
}

TEST_F(KeyboardTest, SeveralF1PressesBeforeACheckRunTheHandlerOnce) {
    armTrap();
    for (int i = 0; i < 3; ++i) arrive("F1");
    EXPECT_THROW(keyboard.checkTraps(), LeftHelp);
    keyboard.checkTraps();
    EXPECT_EQ(handlerRuns, 1);
}

TEST_F(KeyboardTest, F1WhileTheHandlerRunsEntersItAgainAtTheTarget) {
    armTrap();
    duringHandler = [this] {
        if (handlerRuns > 1) return;
        arrive("F1");
        // The handler's own steps check too: held, the trap does not nest.
        keyboard.checkTraps();
        EXPECT_EQ(handlerRuns, 1);
    };
    arrive("F1");
    EXPECT_THROW(keyboard.checkTraps(), LeftHelp);
    EXPECT_EQ(handlerRuns, 1);
    EXPECT_THROW(keyboard.checkTraps(), LeftHelp);
    EXPECT_EQ(handlerRuns, 2);
    keyboard.checkTraps();
    EXPECT_EQ(handlerRuns, 2);
}

TEST_F(KeyboardTest, HelpKeyOffLosesAPendingPress) {
    armTrap();
    arrive("F1");
    keyboard.helpKeyOff();
    keyboard.checkTraps();
    keyboard.helpKeyOn();
    keyboard.checkTraps();
    EXPECT_EQ(handlerRuns, 0);
    // Off for good: F1 reaches the readers again.
    keyboard.helpKeyOff();
    arrive("F1");
    EXPECT_EQ(keyboard.pollKey(), extendedText(59));
}

TEST_F(KeyboardTest, HelpKeyOnKeepsAPendingPress) {
    armTrap();
    arrive("F1");
    keyboard.helpKeyOn();
    EXPECT_THROW(keyboard.checkTraps(), LeftHelp);
    EXPECT_EQ(handlerRuns, 1);
}

TEST_F(KeyboardTest, TrappedF1StillEndsAPause) {
    armTrap();
    arrive("F1");
    EXPECT_EQ(keyboard.keyDownCount(), 1u);
}

TEST_F(KeyboardTest, AHandlerThatReturnsReleasesTheTrap) {
    keyboard.setHelpKeyHandler([this] { ++handlerRuns; });
    keyboard.helpKeyOn();
    arrive("F1");
    keyboard.checkTraps();
    arrive("F1");
    keyboard.checkTraps();
    EXPECT_EQ(handlerRuns, 2);
}

}  // namespace
}  // namespace bc
