/*
 * Writes one snapshot of a screen as several files that share a base name. The picture, where
 * built in, comes first, then the characters, then attributes or pixels. The first failure throws,
 * so later files are not written, while those already finished stay.
 */
#include "hosts/headless/snapshot_files.h"

#include <stdexcept>
#include <string>
#include <vector>

#include "hosts/formats/file_targets.h"
#include "hosts/formats/output_stream.h"
#include "hosts/headless/screen_snapshot.h"

#if BC_WITH_PNG
#include "hosts/formats/png_file.h"
#endif

namespace bc {
namespace {

// A file that cannot be written whole is not left behind half written.
void writeLines(const std::filesystem::path& path, const std::vector<std::string>& lines) {
    const std::string cannot = "cannot write " + path.string() + ": ";
    OutputOpening opening = openOutput(path);
    if (opening.held) throw std::runtime_error(cannot + "another running game writes it");
    // The file is emptied only after it opened without a problem and is not held, so another
    // game's output is left as it was.
    if (!opening.problem.empty() || !emptyOutput(opening)) throw std::runtime_error(cannot + opening.problem);
    OutputStream out;
    out.attach(opening.descriptor);
    for (const auto& line : lines) out << line << '\n';
    // Single writes are not checked in the loop: the result of close() decides whether the file is
    // kept or removed.
    if (out.close()) return;
    removeFailedFile(path);
    throw std::runtime_error(cannot + out.problem());
}

}  // namespace

void writeSnapshotFiles(const ScreenView& screen, const std::filesystem::path& folder,
                        std::string_view name) {
    const std::string base(name);
#if BC_WITH_PNG
    Frame frame;
    // What a person sees: blinking text in its visible phase, no cursor.
    screen.render(frame, RenderOptions{true, false});
    writePngFile(folder / (base + ".png"), frame);
#endif
    const ScreenSnapshot snapshot = takeSnapshot(screen);
    writeLines(folder / (base + ".txt"), snapshot.textLines);
    if (snapshot.graphics) {
        writeLines(folder / (base + ".pix"), snapshot.pixelLines);
    } else {
        writeLines(folder / (base + ".attr"), snapshot.attrLines);
    }
}

}  // namespace bc
