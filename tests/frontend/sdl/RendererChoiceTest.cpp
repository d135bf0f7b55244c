/*
 * Checks how the asked renderer kind and the facts in a RendererProbe decide between software and
 * accelerated drawing, and how GL renderer names and option names are read. The probes are filled
 * in by hand and no window is opened, so each case states its own conditions.
 */
#include <gtest/gtest.h>

#include <vector>

#include "frontend/sdl/RendererChoice.h"

namespace ZoneControl::Frontend::Sdl::Testing {
namespace {

TEST(RendererChoiceTest, AutoDrawsInSoftwareWhereTheGlWouldBeSoftware) {
    struct Case {
        RendererKind asked;
        RendererProbe probe;
        RendererKind expected;
    };
    const RendererProbe gpu{};
    const RendererProbe noGpu{.noGpuDevice = true};
    const RendererProbe softwareGl{.softwareGlAsked = true};
    // Both flags are set to show which one wins: noGpuDevice alone turns Auto into Software, but
    // with driverNamed as well the answer is Accelerated.
    const RendererProbe named{.driverNamed = true, .noGpuDevice = true};
    const std::vector<Case> cases = {
        {RendererKind::Auto, gpu, RendererKind::Accelerated},
        {RendererKind::Auto, noGpu, RendererKind::Software},
        {RendererKind::Auto, softwareGl, RendererKind::Software},
        // SDL_RENDER_DRIVER names one: SDL's own choice stands.
        {RendererKind::Auto, named, RendererKind::Accelerated},
        {RendererKind::Accelerated, noGpu, RendererKind::Accelerated},
        {RendererKind::Software, gpu, RendererKind::Software},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ChooseRenderer(c.asked, c.probe), c.expected)
            << RendererKindName(c.asked) << " with gpu device " << !c.probe.noGpuDevice;
    }
}

TEST(RendererChoiceTest, KnowsMesasSoftwareRasterizersAndTheOptionNames) {
    EXPECT_TRUE(IsSoftwareGl("llvmpipe (LLVM 15.0.6, 256 bits)"));
    EXPECT_TRUE(IsSoftwareGl("Software Rasterizer"));
    EXPECT_TRUE(IsSoftwareGl("softpipe"));
    EXPECT_FALSE(IsSoftwareGl("Mesa Intel(R) UHD Graphics 620 (KBL GT2)"));
    EXPECT_FALSE(IsSoftwareGl(""));
    // Each kind must survive the trip to its name and back, so the names printed and the names
    // accepted stay the same set.
    for (RendererKind kind :
         {RendererKind::Auto, RendererKind::Software, RendererKind::Accelerated}) {
        RendererKind parsed = RendererKind::Auto;
        EXPECT_TRUE(ParseRendererKind(RendererKindName(kind), parsed));
        EXPECT_EQ(parsed, kind);
    }
    // Starts at Software so that a failed parse which wrote Auto or Accelerated would show; an
    // unknown name must leave the caller's value alone.
    RendererKind parsed = RendererKind::Software;
    EXPECT_FALSE(ParseRendererKind("opengl", parsed));
    EXPECT_EQ(parsed, RendererKind::Software);
}

}  // namespace
}  // namespace ZoneControl::Frontend::Sdl::Testing
