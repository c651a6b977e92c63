// Pictures of a drawn frame asked for by the game and handed over by whoever draws.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Image.h"
#include "engine/core/Runtime.h"

using namespace ink;

namespace {

PixelData Frame(uint8_t shade)
{
    PixelData px;
    px.width = px.height = 1;
    px.rgba = {shade, shade, shade, 255};
    return px;
}

}  // namespace

TEST(FrameCapture, ARequestIsAnsweredOnceOnTheStepAfterItsFrameIsDrawn)
{
    Runtime rt;
    std::vector<int> got;
    rt.RequestFrameCapture([&](const PixelData& px) { got.push_back(px.rgba[0]); });
    rt.RequestFrameCapture([&](const PixelData& px) { got.push_back(100 + px.rgba[0]); });
    EXPECT_TRUE(rt.frameCaptureRequested());
    rt.Step(0.016f);
    EXPECT_TRUE(got.empty());  // nothing drawn yet
    rt.DeliverFrameCapture(Frame(7));
    EXPECT_FALSE(rt.frameCaptureRequested());
    EXPECT_TRUE(got.empty());  // answered on the main thread's next step, not inside the drawer
    rt.Step(0.016f);
    EXPECT_EQ(got, (std::vector<int>{7, 107}));
    rt.DeliverFrameCapture(Frame(9));  // nobody is waiting any more
    rt.Step(0.016f);
    EXPECT_EQ(got.size(), 2u);
}

TEST(FrameCapture, ARequestMadeWhileAnsweringWaitsForTheNextFrame)
{
    Runtime rt;
    std::vector<int> got;
    rt.RequestFrameCapture([&](const PixelData& px) {
        got.push_back(px.rgba[0]);
        rt.RequestFrameCapture([&](const PixelData& next) { got.push_back(next.rgba[0]); });
    });
    rt.DeliverFrameCapture(Frame(1));
    rt.Step(0.016f);
    EXPECT_EQ(got, std::vector<int>{1});
    EXPECT_TRUE(rt.frameCaptureRequested());
    rt.DeliverFrameCapture(Frame(2));
    rt.Step(0.016f);
    EXPECT_EQ(got, (std::vector<int>{1, 2}));
}
