// A new, empty folder under the system's temporary folder, for one test's files. The caller
// removes it.
#pragma once

#include <filesystem>
#include <string>

std::filesystem::path makeTempFolder(const std::string& prefix);
