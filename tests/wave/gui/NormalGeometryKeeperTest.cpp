#include "wave/window/gui/NormalGeometryKeeper.h"

#include "support/gui/QtPrinters.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

const QRect Normal(300, 200, 700, 500);
const QRect Dragged(340, 230, 700, 500);
const QRect Widened(300, 200, 900, 500);
const QRect Sized(300, 200, 1920, 1176); // the new size reported before the new place
const QRect High(299, 24, 700, 1176);    // the new height reported before the new width, moved by a border
const QRect Maximised(0, 24, 1920, 1176);
const QRect Filling(5, 48, 1910, 1147); // a normal frame as large as the area
const QRect Smaller(0, 37, 1144, 678);  // where mutter brings such a window back

// One place while normal, as the program asked or the window system reported
// it; or the window reported maximised.
struct Step {
    enum { Asked, Reported, LeftNormal } what;
    QRect geometry;
};

// A frame of the area's size, less borders, covers it.
bool Covers(const QRect& geometry)
{
    return geometry.width() >= Filling.width() || geometry.height() >= Filling.height();
}

struct TrackCase {
    const char* what;
    std::vector<Step> steps;
    QRect normal;
};

} // namespace

// Each window manager reports a maximise in its own order; whatever the
// order, the place kept is the one the window had while normal.
TEST(NormalGeometryTrack, KeepsTheNormalPlaceWhateverTheOrderAWindowManagerReportsAMaximiseIn)
{
    const std::vector<TrackCase> cases = {
        {"state, then place (openbox, mutter)", {{Step::Asked, Normal}, {Step::LeftNormal, Normal}}, Normal},
        {"place, then state", {{Step::Asked, Normal}, {Step::Reported, Maximised}, {Step::LeftNormal, Maximised}},
         Normal},
        {"size, place, then state (xfwm4, icewm)",
         {{Step::Asked, Normal}, {Step::Reported, Sized}, {Step::Reported, Maximised}, {Step::LeftNormal, Maximised}},
         Normal},
        {"height, width, then state (fluxbox)",
         {{Step::Asked, Normal}, {Step::Reported, High}, {Step::Reported, Maximised}, {Step::LeftNormal, Maximised}},
         Normal},
        {"height, state, then width",
         {{Step::Asked, Normal}, {Step::Reported, High}, {Step::LeftNormal, High}},
         Normal},
        {"dragged by the user, then maximised, size first",
         {{Step::Asked, Normal}, {Step::Reported, Dragged}, {Step::Reported, QRect(Dragged.topLeft(), Maximised.size())},
          {Step::Reported, Maximised}, {Step::LeftNormal, Maximised}},
         Dragged},
        {"dragged by the user, then maximised, state first",
         {{Step::Asked, Normal}, {Step::Reported, Dragged}, {Step::LeftNormal, Dragged}},
         Dragged},
        {"widened by the user, then maximised, state first",
         {{Step::Asked, Normal}, {Step::Reported, Widened}, {Step::LeftNormal, Widened}},
         Widened},
        {"as large as the area, then maximised, place first",
         {{Step::Asked, Filling}, {Step::Reported, Maximised}, {Step::LeftNormal, Maximised}},
         Filling},
        {"taken out of maximised smaller (mutter), and maximised again, size first",
         {{Step::Asked, Filling}, {Step::LeftNormal, Filling}, {Step::Reported, Smaller},
          {Step::Reported, QRect(Smaller.topLeft(), Maximised.size())}, {Step::Reported, Maximised},
          {Step::LeftNormal, Maximised}},
         Smaller},
    };
    for (const TrackCase& c : cases) {
        TNormalGeometryTrack track(QRect(0, 0, 640, 480));
        for (const Step& step : c.steps) {
            if (step.what == Step::LeftNormal)
                track.LeftNormal(step.geometry, Covers(step.geometry));
            else
                track.Moved(step.geometry, step.what == Step::Reported);
        }
        EXPECT_EQ(track.Normal(), c.normal) << c.what;
    }
}
