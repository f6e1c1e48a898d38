#include "tests/harness/TempBundle.h"

#include <fstream>

#include "tests/harness/TempFolder.h"

namespace fs = std::filesystem;

TempBundle::TempBundle(const std::set<std::string>& missing) : folder_(makeTempFolder("bundle")) {
  for (const auto& entry : fs::directory_iterator(KT_BUNDLE_DIR)) {
    std::string name = entry.path().filename().string();
    if (missing.count(name) || name == "PetTranslator") continue;
    fs::copy(entry.path(), folder_ / name, fs::copy_options::recursive);
  }
}

TempBundle::~TempBundle() {
  std::error_code ignored;
  fs::remove_all(folder_, ignored);
}

void TempBundle::writeInfoPlist(const std::string& entries) const {
  std::ofstream(folder_ / "Info.plist") << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                        << "<plist version=\"1.0\">\n<dict>\n"
                                        << entries << "\n</dict>\n</plist>\n";
}
