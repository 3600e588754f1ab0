/*
 * Loads a key script from a file or standard input and settles the time of day for the run. A line
 * that cannot be understood is reported here and gives nullopt, while a file that cannot be opened
 * leaves as a UsageError for the caller.
 */
#include "app/script_files.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>

namespace bc {
namespace {

namespace fs = std::filesystem;

// "cannot read the script s.txt: No such file or directory", with the
// system's reason for the open that just failed.
std::string cannotOpen(const std::string& what, const fs::path& path) {
    // errno must still be that of the failed open, so call this before anything else can change
    // it.
    return "cannot " + what + " " + path.string() + ": " + std::strerror(errno);
}

TimeOfDay realTimeOfDay() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    const auto sinceSecond = now.time_since_epoch() % std::chrono::seconds(1);
    // Whole hundredths, rounded down: 987 ms gives 98.
    const int hundredths = static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(sinceSecond).count() / 10);
    return TimeOfDay{local.tm_hour, local.tm_min, local.tm_sec, hundredths};
}

KeyScript readScript(const std::string& path) {
    if (path == "-") return KeyScript(std::cin);
    std::error_code error;
    std::ifstream in(path);
    if (!in) throw UsageError(cannotOpen("read the script", path));
    // Opening a folder for reading can succeed, so the stream test alone does not catch it.
    if (fs::is_directory(path, error)) throw UsageError("cannot read the script " + path + ": it is a folder");
    return KeyScript(in);
}

}  // namespace

std::optional<KeyScript> readScriptOrSay(const std::string& path) {
    try {
        return readScript(path);
    } catch (const ScriptError& error) {
        std::cerr << "bible-circuit: script line " << error.line << ": " << error.what() << '\n';
        return std::nullopt;
    }
}

TimeOfDay startTimeOf(const Options& options, const KeyScript& script) {
    if (options.timeOfDay) return *options.timeOfDay;
    if (script.startTime()) return *script.startTime();
    return realTimeOfDay();
}

}  // namespace bc
