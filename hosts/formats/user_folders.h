// The user's folders for what the program keeps between runs, by the XDG
// base directory rules: $XDG_CONFIG_HOME (settings), $XDG_STATE_HOME
// (recordings), $XDG_DATA_HOME (screenshots), each only when it is an
// absolute path, else its default under $HOME.
#pragma once

#include <filesystem>
#include <optional>

namespace bc {

// `variable` when absolute, else $HOME/`underHome` when HOME is absolute;
// nullopt when there is no home to keep anything in (HOME unset, empty or
// relative), so that nothing lands in whatever folder the program was
// started from.
std::optional<std::filesystem::path> userFolder(const char* variable, const std::filesystem::path& underHome);

}  // namespace bc
