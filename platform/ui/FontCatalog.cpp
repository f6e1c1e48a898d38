/*
 * Resolves font names to a file and face index, and remembers the outcome even when nothing was
 * found. A name goes through the bundle's list first and fontconfig second; a listed file that
 * FreeType cannot open diverts it to the system face. The system face follows the same two steps
 * with its own reserved names and its own cache. Both caches and the record of printed warnings
 * hold until reset().
 */
#include "platform/ui/FontCatalog.h"

#include <cstdio>

#include <filesystem>

#include "platform/foundation/NSBundle.h"
#include "platform/foundation/NSString.h"
#include "platform/ui/FontconfigLibrary.h"
#include "platform/ui/FreeTypeLibrary.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
// Clang announces AddressSanitizer through __has_feature, GCC through __SANITIZE_ADDRESS__; this
// macro lets one condition cover both.
#define KT_LEAK_CHECKED 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(KT_LEAK_CHECKED)
// fontconfig, SDL and X11 keep caches for the life of the process (fontconfig loses a few bytes
// of its configuration on the first FcInit); they are no leaks of ours.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\nleak:libSDL2-2.0.so\nleak:libdbus-1.so\nleak:libX11.so\n";
}
#endif

namespace {

// Judges the path by its text alone: "fonts/A.ttf" passes, "/A.ttf" and "../A.ttf" do not, and
// "a/../b.ttf" is refused too although it would end inside.
bool staysInside(const std::string& relative) {
  std::filesystem::path path(relative);
  if (path.is_absolute()) return false;
  for (const auto& part : path) {
    if (part == "..") return false;
  }
  return true;
}

std::optional<FontFile> firstMatch(const FontconfigLibrary& fc, FcFontSet* set) {
  std::optional<FontFile> found;
  if (!set) return found;
  for (int i = 0; i < set->nfont && !found; ++i) {
    FcChar8* file = nullptr;
    int index = 0;
    // A pattern without a file is passed over; one without an index keeps face 0.
    if (fc.patternGetString(set->fonts[i], FC_FILE, 0, &file) != FcResultMatch) continue;
    fc.patternGetInteger(set->fonts[i], FC_INDEX, 0, &index);
    // The string belongs to the pattern, so it is copied here, before the caller destroys the set.
    found = FontFile{reinterpret_cast<const char*>(file), index};
  }
  return found;
}

// Whether FreeType can open the file's first face: what drawing will need of it.
bool holdsAFace(const std::string& path) {
  FT_Library freetype = FreeTypeLibrary::shared();
  FT_Face face = nullptr;
  if (!freetype || FT_New_Face(freetype, path.c_str(), 0, &face) != 0) return false;
  FT_Done_Face(face);
  return true;
}

}  // namespace

FontCatalog& FontCatalog::shared() {
  static FontCatalog catalog;
  return catalog;
}

void FontCatalog::reset() {
  cache_.clear();
  // Also lets a file that is still unreadable be reported again.
  unreadableFiles_.clear();
  systemCache_.clear();
}

std::optional<FontFile> FontCatalog::fileForName(const std::string& postScriptName) {
  if (postScriptName.empty()) return std::nullopt;
  auto it = cache_.find(postScriptName);
  // A cached empty answer returns here too, so an unknown name does not search fontconfig again.
  if (it != cache_.end()) return it->second;
  bool unreadable = false;
  auto found = bundleFile(postScriptName, &unreadable);
  // A listed face that cannot be read draws in the system face rather than not at all.
  if (unreadable) found = systemFile(false);
  // Also the last resort for an unreadable listed face when no system face was found.
  if (!found) found = fontconfigFile(postScriptName);
  cache_[postScriptName] = found;
  return found;
}

std::optional<FontFile> FontCatalog::bundleFile(const std::string& postScriptName,
                                                bool* unreadable) {
  auto bundle = NSBundle::mainBundle();
  auto fonts =
      std::dynamic_pointer_cast<NSDictionary>(bundle->objectForInfoDictionaryKey("SDLKitFonts"));
  if (!fonts) return std::nullopt;
  auto relative = fonts->objectAs<NSString>(postScriptName);
  if (!relative || !staysInside(relative->string())) return std::nullopt;
  auto path = std::filesystem::path(bundle->bundlePath()) / relative->string();
  std::error_code error;
  // With an error code the check answers false instead of throwing. A missing file is not marked
  // unreadable, so its name goes on to fontconfig without a warning.
  if (!std::filesystem::is_regular_file(path, error)) return std::nullopt;
  if (!holdsAFace(path.string())) {
    *unreadable = true;
    // Several names may list the same file: one line for it.
    if (unreadableFiles_.insert(path.string()).second) {
      std::fprintf(stderr, "warning: %s: no face can be read from it; using the system face\n",
                   path.string().c_str());
    }
    return std::nullopt;
  }
  // Face 0 is the one holdsAFace() has just opened.
  return FontFile{path.string(), 0};
}

std::optional<FontFile> FontCatalog::fontconfigFile(const std::string& postScriptName) {
  const FontconfigLibrary* fc = FontconfigLibrary::shared();
  if (!fc || !fc->init()) return std::nullopt;
  FcPattern* pattern = fc->patternCreate();
  fc->patternAddString(pattern, FC_POSTSCRIPT_NAME,
                       reinterpret_cast<const FcChar8*>(postScriptName.c_str()));
  FcObjectSet* objects = fc->objectSetCreate();
  // The listed patterns carry only the properties named here, and firstMatch() reads these two.
  fc->objectSetAdd(objects, FC_FILE);
  fc->objectSetAdd(objects, FC_INDEX);
  // Lists exact matches only, whereas fontMatch() answers the nearest font; an unknown name
  // therefore stays unfound instead of turning into some other face.
  FcFontSet* set = fc->fontList(nullptr, pattern, objects);
  auto found = firstMatch(*fc, set);
  if (set) fc->fontSetDestroy(set);
  fc->objectSetDestroy(objects);
  fc->patternDestroy(pattern);
  return found;
}

std::optional<FontFile> FontCatalog::systemFile(bool bold) {
  auto it = systemCache_.find(bold);
  if (it != systemCache_.end()) return it->second;
  // The bundle may carry the system face too; then fontconfig is never started.
  bool unreadable = false;
  // The flag is not consulted afterwards: an unreadable file leaves `found` empty, which is enough
  // to move on to fontconfig. Calling bundleFile() rather than fileForName() keeps a broken system
  // face from leading back here.
  std::optional<FontFile> found =
      bundleFile(bold ? ".SystemFont-Bold" : ".SystemFont", &unreadable);
  const FontconfigLibrary* fc = found ? nullptr : FontconfigLibrary::shared();
  if (fc && fc->init()) {
    FcPattern* pattern = fc->nameParse(reinterpret_cast<const FcChar8*>("sans-serif"));
    fc->patternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    // fontconfig expects both substitutions before a match: the configuration's rules turn the
    // generic "sans-serif" into real families, then defaults fill what is still unset.
    fc->configSubstitute(nullptr, pattern, FcMatchPattern);
    fc->defaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    if (FcPattern* match = fc->fontMatch(nullptr, pattern, &result)) {
      FcChar8* file = nullptr;
      int index = 0;
      if (fc->patternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
        fc->patternGetInteger(match, FC_INDEX, 0, &index);
        // Copied before the match, which owns the string, is destroyed.
        found = FontFile{reinterpret_cast<const char*>(file), index};
      }
      fc->patternDestroy(match);
    }
    fc->patternDestroy(pattern);
  }
  systemCache_[bold] = found;
  return found;
}
