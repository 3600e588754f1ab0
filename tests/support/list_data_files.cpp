// Prints the names of the game's fixed data files, one a line, from the
// game's one list: for the tests written in shell (the install test).
#include <cstdio>
#include <string_view>

#include "game/data_files.h"

int main() {
    for (const std::string_view name : bc::data_files::kAll)
        std::printf("%.*s\n", static_cast<int>(name.size()), name.data());
    return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 1;
}
