/*
 * Fits the 4:3 picture and its border into the output and picks the whole-number enlargement that
 * at least covers it.
 */
#include "hosts/picture/picture_layout.h"

#include <algorithm>

namespace bc {

PictureLayout layoutPicture(int frameWidth, int frameHeight, int outputWidth, int outputHeight) {
    PictureLayout layout;
    outputWidth = std::max(outputWidth, 1);
    outputHeight = std::max(outputHeight, 1);
    // The picture's height within the 4:3 area; its width follows, rounded to the nearest pixel.
    const int areaHeight = std::min(outputHeight, outputWidth * 3 / 4);
    // For a 1920x1080 output the area is 1080 high, the picture 981 high and 1308 wide, placed at
    // (306, 49).
    const int height = std::max(1, areaHeight * (kBorderParts - 2) / kBorderParts);
    const int width = std::max(1, std::min(outputWidth, (height * 4 + 1) / 3));
    layout.picture = {(outputWidth - width) / 2, (outputHeight - height) / 2, width, height};

    frameWidth = std::max(frameWidth, 1);
    frameHeight = std::max(frameHeight, 1);
    // Rounds up: 1308 shown pixels from 320 need a scale of 5.
    const auto scaleFor = [](int shown, int frame) { return std::max(1, (shown + frame - 1) / frame); };
    layout.scaleX = scaleFor(width, frameWidth);
    layout.scaleY = scaleFor(height, frameHeight);
    return layout;
}

}  // namespace bc
