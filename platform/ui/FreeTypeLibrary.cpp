/*
 * Starts FreeType once; a failed start is remembered, not retried.
 */
#include "platform/ui/FreeTypeLibrary.h"

FT_Library FreeTypeLibrary::shared() {
  static FT_Library library = [] {
    FT_Library made = nullptr;
    return FT_Init_FreeType(&made) == 0 ? made : nullptr;
  }();
  return library;
}
