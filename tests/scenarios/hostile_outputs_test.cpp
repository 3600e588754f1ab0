// Every file the program writes, named as an attacker or a careless user
// would name it and written under limits: a named pipe nobody reads, a file
// size limit, a link to a device, one file named twice, the window's own
// recordings.  Each ends in one line of standard error and its status, and
// leaves nothing half written and nothing that was not the program's to write.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>

#include "scenario_run.h"
#include "tests/support/program_under_test.h"

namespace bc::test {
namespace {

struct HostileCase {
    const char* name;
    const char* script;       // $F/script.txt
    const char* commandLine;  // for bash, started in $F; it may check what is left and exit 9 if wrong
    int status;
    const char* message;      // the first line of standard error, whole; or nothing
    int lines = 1;            // lines of standard error when there is a message
};

std::ostream& operator<<(std::ostream& out, const HostileCase& c) { return out << c.name; }

class HostileOutput : public ::testing::TestWithParam<HostileCase> {};

TEST_P(HostileOutput, IsToldInOneLineAndLeavesNothingBroken) {
    const HostileCase& c = GetParam();
    ScenarioRun run;
    run.writeFile("script.txt", c.script);
    run.writeFile("list.txt", "Who built the ark?,Noah,Moses,Abraham\n");
    run.writeFile("kept.txt", "kept\n");
    // A file size limit would cut standard error short if it were a file: it goes through a pipe.
    // These are the native program's own outputs (pipes, limits, links), whichever program the other scenarios run.
    const ShellEnding ending = shellEnding(
        run, std::string("cd $F && set -o pipefail && { ") + c.commandLine + "; } 2>&1 >/dev/null | cat >&2",
        kNativeProgram);
    EXPECT_EQ(ending.status, c.status) << ending.errors;
    const std::string firstLine = ending.errors.substr(0, ending.errors.find('\n') + 1);
    EXPECT_EQ(firstLine, c.message);
    const auto lines = std::count(ending.errors.begin(), ending.errors.end(), '\n');
    EXPECT_EQ(lines, std::string_view(c.message).empty() ? 0 : c.lines) << ending.errors;
}

// The shipped questions and both players: the board is shown.
#define TO_THE_BOARD "key Enter\ntype Ann\nkey Enter\nkey 3\ntype Ben\nkey Enter\nkey 7\n"
#define RUN "$P --headless --script script.txt --data-dir $D "
// The status of the command before it, after the checks that follow exit 9 when they fail.
#define KEEP_STATUS "s=$?; "
#define END_STATUS "; exit $s"
// A window that opened by mistake would wait for a player: there is no display to open it on.
#define NO_WINDOW "env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11 XDG_STATE_HOME=$F/state "

INSTANTIATE_TEST_SUITE_P(Outputs, HostileOutput, ::testing::Values(
    // A named pipe is opened without waiting: with no reader it is a lost
    // output at once, with one it is written as a file is.
    HostileCase{"ATraceIntoAPipeNobodyReads", "key Enter\n", "mkfifo p && " RUN "--trace p", 2,
                "bible-circuit: cannot write the trace file p: no program reads from it\n"},
    HostileCase{"ARecordingIntoAPipeNobodyReads", "key Enter\n", "mkfifo p && " RUN "--record p", 2,
                "bible-circuit: cannot write the recording p: no program reads from it\n"},
    // (The shell opens the pipe for reading, by way of a moment as its writer.)
    HostileCase{"ATraceIntoAPipeWithAReader", "key Enter\n",
                "mkfifo p && exec 3<>p 4<p 3>&- && " RUN "--trace p; " KEEP_STATUS
                "cat <&4 > read.txt; grep -q '^0.000 key Enter$' read.txt || exit 9" END_STATUS,
                3, ""},
    HostileCase{"ATraceToStandardOutputThroughAPipe", "key Enter\n",
                RUN "--trace /dev/stdout | cat > read.txt; s=${PIPESTATUS[0]}; "
                "grep -q '^0.000 key Enter$' read.txt || exit 9" END_STATUS,
                3, ""},
    // A file size limit (ulimit -f) ends no run: the write that passes it fails.
    HostileCase{"ATraceUnderAFileSizeLimit", TO_THE_BOARD, "prlimit --fsize=100 " RUN "--trace t.txt", 2,
                "bible-circuit: cannot write the trace file t.txt: File too large; it is incomplete\n"},
    HostileCase{"AudioUnderAFileSizeLimit", "wait 5\nkey Esc\n", "prlimit --fsize=10000 " RUN "--audio-out a.wav", 2,
                "bible-circuit: cannot write the audio file a.wav: File too large; it is incomplete\n"},
    HostileCase{"ARecordingUnderAFileSizeLimit", "type Ruth 3:16, Psalm 23 and all of Esther\nkey Enter\n",
                "prlimit --fsize=200 " RUN "--record r.keys", 2,
                "bible-circuit: cannot write the recording r.keys: File too large; it is incomplete\n"},
    // A snapshot file that cannot be written whole is not left behind.
    HostileCase{"ASnapshotUnderAFileSizeLimit", TO_THE_BOARD "snap board\n",
                "mkdir snaps && prlimit --fsize=20000 " RUN "--snap-dir snaps; " KEEP_STATUS
                "[ -e snaps/board.txt ] && [ ! -e snaps/board.pix ] || exit 9" END_STATUS,
                2, "bible-circuit: cannot write snaps/board.pix: File too large\n"},
    HostileCase{"ASnapshotIntoAPipeNobodyReads", "snap s\n",
                "mkdir snaps && mkfifo snaps/s.txt && " RUN "--snap-dir snaps; " KEEP_STATUS "[ -p snaps/s.txt ] || exit 9"
                END_STATUS,
                2, "bible-circuit: cannot write snaps/s.txt: no program reads from it\n"},
    HostileCase{"AConversionUnderAFileSizeLimit", "",
                "prlimit --fsize=5 $P --convert-questions list.txt out.tqz; " KEEP_STATUS
                "[ -z \"$(ls -A | grep out.tqz)\" ] || exit 9" END_STATUS,
                2, "bible-circuit: cannot write out.tqz: File too large\n"},
    // The converter renames its file into place: through a link, onto its
    // target; over a device or a pipe, never.
    HostileCase{"AConversionThroughALink", "",
                "mkdir there && ln -s there/new.tqz link.tqz && $P --convert-questions list.txt link.tqz && "
                "[ -L link.tqz ] && cmp -s there/new.tqz <(printf 'Who built the ark?,Noah,Moses,Abraham\\r\\n') || exit 9",
                0, ""},
    HostileCase{"AConversionOntoALinkToADevice", "",
                "ln -s /dev/null null.tqz && $P --convert-questions list.txt null.tqz; " KEEP_STATUS
                "[ -L null.tqz ] && [ -c /dev/null ] || exit 9" END_STATUS,
                2, "bible-circuit: cannot write null.tqz: it is not a regular file (- writes to standard output)\n"},
    HostileCase{"AConversionOntoAPipe", "",
                "mkfifo p.tqz && $P --convert-questions list.txt p.tqz; " KEEP_STATUS "[ -p p.tqz ] || exit 9" END_STATUS,
                2, "bible-circuit: cannot write p.tqz: it is not a regular file (- writes to standard output)\n"},
    HostileCase{"AConversionToStandardOutput", "",
                "$P --convert-questions list.txt - > out.tqz && "
                "cmp -s out.tqz <(printf 'Who built the ark?,Noah,Moses,Abraham\\r\\n') || exit 9",
                0, ""},
    // One file given to two outputs would be a garbled file of both: refused
    // before anything is opened.
    HostileCase{"OneFileForTheTraceAndTheRecording", "key Enter\n",
                "cp kept.txt same.txt && " RUN "--trace same.txt --record same.txt; " KEEP_STATUS
                "cmp -s same.txt kept.txt || exit 9" END_STATUS,
                2, "bible-circuit: --trace and --record name one file, same.txt: give each its own\n"},
    HostileCase{"OneFileByASymbolicLink", "key Enter\n",
                "ln -s a.wav link.wav && " RUN "--trace link.wav --audio-out a.wav; " KEEP_STATUS
                "[ ! -e a.wav ] || exit 9" END_STATUS,
                2, "bible-circuit: --trace and --audio-out name one file, a.wav: give each its own\n"},
    HostileCase{"OneFileByAHardLink", "key Enter\n",
                "cp kept.txt a.txt && ln a.txt b.txt && " RUN "--record a.txt --audio-out b.txt; " KEEP_STATUS
                "cmp -s a.txt kept.txt || exit 9" END_STATUS,
                2, "bible-circuit: --record and --audio-out name one file, b.txt: give each its own\n"},
    HostileCase{"OneFileAsStandardOutputTwice", "key Enter\n", RUN "--trace /dev/stdout --audio-out /dev/stdout", 2,
                "bible-circuit: --trace and --audio-out name one file, /dev/stdout: give each its own\n"},
    // The window plays its sound on the sound device: asked for a WAV file it
    // refuses before it opens anything.
    HostileCase{"AudioOutInTheWindow", "",
                "cp kept.txt a.wav && $P --audio-out a.wav; " KEEP_STATUS "cmp -s a.wav kept.txt || exit 9" END_STATUS,
                2, "bible-circuit: --audio-out needs --headless\n", 2},
    // The window keeps its last games itself: an output named over one of
    // them would empty it, and the window would then keep or write over it.
    HostileCase{"ARecordingOverTheWindowsLastGame", "",
                "mkdir -p state/bible-circuit && cp kept.txt state/bible-circuit/last-game.keys && "
                NO_WINDOW "$P --record ./state/bible-circuit/last-game.keys; "
                KEEP_STATUS "cmp -s state/bible-circuit/last-game.keys kept.txt || exit 9" END_STATUS,
                2, "bible-circuit: --record ./state/bible-circuit/last-game.keys names the window's own "
                   "last-game.keys: name another file\n"},
    HostileCase{"ATraceOverTheWindowsPreviousGameThroughALink", "",
                "mkdir -p state/bible-circuit && cp kept.txt state/bible-circuit/previous-game.keys && "
                "ln -s state/bible-circuit/previous-game.keys mine.txt && "
                NO_WINDOW "$P --trace mine.txt; "
                KEEP_STATUS "cmp -s state/bible-circuit/previous-game.keys kept.txt || exit 9" END_STATUS,
                2, "bible-circuit: --trace mine.txt names the window's own previous-game.keys: name another file\n"}),
    [](const auto& info) { return std::string(info.param.name); });

#undef TO_THE_BOARD
#undef RUN
#undef KEEP_STATUS
#undef END_STATUS
#undef NO_WINDOW

}  // namespace
}  // namespace bc::test
