// The program as its command line asks: help, version, the question
// checker or converter, a headless run or the window; returns the exit status.
#pragma once

#include <string>
#include <vector>

namespace bc {

int runProgram(const std::vector<std::string>& arguments);

}  // namespace bc
