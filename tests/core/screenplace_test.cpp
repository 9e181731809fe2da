// Where the comparison window goes so that it leaves what it jumped to
// uncovered.
#include "session/screenplace.h"

#include <gtest/gtest.h>

#include <array>

namespace tarnel {
namespace {

// keep must stay uncovered, and wanted gives the size asked for. An empty expected means that no
// place is left with at least the smallest size.
struct PlaceCase {
  const char* name;
  ScreenBox keep;
  ScreenBox wanted;
  std::optional<ScreenBox> expected;
};
// Lets a failing case be reported by its name.
void PrintTo(const PlaceCase& c, std::ostream* os) { *os << c.name; }

class ScreenPlace : public testing::TestWithParam<PlaceCase> {};

constexpr ScreenBox kScreen{0, 0, 800, 600};
constexpr ScreenBox kLeast{0, 0, 260, 180};

TEST_P(ScreenPlace, theWindowGoesBesideWhatItMustNotCover) {
  const PlaceCase& c = GetParam();
  const std::optional<ScreenBox> place = PlaceBeside(kScreen, c.keep, c.wanted, kLeast);
  ASSERT_EQ(place.has_value(), c.expected.has_value());
  // Both are empty at this point, so there is nothing to compare.
  if (!place) return;
  EXPECT_EQ((std::array{place->x, place->y, place->width, place->height}),
            (std::array{c.expected->x, c.expected->y, c.expected->width, c.expected->height}));
  // Checks the table as well: an expected box that covered keep would fail here.
  EXPECT_FALSE(place->Overlaps(c.keep));
}

// The list ends at x = 10 + 330 = 340, so 800 - 340 = 460 of the wanted 640 fit. Its middle is at
// y = 300, and a height of 420 centred there starts at 90. Where centring would start above the
// screen, as at 115 - 150, y becomes 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScreenPlace,
    testing::Values(
        // A list on the left of the page: right of it, shrunk to the room.
        PlaceCase{"rightOfAListShrunk", {10, 100, 330, 400}, {0, 0, 640, 420}, ScreenBox{340, 90, 460, 420}},
        PlaceCase{"leftOfAControlOnTheRight", {500, 100, 200, 30}, {0, 0, 400, 300}, ScreenBox{100, 0, 400, 300}},
        PlaceCase{"belowAWideBox", {0, 50, 800, 200}, {0, 0, 640, 420}, ScreenBox{80, 250, 640, 350}},
        PlaceCase{"aboveAWideBoxLow", {0, 450, 800, 100}, {0, 0, 640, 420}, ScreenBox{80, 30, 640, 420}},
        PlaceCase{"noRoomAnywhere", {100, 100, 600, 400}, {0, 0, 640, 420}, std::nullopt},
        PlaceCase{"keepReachingPastTheScreen", {-50, -50, 400, 900}, {0, 0, 300, 200}, ScreenBox{350, 300, 300, 200}}),
    [](const testing::TestParamInfo<PlaceCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tarnel
