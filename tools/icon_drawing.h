#pragma once

#include "indexed_picture.h"

#include <vector>

namespace quellmark::art {

// The program icon's three images in file order: 32 x 32 in black and
// white, then 32 x 32 and 16 x 16 in the standard 16-colour palette.
std::vector<IndexedPicture> drawIconImages();

} // namespace quellmark::art
