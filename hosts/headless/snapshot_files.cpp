#include "hosts/headless/snapshot_files.h"

#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "hosts/headless/screen_snapshot.h"

#if BC_WITH_PNG
#include "hosts/formats/png_file.h"
#endif

namespace bc {
namespace {

void writeLines(const std::filesystem::path& path, const std::vector<std::string>& lines) {
    std::ofstream out(path, std::ios::binary);
    for (const auto& line : lines) out << line << '\n';
    // Closing writes what the stream still holds: only then is it known to be written.
    out.close();
    if (!out) throw std::runtime_error("cannot write " + path.string());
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
