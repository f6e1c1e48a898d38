/*
 * Builds a small imitation of a device folder in a temporary directory and checks what
 * SdlRendererChoice::hasGpuDevice says of it. The nodes are empty ordinary files, so a case turns
 * on the path alone.
 */
#include "platform/sdl/SdlRendererChoice.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/harness/TemporaryFolder.h"

namespace {

struct DeviceCase {
  const char* name;
  const char* node;  // made under the device folder; null: none
  bool gpu;
};

void PrintTo(const DeviceCase& c, std::ostream* out) {
  *out << c.name;
}

class SdlRendererChoiceDevices : public testing::TestWithParam<DeviceCase> {};

TEST_P(SdlRendererChoiceDevices, AGpuIsOneThatTheDeviceFolderShows) {
  TemporaryFolder devices;
  if (GetParam().node) {
    std::filesystem::path node = std::filesystem::path(devices.path()) / GetParam().node;
    // A node such as "dri/card0" needs its "dri" folder before it can be written; for "nvidiactl"
    // the parent is the temporary folder itself.
    std::filesystem::create_directories(node.parent_path());
    devices.write(GetParam().node, "");
  }
  EXPECT_EQ(SdlRendererChoice::hasGpuDevice(devices.path()), GetParam().gpu);
}

// "dri/by-path" is the near miss: an entry under "dri" is not enough, its name has to match as
// well.
INSTANTIATE_TEST_SUITE_P(Nodes, SdlRendererChoiceDevices,
                         testing::Values(DeviceCase{"Nothing", nullptr, false},
                                         DeviceCase{"RenderNode", "dri/renderD128", true},
                                         DeviceCase{"Card", "dri/card0", true},
                                         DeviceCase{"OtherDriNode", "dri/by-path", false},
                                         DeviceCase{"Nvidia", "nvidiactl", true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
