// Finds font files by PostScript name: the bundle's own fonts (the Info plist key
// "SDLKitFonts", a dictionary from PostScript name to a file path inside the bundle) first,
// then the system's through fontconfig. A listed file that holds no readable face answers the
// system face, with a message naming the file. Answers are cached. Main thread only.
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>

struct FontFile {
  std::string path;
  int faceIndex = 0;
};

class FontCatalog {
 public:
  static FontCatalog& shared();

  std::optional<FontFile> fileForName(const std::string& postScriptName);
  // The system's face, regular or bold: the bundle's ".SystemFont" or ".SystemFont-Bold" when
  // it lists them, else the system's sans-serif through fontconfig; empty only on a machine
  // without fonts.
  std::optional<FontFile> systemFile(bool bold);
  // Forgets cached answers (after the main bundle changes).
  void reset();

 private:
  // Sets `unreadable` for a listed file that holds no face.
  std::optional<FontFile> bundleFile(const std::string& postScriptName, bool* unreadable);
  std::optional<FontFile> fontconfigFile(const std::string& postScriptName);

  std::map<std::string, std::optional<FontFile>> cache_;
  std::map<bool, std::optional<FontFile>> systemCache_;
  std::set<std::string> unreadableFiles_;  // reported already
};
