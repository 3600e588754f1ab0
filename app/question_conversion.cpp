#include "app/question_conversion.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>
#include <string>

#include "app/whole_file.h"
#include "checker/question_list.h"
#include "questions/question_bank.h"

namespace bc {
namespace {

namespace fs = std::filesystem;

// Why a file is no list to read: a folder, or a pipe, a device or a socket,
// whose reading could wait for ever or never end.
std::optional<std::string> notARegularFile(mode_t mode) {
    if (S_ISDIR(mode)) return "it is a folder";
    if (!S_ISREG(mode)) return "it is not a regular file";
    return std::nullopt;
}

// The whole list, or nullopt once why it cannot be read has been told.
std::optional<std::string> readList(const fs::path& from, std::ostream& errors) {
    const auto cannotRead = [&](const std::string& reason) {
        errors << "cannot read " << from.string() << ": " << reason << '\n';
        return std::nullopt;
    };
    // Looked at before it is opened: where an open cannot be made
    // non-blocking (node's file system), opening a pipe waits for a writer.
    struct stat info {};
    if (::stat(from.c_str(), &info) == 0) {
        if (const auto reason = notARegularFile(info.st_mode)) return cannotRead(*reason);
    }
    const int descriptor = ::open(from.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (descriptor < 0) return cannotRead(std::strerror(errno));
    std::string list;
    std::optional<std::string> problem;
    if (::fstat(descriptor, &info) != 0) {
        problem = std::strerror(errno);
    } else if (const auto reason = notARegularFile(info.st_mode)) {
        problem = reason;  // it was replaced since it was looked at
    }
    char buffer[65536];
    while (!problem) {
        const ssize_t count = ::read(descriptor, buffer, sizeof buffer);
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) {
            problem = std::strerror(errno);
        } else if (count == 0) {
            break;
        } else if (list.size() + static_cast<std::size_t>(count) > kMostListBytes) {
            problem = "it holds more than " + std::to_string(kMostListBytes >> 20) + " MB, far more than a list of " +
                      std::to_string(kMaxQuestions) + " questions";
        } else {
            list.append(buffer, static_cast<std::size_t>(count));
        }
    }
    ::close(descriptor);
    if (problem) return cannotRead(*problem);
    return list;
}

}  // namespace

int convertQuestionFile(const fs::path& from, const fs::path& to, std::ostream& out, std::ostream& errors) {
    const std::optional<std::string> list = readList(from, errors);
    if (!list) return kConversionFileError;
    std::string file;
    try {
        file = convertQuestionList(*list);
    } catch (const QuestionListError& error) {
        errors << from.string() << ':' << error.line;
        if (error.column > 0) errors << ':' << error.column;
        errors << ": " << error.what() << '\n';
        return kConversionRefused;
    }
    if (!writeWholeFile(to, file)) {
        errors << "cannot write " << to.string() << ": " << std::strerror(errno) << '\n';
        return kConversionFileError;
    }
    const auto questions = std::count(file.begin(), file.end(), '\n');
    out << to.string() << ": " << questions << (questions == 1 ? " question\n" : " questions\n");
    return kConverted;
}

}  // namespace bc
