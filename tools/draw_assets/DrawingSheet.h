#pragma once

#include <string>

// A picture of what the drawing core makes: overlay frames, a pop-up bubble, every symbol,
// the cursors and text. Drawn from the images in imagesFolder; written as a PNG.
bool writeDrawingSheet(const std::string& imagesFolder, const std::string& pngPath);
