// The help menu from F1 and the exit menu from Esc, run headless.
#include "scenario_fixture.h"

namespace bc::test {
namespace {

class Menus : public GameScenario {};

TEST_F(Menus, HelpOpensFromTheFirstRollPromptAndFromTheRollSoundButNotAfterTheBoxPrompt) {
    startGame();
    plan.snap("board");
    plan.key("F1");
    plan.snap("help");
    plan.key("Esc");
    plan.snap("restored");
    // F1 during the roll sound: help opens once the sound is queued and the roll is dropped.
    plan.key("Space");
    plan.key("F1");
    plan.snap("helpAfterRollKey");
    // F1 while the help menu is shown: it opens again as soon as it is left.
    plan.key("F1");
    plan.key("x");
    plan.snap("helpAgain");
    plan.key("x");
    plan.snap("restoredAgain");
    plan.roll();
    plan.snap("boxPrompt");
    plan.key("F1");  // an ordinary key from the box prompt on: a beep
    plan.key("Enter");
    plan.chooseForward();
    plan.answer(false);
    plan.roll("F1");  // F1 rolls at Ben's roll prompt
    plan.key("Esc");  // Esc at the box prompt
    plan.snap("exitMenu");
    plan.key("F1");   // leaves the exit menu like any key but 1 to 4
    const RunResult result = play();
    ASSERT_EQ(result.status, 0);
    EXPECT_EQ(result.eventsOf({"roll", "question", "answer"}), plan.expectedEvents());

    const std::vector<std::string> menu = textScreenFileRows("first.mmf");
    EXPECT_EQ(result.snapText("help"), menu);
    EXPECT_EQ(result.snapText("helpAfterRollKey"), menu);
    EXPECT_EQ(result.snapText("helpAgain"), menu);
    EXPECT_EQ(result.snapText("exitMenu"), menu);
    const Picture board = result.snapPicture("board");
    EXPECT_EQ(result.snapPicture("restored").differenceInRows(board, 0, 199), "");
    EXPECT_EQ(result.snapPicture("restoredAgain").differenceInRows(board, 0, 199), "");
    EXPECT_EQ(result.snapText("restoredAgain")[24], "Ann press any key to roll the dice      ");
    // The roll sound played out before the help menu came up; the dropped
    // roll drew no random number (the events above follow the plan).
    const int rollKey = result.findEvent("key Space");
    int tones = 0;
    for (int at = rollKey; at < static_cast<int>(result.events.size()); ++at) {
        const std::string& event = result.events[static_cast<std::size_t>(at)];
        if (event.rfind("screen text", 0) == 0) break;
        if (event.rfind("tone", 0) == 0) ++tones;
    }
    EXPECT_EQ(tones, 8);
    // Two bells: F1 and Enter at the box prompt.
    EXPECT_EQ(result.eventsOf({"bell"}).size(), 2u);
}

TEST_F(Menus, EscAtTheFirstRollPromptShowsEveryPageAndEndsTheProgram) {
    startGame();
    plan.key("Esc");
    plan.snap("menu");
    plan.key("1");
    plan.snap("page1");
    plan.key("Space");
    plan.snap("page1b");
    plan.key("F1");  // the help key is off in the exit menu: a key like any other
    plan.snap("menuAfter1");
    plan.key("2");
    plan.snap("page2");
    plan.key("Esc");
    plan.key("3");
    plan.snap("page3");
    plan.key("a");
    plan.key("4");
    plan.snap("page4");
    plan.key("Enter");
    plan.snap("menuLast");
    plan.key("Esc");
    const RunResult result = play();
    ASSERT_EQ(result.status, 0);
    EXPECT_EQ(result.events.back(), "exit 0");
    EXPECT_EQ(result.snapText("menu"), textScreenFileRows("first.mmf"));
    EXPECT_EQ(result.snapText("page1"), textScreenFileRows("end2.mmf"));
    EXPECT_EQ(result.snapText("page1b"), textScreenFileRows("bullet1.mmf"));
    EXPECT_EQ(result.snapText("menuAfter1"), textScreenFileRows("first.mmf"));
    EXPECT_EQ(result.snapText("page2"), textScreenFileRows("end3.mmf"));
    EXPECT_EQ(result.snapText("page3"), textScreenFileRows("vgabible.mmf"));
    EXPECT_EQ(result.snapText("page4"), textScreenFileRows("end1.mmf"));
    EXPECT_EQ(result.snapText("menuLast"), textScreenFileRows("first.mmf"));
    EXPECT_TRUE(result.eventsOf({"roll"}).empty());
}

}  // namespace
}  // namespace bc::test
