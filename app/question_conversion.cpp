#include "app/question_conversion.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "app/whole_file.h"
#include "checker/question_list.h"

namespace bc {

namespace fs = std::filesystem;

int convertQuestionFile(const fs::path& from, const fs::path& to, std::ostream& out, std::ostream& errors) {
    std::ifstream in(from, std::ios::binary);
    if (!in) {
        errors << "cannot read " << from.string() << ": " << std::strerror(errno) << '\n';
        return kConversionFileError;
    }
    const std::string list{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) {
        errors << "cannot read " << from.string() << ": " << std::strerror(errno) << '\n';
        return kConversionFileError;
    }
    std::string file;
    try {
        file = convertQuestionList(list);
    } catch (const QuestionListError& error) {
        errors << from.string() << ':' << error.line;
        if (error.column > 0) errors << ':' << error.column;
        errors << ": " << error.what() << '\n';
        return kConversionRefused;
    }
    // "-" is standard output, which then holds the file alone; a failed write
    // there is told when the program ends.
    if (to == "-") {
        out << file;
        return kConverted;
    }
    if (const std::string problem = writeWholeFile(to, file); !problem.empty()) {
        errors << "cannot write " << to.string() << ": " << problem
               << (problem == kNotARegularFile ? " (- writes to standard output)\n" : "\n");
        return kConversionFileError;
    }
    const auto questions = std::count(file.begin(), file.end(), '\n');
    out << to.string() << ": " << questions << (questions == 1 ? " question\n" : " questions\n");
    return kConverted;
}

}  // namespace bc
