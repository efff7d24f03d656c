#pragma once

#include <string>

#include "platform/render/image.hpp"

namespace engine {

enum class PngRows {
    TopFirst,     // as Image stores them
    BottomFirst,  // an OpenGL read-back: the file is flipped so it shows the right way up
};

// Writes the image as an 8-bit RGBA PNG, replacing `path` in one step (written beside it as path + ".tmp",
// then renamed), so an interrupted write never leaves half a file. An empty image, a missing folder or
// any write failure logs the reason and returns false; an existing file is then left as it was.
bool writePng(const std::string& path, const Image& image, PngRows rows = PngRows::TopFirst);

}  // namespace engine
