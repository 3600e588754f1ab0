// A frame as the window shows it at a given size: the border colour all
// round, and the picture at its 4:3 shape, laid out and scaled as the
// real-time hosts do it.
#pragma once

#include "host/host.h"

namespace bc {

Frame windowPicture(const Frame& frame, int width, int height);

}  // namespace bc
