#include <gtest/gtest.h>

#include "initial_frame.h"

struct FrameCase {
  const char *name;
  std::optional<WorkArea> area;
  double dpi;
  InitialFrame expected;
};

class InitialFrameTest : public testing::TestWithParam<FrameCase> {};

TEST_P(InitialFrameTest, FollowsTheFrameRule) {
  const FrameCase &c = GetParam();
  EXPECT_EQ(ComputeInitialFrame(c.area, c.dpi), c.expected) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    WorkAreas, InitialFrameTest,
    testing::Values(FrameCase{"full hd at 96", WorkArea{0, 0, 1920, 1040}, 96, {320, 120, 1280, 800}},
                    FrameCase{"full hd at 144", WorkArea{0, 0, 1920, 1040}, 144, {24, 24, 1232, 645}},
                    FrameCase{"laptop", WorkArea{0, 0, 1366, 728}, 96, {43, 24, 1280, 680}},
                    FrameCase{"small screen keeps the minimum", WorkArea{0, 0, 800, 560}, 96, {0, 0, 960, 640}},
                    FrameCase{"margin taken", WorkArea{0, 0, 1280, 680}, 96, {24, 20, 1232, 640}},
                    FrameCase{"no margin at the minimum", WorkArea{0, 0, 960, 640}, 96, {0, 0, 960, 640}},
                    FrameCase{"task bar on top", WorkArea{0, 40, 1920, 1080}, 96, {320, 160, 1280, 800}},
                    FrameCase{"unreadable monitor", std::nullopt, 96, {43, 24, 1280, 720}},
                    FrameCase{"dpi zero counts as 96", WorkArea{0, 0, 1920, 1040}, 0, {320, 120, 1280, 800}},
                    FrameCase{"monitor left of the origin", WorkArea{-1920, 0, 0, 1040}, 96, {0, 120, 1280, 800}}),
    [](const testing::TestParamInfo<FrameCase> &info) { return std::to_string(info.index); });
