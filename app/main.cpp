// The program entry: the command line's run, its end mapped to the exit status.
#include <csignal>
#include <iostream>
#include <string>
#include <vector>

#include "app/program.h"
#include "app/program_ending.h"

int main(int argc, char** argv) {
    // A closed pipe is an output that cannot be written, reported as such,
    // not a signal that ends the program without a word.
    std::signal(SIGPIPE, SIG_IGN);
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    return bc::endProgram([&arguments] { return bc::runProgram(arguments); }, std::cout, std::cerr);
}
