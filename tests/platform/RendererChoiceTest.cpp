/*
 * Checks two decisions about where drawing can run: whether an OpenGL renderer name means a CPU
 * rasterizer, and whether a device folder holds a GPU node. Both go through tables of cases, and
 * the second builds its own folder, so the machine's real devices play no part.
 */
#include "platform/sdl/RendererChoice.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

TEST(RendererChoice, TellsCpuRasterizersFromGpuDrivers) {
    struct Case {
        const char* glRenderer;
        bool onTheCpu;
    };
    // The AMD name contains LLVM just as the llvmpipe one does, so that word alone cannot decide.
    const Case cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Mesa DRI Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0-13-amd64)", false},
        {"NVIDIA GeForce GTX 1060/PCIe/SSE2", false},
        {"virgl (Intel(R) Xe Graphics)", false},
        {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::RendererChoice::IsSoftwareGl(c.glRenderer), c.onTheCpu) << c.glRenderer;
}

TEST(RendererChoice, FindsAGpuDeviceNodeWhereThereIsOne) {
    struct Case {
        std::vector<std::string> nodes;
        bool gpu;
    };
    const Case cases[] = {
        {{}, false},           {{"null", "dri/by-path"}, false},  // a /dev/dri without devices
        {{"dri/card0"}, true}, {{"dri/renderD128"}, true},       {{"nvidiactl"}, true}, {{"dxg"}, true},
    };
    const fs::path root = fs::temp_directory_path() /
                          ("renderer-choice-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    for (const Case& c : cases) {
        // Starts from an empty folder, or nodes of the previous case would still be found.
        fs::remove_all(root);
        fs::create_directories(root);
        for (const std::string& node : c.nodes) {
            fs::create_directories((root / node).parent_path());
            if (node.find("by-path") != std::string::npos) {
                fs::create_directories(root / node);
            } else {
                // An ordinary file is enough here, so the check must not insist on a device's file
                // type.
                std::ofstream(root / node).put('\n');
            }
        }
        EXPECT_EQ(platform::RendererChoice::HasGpuDevice(root), c.gpu) << (c.nodes.empty() ? "none" : c.nodes[0]);
    }
    fs::remove_all(root);
}

}  // namespace
