/*
 * Copies the top entries of the built bundle one by one into a temporary folder, which removes
 * them with itself.
 */
#include "tests/harness/TempBundle.h"

#include <fstream>

namespace fs = std::filesystem;

TempBundle::TempBundle(const std::set<std::string>& missing) {
  for (const auto& entry : fs::directory_iterator(KT_BUNDLE_DIR)) {
    std::string name = entry.path().filename().string();
    // Only top-level names are compared, so a folder named here is left out with all it holds.
    // PetTranslator is left out of every copy.
    if (missing.count(name) || name == "PetTranslator") continue;
    fs::copy(entry.path(), folder_.file(name), fs::copy_options::recursive);
  }
}

void TempBundle::writeInfoPlist(const std::string& entries) const {
  std::ofstream(folder_.file("Info.plist")) << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                            << "<plist version=\"1.0\">\n<dict>\n"
                                            << entries << "\n</dict>\n</plist>\n";
}
