// FreeType's library object for the whole process: made on first use and kept until exit.
// Null when FreeType cannot start. Main thread only.
#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H

class FreeTypeLibrary {
 public:
  static FT_Library shared();
};
