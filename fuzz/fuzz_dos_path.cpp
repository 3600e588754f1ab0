// Typed DOS paths of any content, opened on a throwaway folder tree with and
// without a folder for drive C, and checked against the file-name rules and
// against where the path leads in a model of the tree:
//   - a path that breaks a rule of the table below is "Bad file name";
//   - a path whose last part is empty names no file: "File not found";
//   - any other path opens the file the model finds (checked by its
//     contents), or fails as the model says: "File not found" for a missing
//     file, "Path not found" for a missing folder or another drive,
//     "Path/File access error" for a folder.
// The model follows the rules by name only: "\" and "/" separate, empty parts
// drop, letter case does not matter (an exact spelling wins, else the first
// in byte order), a code page 437 letter matches its UTF-8 spelling, and on a
// drive "." stays while ".." climbs but never above the root.  A path that
// leaves the tree (a root without a drive, or ".." without a drive) is
// checked against the rules but not opened.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/work_folder.h"
#include "pc/code_page_437.h"
#include "platform/core/errors.h"
#include "platform/files/dos_files.h"

namespace {

namespace fs = std::filesystem;

[[noreturn]] void breach(const std::string& path, const std::string& what) {
    std::fprintf(stderr, "typed path \"%s\": %s\n", path.c_str(), what.c_str());
    std::abort();
}

// The tree's files, each holding its own name as its contents.  "Dup.txt"
// and "DUP.TXT" differ only in case; "Café.tqz" is spelt in UTF-8.
constexpr std::string_view kTreeFiles[] = {
    "start/Q.TQZ", "start/sub/Deep.txt", "start/Dup.txt", "start/DUP.TXT", "start/Caf\xC3\xA9.tqz",
    "start/folder/.keep", "drive/TRIVIA/Bible.tqz", "drive/games/q.tqz", "drive/Top.txt",
    "data/Bible.tqz", "data/sub/x.txt",
};

struct Node {
    std::map<std::string, Node> children;  // in byte order
    std::string contents;                  // a file's
    bool folder = false;
};

Node& treeModel() {
    static Node root = [] {
        Node top;
        top.folder = true;
        for (const std::string_view file : kTreeFiles) {
            Node* node = &top;
            for (const auto& part : fs::path(file)) {
                node = &node->children[part.string()];
                node->folder = true;
            }
            node->folder = false;
            node->contents = std::string(file);
        }
        return top;
    }();
    return root;
}

const fs::path& treeFolder() {
    static const fs::path folder = [] {
        const fs::path& work = bc::fuzz::workFolder("paths");
        for (const std::string_view file : kTreeFiles) {
            fs::create_directories((work / file).parent_path());
            std::ofstream(work / file, std::ios::binary) << file;
        }
        return work;
    }();
    return folder;
}

bool isSeparator(char c) { return c == '\\' || c == '/'; }

bool hasDrive(std::string_view path) {
    return path.size() >= 2 && path[1] == ':' && ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z'));
}

// The path after its drive letter.
std::string_view afterDrive(std::string_view path) { return hasDrive(path) ? path.substr(2) : path; }

// The file-name rules: each refuses a typed path with "Bad file name".
struct NameRule {
    const char* what;
    bool (*breaks)(std::string_view path);
};

const NameRule kNameRules[] = {
    {"a control character", [](std::string_view path) {
         return std::any_of(path.begin(), path.end(), [](char c) { return static_cast<unsigned char>(c) < 32; });
     }},
    {"one of \" + , ; < = > [ ] | * ?", [](std::string_view path) {
         return path.find_first_of("\"+,;<=>[]|*?") != std::string_view::npos;
     }},
    {"a colon other than the drive's", [](std::string_view path) {
         return afterDrive(path).find(':') != std::string_view::npos;
     }},
    // The full path: drive, root, then the rest; without a root the rest
    // starts in the drive's current folder, its root.
    {"a full path over 129 characters", [](std::string_view path) {
         const std::string_view rest = afterDrive(path);
         const std::size_t full = 2 + (!rest.empty() && isSeparator(rest.front()) ? 0 : 1) + rest.size();
         return full > bc::kMaxFullPathLength;
     }},
};

enum class Outcome { Opened, BadFileName, FileNotFound, PathNotFound, AccessError };

const char* describe(Outcome outcome) {
    switch (outcome) {
        case Outcome::Opened: return "opened";
        case Outcome::BadFileName: return "Bad file name";
        case Outcome::FileNotFound: return "File not found";
        case Outcome::PathNotFound: return "Path not found";
        case Outcome::AccessError: return "Path/File access error";
    }
    return "?";
}

struct Expected {
    Outcome outcome;
    const Node* file = nullptr;
};

char asciiUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

std::string folded(std::string_view name) {
    std::string out(name);
    std::transform(out.begin(), out.end(), out.begin(), asciiUpper);
    return out;
}

std::string utf8Spelling(std::string_view name) {
    std::string spelt;
    for (const char c : name) {
        const auto code = static_cast<unsigned char>(c);
        if (code < 128) spelt.push_back(c); else bc::appendUtf8(spelt, bc::cp437ToUnicode(code));
    }
    return spelt;
}

// The entry of a folder that a typed name stands for.
const Node* findChild(const Node& folder, const std::string& name) {
    const std::string spelt = utf8Spelling(name);
    for (const std::string& exact : {name, spelt}) {
        if (const auto found = folder.children.find(exact); found != folder.children.end()) return &found->second;
    }
    for (const auto& [entry, node] : folder.children) {
        if (folded(entry) == folded(name) || folded(entry) == folded(spelt)) return &node;
    }
    return nullptr;
}

Expected walk(const Node& from, const std::vector<std::string>& parts) {
    const Node* node = &from;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (!node->folder) return {Outcome::PathNotFound};
        if (parts[i] == ".") continue;
        const Node* next = findChild(*node, parts[i]);
        if (next == nullptr) return {i + 1 == parts.size() ? Outcome::FileNotFound : Outcome::PathNotFound};
        node = next;
    }
    return node->folder ? Expected{Outcome::AccessError} : Expected{Outcome::Opened, node};
}

std::vector<std::string> partsOf(std::string_view rest) {
    std::vector<std::string> parts;
    std::string part;
    for (const char c : rest) {
        if (isSeparator(c)) {
            if (!part.empty()) parts.push_back(std::move(part));
            part.clear();
        } else {
            part.push_back(c);
        }
    }
    if (!part.empty()) parts.push_back(part);
    return parts;
}

// Where a valid path leads in the model; nothing when it leaves the tree.
std::optional<Expected> expectedOpen(std::string_view path, bool withDriveFolder) {
    const Node& tree = treeModel();
    const std::vector<std::string> parts = partsOf(afterDrive(path));
    if (!hasDrive(path)) {
        if (isSeparator(path.front()) || std::count(parts.begin(), parts.end(), "..") > 0) return std::nullopt;
        return walk(tree.children.at("start"), parts);
    }
    if (asciiUpper(path[0]) != 'C') return Expected{Outcome::PathNotFound};
    std::vector<std::string> onDrive;
    for (const std::string& part : parts) {
        if (part == "..") {
            if (!onDrive.empty()) onDrive.pop_back();
        } else if (part != ".") {
            onDrive.push_back(part);
        }
    }
    if (withDriveFolder) return walk(tree.children.at("drive"), onDrive);
    // Without one, drive C holds only the folder TRIVIA, which is the data folder.
    if (onDrive.empty()) return Expected{Outcome::AccessError};
    if (folded(onDrive.front()) != "TRIVIA") return Expected{onDrive.size() == 1 ? Outcome::FileNotFound : Outcome::PathNotFound};
    onDrive.erase(onDrive.begin());
    return onDrive.empty() ? Expected{Outcome::AccessError} : walk(tree.children.at("data"), onDrive);
}

Outcome outcomeOf(const std::string& path, int code) {
    switch (static_cast<bc::ErrorCode>(code)) {
        case bc::ErrorCode::BadFileName: return Outcome::BadFileName;
        case bc::ErrorCode::FileNotFound: return Outcome::FileNotFound;
        case bc::ErrorCode::PathNotFound: return Outcome::PathNotFound;
        case bc::ErrorCode::PathFileAccessError: return Outcome::AccessError;
        default: breach(path, "an open failed with \"" + bc::errorMessage(code) + "\"");
    }
}

void checkOpen(const std::string& path, bool withDriveFolder) {
    const fs::path& tree = treeFolder();
    const bc::DosFiles files(bc::FileLocations{
        tree / "data", withDriveFolder ? std::optional(tree / "drive") : std::nullopt, tree / "start"});
    const auto broken = std::find_if(std::begin(kNameRules), std::end(kNameRules),
                                     [&path](const NameRule& rule) { return rule.breaks(path); });
    const std::string_view rest = afterDrive(path);
    const bool namesNoFile = rest.empty() || isSeparator(rest.back());
    Expected expected{Outcome::BadFileName};
    if (broken == std::end(kNameRules) && namesNoFile) {
        expected = Expected{Outcome::FileNotFound};
    } else if (broken == std::end(kNameRules)) {
        const std::optional<Expected> opened = expectedOpen(path, withDriveFolder);
        if (!opened) return;
        expected = *opened;
    }
    Outcome outcome = Outcome::Opened;
    std::string contents;
    try {
        bc::InputFile file = files.openTypedPath(path, {});
        for (int byte; (byte = file.readByte()) >= 0;) contents.push_back(static_cast<char>(byte));
    } catch (const bc::BasicError& error) {
        outcome = outcomeOf(path, error.code());
    }
    const std::string where = withDriveFolder ? " with a folder for drive C" : "";
    if (outcome != expected.outcome) {
        breach(path, std::string(describe(outcome)) + where + ", expected " + describe(expected.outcome) +
                         (broken != std::end(kNameRules) ? std::string(" (") + broken->what + ")" : ""));
    }
    if (outcome == Outcome::Opened && contents != expected.file->contents) {
        breach(path, "opened " + contents + where + ", expected " + expected.file->contents);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 200) return 0;
    const std::string path(reinterpret_cast<const char*>(data), size);
    const bool breaksRule = std::any_of(std::begin(kNameRules), std::end(kNameRules),
                                        [&path](const NameRule& rule) { return rule.breaks(path); });
    if (bc::isValidTypedPath(path) == breaksRule) breach(path, "the file-name check disagrees with the rules");
    checkOpen(path, false);
    checkOpen(path, true);
    return 0;
}
