// fontconfig, loaded the first time a face is looked for outside the bundle: an app whose
// bundle carries every face it names never maps the library or its configuration. Null when
// the library is not on the machine. Main thread only.
#pragma once

#include <fontconfig/fontconfig.h>

class FontconfigLibrary {
 public:
  static const FontconfigLibrary* shared();

  decltype(&::FcInit) init = nullptr;
  decltype(&::FcPatternCreate) patternCreate = nullptr;
  decltype(&::FcPatternDestroy) patternDestroy = nullptr;
  decltype(&::FcPatternAddString) patternAddString = nullptr;
  decltype(&::FcPatternAddInteger) patternAddInteger = nullptr;
  decltype(&::FcPatternGetString) patternGetString = nullptr;
  decltype(&::FcPatternGetInteger) patternGetInteger = nullptr;
  decltype(&::FcObjectSetCreate) objectSetCreate = nullptr;
  decltype(&::FcObjectSetAdd) objectSetAdd = nullptr;
  decltype(&::FcObjectSetDestroy) objectSetDestroy = nullptr;
  decltype(&::FcFontList) fontList = nullptr;
  decltype(&::FcFontSetDestroy) fontSetDestroy = nullptr;
  decltype(&::FcNameParse) nameParse = nullptr;
  decltype(&::FcConfigSubstitute) configSubstitute = nullptr;
  decltype(&::FcDefaultSubstitute) defaultSubstitute = nullptr;
  decltype(&::FcFontMatch) fontMatch = nullptr;

 private:
  FontconfigLibrary() = default;
  // Finds every function in `library`; false when one is missing.
  bool bind(void* library);
};
