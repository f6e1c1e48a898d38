/*
 * Looks fontconfig's functions up at run time, so nothing here has to be linked against the
 * library. The first call of shared() opens it and has bind() fill one table of function pointers;
 * later calls give the same answer, a null one included. The table is handed out only when every
 * function was found, so callers check shared() and not each pointer.
 */
#include "platform/ui/FontconfigLibrary.h"

#include <dlfcn.h>

namespace {

// The pointer type is deduced from the member passed in, so `name` must be the very function that
// member was declared from.
template <typename Function>
bool find(void* library, const char* name, Function* function) {
  *function = reinterpret_cast<Function>(dlsym(library, name));
  return *function != nullptr;
}

}  // namespace

const FontconfigLibrary* FontconfigLibrary::shared() {
  static const FontconfigLibrary* loaded = []() -> const FontconfigLibrary* {
    void* library = dlopen("libfontconfig.so.1", RTLD_LAZY | RTLD_LOCAL);
    if (!library) return nullptr;
    static FontconfigLibrary functions;
    // Kept loaded for the life of the process, as its caches are.
    return functions.bind(library) ? &functions : nullptr;
  }();
  return loaded;
}

bool FontconfigLibrary::bind(void* library) {
  return find(library, "FcInit", &init) && find(library, "FcPatternCreate", &patternCreate) &&
         find(library, "FcPatternDestroy", &patternDestroy) &&
         find(library, "FcPatternAddString", &patternAddString) &&
         find(library, "FcPatternAddInteger", &patternAddInteger) &&
         find(library, "FcPatternGetString", &patternGetString) &&
         find(library, "FcPatternGetInteger", &patternGetInteger) &&
         find(library, "FcObjectSetCreate", &objectSetCreate) &&
         find(library, "FcObjectSetAdd", &objectSetAdd) &&
         find(library, "FcObjectSetDestroy", &objectSetDestroy) &&
         find(library, "FcFontList", &fontList) &&
         find(library, "FcFontSetDestroy", &fontSetDestroy) &&
         find(library, "FcNameParse", &nameParse) &&
         find(library, "FcConfigSubstitute", &configSubstitute) &&
         find(library, "FcDefaultSubstitute", &defaultSubstitute) &&
         find(library, "FcFontMatch", &fontMatch);
}
