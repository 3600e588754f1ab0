// The web page's program: the game on the page host, one game after another
// (the page's "Play again" starts the next without a reload).  The page
// passes what its address asks for as arguments: --trace and --time-of-day
// (the browser's own clock when the address gives none; every later game
// takes the clock's).  Drive C: is a folder of the page's memory holding
// TRIVIA, the game's data, and MY.TQZ, the question file a player gives the
// page, which the page checks through the functions below.  The page keeps
// each game's keys as the window keeps last-game.keys, and the fatal-error
// report says where.
#include <emscripten.h>

#include <filesystem>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "app/question_file_intake.h"
#include "app/recording_files.h"
#include "app/run_game.h"
#include "game/data_files.h"
#include "hosts/formats/time_of_day.h"
#include "hosts/web/page_host.h"
#include "platform/machine.h"

namespace {

namespace fs = std::filesystem;

const fs::path kDriveC = "/c";
const fs::path kScratch = "/check";

// Tells the page, in one sentence, why the game cannot start.
EM_JS(void, bc_page_start_failed, (const char* sentence), { Module.bcPage.startFailed(UTF8ToString(sentence)); });

// Resolves when the player asks for another game, with the time of day then
// in hundredths of a second since midnight.
EM_ASYNC_JS(double, bc_page_next_game, (), { return await Module.bcPage.nextGame(); });

bc::TimeOfDay timeOfDayOf(double hundredths) {
    auto total = static_cast<long>(hundredths);
    bc::TimeOfDay time;
    time.hundredths = static_cast<int>(total % 100);
    total /= 100;
    time.seconds = static_cast<int>(total % 60);
    total /= 60;
    time.minutes = static_cast<int>(total % 60);
    time.hours = static_cast<int>(total / 60 % 24);
    return time;
}

// The page's answers are JSON texts.
std::string jsonText(std::string_view text) {
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            constexpr char kHex[] = "0123456789abcdef";
            out += "\\u00";
            out += kHex[(c >> 4) & 0xF];
            out += kHex[c & 0xF];
        } else {
            out += c;
        }
    }
    return out + '"';
}

std::string answer;  // the last answer given to the page, alive until the next

const char* verdictName(bc::QuestionFileIntake::Verdict verdict) {
    switch (verdict) {
    case bc::QuestionFileIntake::Verdict::UsedAsItIs: return "used";
    case bc::QuestionFileIntake::Verdict::Converted: return "converted";
    case bc::QuestionFileIntake::Verdict::OfferedWithWarnings: return "warnings";
    case bc::QuestionFileIntake::Verdict::Refused: break;
    }
    return "refused";
}

// Puts the player's file on drive C: as MY.TQZ.
void putOnDriveC(const std::string& bytes) {
    if (std::FILE* file = std::fopen((kDriveC / bc::kPlayersQuestionFile).c_str(), "wb")) {
        std::fwrite(bytes.data(), 1, bytes.size(), file);
        std::fclose(file);
    }
}

}  // namespace

// Checks a question file the player chose, and puts it on drive C: as MY.TQZ
// unless it is refused (a file there before stays then).  Answers
// {"verdict": "used" | "converted" | "warnings" | "refused", "questions": N,
// "notes": [...]}.
extern "C" EMSCRIPTEN_KEEPALIVE const char* bc_page_take_question_file(const char* bytes, int length) {
    const bc::QuestionFileIntake intake =
        bc::takeQuestionFile(std::string_view(bytes, static_cast<std::size_t>(length)), kScratch);
    std::string verdict = verdictName(intake.verdict);
    if (intake.verdict != bc::QuestionFileIntake::Verdict::Refused) putOnDriveC(intake.file);
    answer = "{\"verdict\":" + jsonText(verdict) + ",\"questions\":" + std::to_string(intake.questions) + ",\"notes\":[";
    for (std::size_t i = 0; i < intake.notes.size(); ++i) answer += (i > 0 ? "," : "") + jsonText(intake.notes[i]);
    answer += "]}";
    return answer.c_str();
}

// The question banks that come with the game: [{"name": "Bible.tqz",
// "questions": 100, "default": true}, ...], the first prompt's own first.
extern "C" EMSCRIPTEN_KEEPALIVE const char* bc_page_question_banks() {
    answer = "[";
    for (const std::string_view name : {bc::data_files::kBibleBank, bc::data_files::kOldTestamentBank,
                                        bc::data_files::kNewTestamentBank, bc::data_files::kExpertBank}) {
        if (answer.size() > 1) answer += ',';
        answer += "{\"name\":" + jsonText(name) + ",\"questions\":" +
                  std::to_string(bc::questionsInFile(kDriveC / "TRIVIA" / std::string(name))) +
                  ",\"default\":" + (name == bc::data_files::kBibleBank ? "true" : "false") + "}";
    }
    answer += "]";
    return answer.c_str();
}

int main(int argc, char** argv) {
    bc::PageOptions options;
    options.recordingProgram = bc::kRecordingProgram;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--trace") {
            options.trace = true;
        } else if (argument == "--time-of-day" && i + 1 < argc) {
            const std::optional<bc::TimeOfDay> time = bc::parseTimeOfDay(argv[++i]);
            if (!time) {
                bc_page_start_failed(("The address's time-of-day=" + std::string(argv[i]) +
                                      " is no time of day: write it as HH:MM:SS.CC (10:00:11.00, say), or leave it out.")
                                         .c_str());
                return bc::exitCode(bc::ExitStatus::BadCommandLine);
            }
            options.startTime = *time;
        } else {
            bc_page_start_failed(("The page was started with " + std::string(argument) +
                                  ", which it does not know: load it again from its own address.")
                                     .c_str());
            return bc::exitCode(bc::ExitStatus::BadCommandLine);
        }
    }
    fs::create_directories(kDriveC);
    for (;;) {
        bc::PageHost host(options);
        bc::Machine machine(host, bc::FileLocations{kDriveC / "TRIVIA", kDriveC, kDriveC});
        machine.reportLastLine = bc::PageHost::kKeysReportLine;
        // A file the player gave the page stays on drive C: for every game.
        if (fs::exists(kDriveC / bc::kPlayersQuestionFile)) {
            host.questionFileGiven(std::string("C:\\") + bc::kPlayersQuestionFile);
        }
        const bc::ExitStatus status = host.run(machine.screen, machine.keyboard, machine.speaker,
                                               [&machine] { return bc::runGame(machine); });
        host.trace("exit", std::to_string(bc::exitCode(status)));
        options.startTime = timeOfDayOf(bc_page_next_game());
    }
}
