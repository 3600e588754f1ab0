#include "app/program.h"

#include <filesystem>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/headless_run.h"
#include "app/options.h"
#include "app/question_conversion.h"
#include "app/script_files.h"
#include "checker/question_check.h"
#include "platform/keyboard/entry_parsing.h"
#include "platform/machine.h"
#ifdef BC_WITH_SDL
#include "app/window_run.h"
#endif

namespace bc {
namespace {

namespace fs = std::filesystem;

// A folder named on the command line, made absolute.
fs::path absoluteFolder(const char* option, const fs::path& folder) {
    if (folder.empty()) throw UsageError(std::string(option) + " needs a folder");
    std::error_code error;
    fs::path absolute = fs::absolute(folder, error);
    if (error) {
        throw UsageError("cannot find the folder " + folder.string() +
                         ": the folder the program was started in no longer exists");
    }
    return absolute;
}

// The data folder: --data-dir, else the build tree's data next to the
// program, else the installed share folder.
fs::path findDataDir(const Options& options) {
    if (options.dataDir) return absoluteFolder("--data-dir", *options.dataDir);
    std::error_code error;
    const fs::path executable = fs::read_symlink("/proc/self/exe", error);
    if (!error) {
        const fs::path beside = executable.parent_path() / "data";
        if (fs::is_directory(beside, error)) return beside;
    }
    return BC_INSTALL_DATA_DIR;
}

// Each line of the text after the program's name, as a message of its own.
std::string prefixedLines(const std::string& text) {
    std::istringstream lines(text);
    std::string prefixed;
    for (std::string line; std::getline(lines, line);) prefixed += "bible-circuit: " + line + '\n';
    return prefixed;
}

// --check-questions FILE [COUNT]: the count is read as the count prompt reads it.
int checkQuestions(const Options& options, const FileLocations& locations) {
    std::optional<float> count;
    if (options.checkQuestionsCount) {
        const NumberEntry entry = parseNumberEntry(*options.checkQuestionsCount);
        if (entry.status != NumberEntry::Status::Accepted) {
            throw UsageError("the count \"" + *options.checkQuestionsCount + "\" is not a number");
        }
        count = entry.value;
    }
    std::ostringstream errors;
    const int status = checkQuestionFile(DosFiles(locations), *options.checkQuestionsFile, count, std::cout, errors);
    std::cerr << prefixedLines(errors.str());
    return status;
}

int convertQuestions(const Options& options) {
    std::ostringstream errors;
    const int status = convertQuestionFile(*options.convertQuestionsFrom, *options.convertQuestionsTo, std::cout, errors);
    std::cerr << prefixedLines(errors.str());
    return status;
}

}  // namespace

int runProgram(const std::vector<std::string>& arguments) {
    Options options;
    try {
        options = parseOptions(arguments);
    } catch (const UsageError& error) {
        std::cerr << "bible-circuit: " << error.what() << '\n'
                  << "Try 'bible-circuit --help' for more information.\n";
        return exitCode(ExitStatus::BadCommandLine);
    }
    if (options.help) {
        std::cout << usageText();
        return exitCode(ExitStatus::Normal);
    }
    if (options.version) {
        std::cout << "bible-circuit " << BC_VERSION << '\n';
        return exitCode(ExitStatus::Normal);
    }
    try {
        // Started from a folder that has since been deleted, the game plays
        // on: only a typed relative path needs the start folder, and such a
        // path is not found.
        std::error_code error;
        const FileLocations locations{
            findDataDir(options),
            options.driveC ? std::optional(absoluteFolder("--drive-c", *options.driveC)) : std::nullopt,
            fs::current_path(error)};
        if (options.checkQuestionsFile) return checkQuestions(options, locations);
        if (options.convertQuestionsFrom) return convertQuestions(options);
        if (options.headless) return exitCode(runHeadless(options, locations));
#ifdef BC_WITH_SDL
        // A replay's script is read before the window opens: a bad line is told at once.
        const std::optional<KeyScript> script = options.replay ? readScriptOrSay(*options.replay) : KeyScript{};
        if (!script) return exitCode(ExitStatus::BadScript);
        return exitCode(runWindow(options, locations, *script));
#else
        std::cerr << "bible-circuit: this build has no window; play headless: --headless --script FILE\n";
        return exitCode(ExitStatus::BadCommandLine);
#endif
    } catch (const UsageError& error) {
        std::cerr << "bible-circuit: " << error.what() << '\n';
        return exitCode(ExitStatus::BadCommandLine);
    }
}

}  // namespace bc
