// Memory-image files: a 7-byte header (kind, segment, offset, length, all
// little-endian) and the saved bytes.  Every picture, figure, die face, marker
// and prepared text screen of the game is one.
#pragma once

#include <string_view>

#include "platform/files/byte_source.h"
#include "platform/files/dos_files.h"
#include "platform/screen/block_store.h"
#include "platform/screen/screen.h"

namespace bc {

// Loads the file's data into the store from its word 1.
void loadScreenImageFile(DosFiles& files, std::string_view name, BlockStore& store);
// Loads the file's data to the address in its header (the display memory).
void loadScreenImageFile(DosFiles& files, std::string_view name, Screen& screen);

// The same loads from the bytes of a memory-image file, however they are read.
void loadScreenImage(ByteSource& image, BlockStore& store);
void loadScreenImage(ByteSource& image, Screen& screen);

}  // namespace bc
