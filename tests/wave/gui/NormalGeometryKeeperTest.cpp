/*
 * Feeds TNormalGeometryTrack scripted sequences of geometry events, in the orders different window
 * managers report a maximise and its end, and checks the rectangle it keeps as the window's normal
 * geometry. Each TrackCase lists Steps in order. The loop turns each step kind into one call on
 * the track: Moved, Restored, LeftNormal or MovedWhileLeft. Covers decides, from the size alone,
 * whether a geometry fills the area. After the last step, Normal() must equal the case's expected
 * rectangle.
 */
#include "wave/window/gui/NormalGeometryKeeper.h"

#include "support/gui/QtPrinters.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The place kept before any maximise; Dragged is the same 700 x 500 size moved 40 right and 30
// down.
const QRect Normal(300, 200, 700, 500);
const QRect Dragged(340, 230, 700, 500);
// The maximised frame spans the full width of 1920 from y 24 down, 1176 high.
const QRect Maximised(0, 24, 1920, 1176);
const QRect Filling(5, 48, 1910, 1147); // a normal frame as large as the area
const QRect Smaller(0, 37, 1144, 678);  // where mutter brings such a window back

// What the window system reports, or the program asks, in turn.
struct Step {
    // Asked and Reported both become Moved, and differ only in its second argument, false or true.
    // Maximise and MaximiseAsked both become LeftNormal, true or false. Restored and
    // WhileMaximised each have a call of their own.
    enum { Asked, Reported, Restored, Maximise, MaximiseAsked, WhileMaximised } what;
    QRect geometry;
};

// A description, the steps in the order they arrive, and the rectangle Normal() must return after
// them.
struct TrackCase {
    const char* what;
    std::vector<Step> steps;
    QRect normal;
};

// A frame of the area's size, less borders, covers it.
bool Covers(const QRect& geometry)
{
    // Filling's size, 1910 x 1147, is the threshold. Maximised (1920 x 1176) covers, and so does
    // QRect(1, 20, 1918, 1156), since 1918 >= 1910 and 1156 >= 1147. Normal (700 x 500) does not,
    // and neither does QRect(299, 24, 700, 1176), because its width of 700 falls short.
    return geometry.width() >= Filling.width() && geometry.height() >= Filling.height();
}

// Keeps the place and takes the size from the second rectangle. SizeAt(Normal, Maximised) is (300,
// 200, 1920, 1176), the frame some managers report after resizing and before moving.
QRect SizeAt(const QRect& place, const QRect& size)
{
    return QRect(place.topLeft(), size.size());
}

} // namespace

// Each window manager reports a maximise and its end in its own order;
// whatever the order, the place kept is the one the window had while normal.
TEST(NormalGeometryTrack, KeepsTheNormalPlaceWhateverTheOrderAWindowManagerReportsIn)
{
    using S = Step;
    // Each expected rectangle is one the window held while normal, never an intermediate frame nor
    // the maximised one.
    const std::vector<TrackCase> cases = {
        {"maximised by the program", {{S::Asked, Normal}, {S::MaximiseAsked, Normal}, {S::WhileMaximised, Maximised}},
         Normal},
        {"put at its place before it was shown, and shown maximised: its moves are reported once it shows",
         {{S::MaximiseAsked, Normal}, {S::WhileMaximised, Normal}, {S::WhileMaximised, Maximised}},
         Normal},
        {"state, then place (openbox, mutter)",
         {{S::Asked, Normal}, {S::Maximise, Normal}, {S::WhileMaximised, Maximised}},
         Normal},
        {"size, place, then state (xfwm4, icewm)",
         {{S::Asked, Normal}, {S::Reported, SizeAt(Normal, Maximised)}, {S::Reported, Maximised},
          {S::Maximise, Maximised}},
         Normal},
        {"height, width, then state (fluxbox, moving the window by its border)",
         {{S::Asked, Normal}, {S::Reported, QRect(299, 24, 700, 1176)}, {S::Reported, Maximised},
          {S::Maximise, Maximised}},
         Normal},
        {"fluxbox: nearly the height, then the place and width, then state",
         {{S::Asked, Normal}, {S::Reported, QRect(300, 200, 700, 1156)}, {S::Reported, QRect(299, 19, 700, 1156)},
          {S::Reported, QRect(299, 19, 1920, 1158)}, {S::Reported, QRect(0, 19, 1920, 1158)},
          {S::Maximise, QRect(0, 19, 1920, 1158)}},
         Normal},
        {"fluxbox: as large as the area, taken out of maximised in steps, then maximised again, its place first",
         {{S::Asked, QRect(1, 20, 1918, 1156)}, {S::MaximiseAsked, QRect(1, 20, 1918, 1156)},
          {S::WhileMaximised, QRect(0, 19, 1920, 1158)}, {S::WhileMaximised, QRect(1, 20, 1920, 1158)},
          {S::Restored, QRect(1, 20, 1920, 1158)}, {S::Reported, QRect(1, 20, 1918, 1156)},
          {S::Reported, QRect(0, 19, 1918, 1156)}, {S::Reported, QRect(0, 19, 1920, 1158)},
          {S::Maximise, QRect(0, 19, 1920, 1158)}},
         QRect(1, 20, 1918, 1156)},
        {"fluxbox: maximised by the program, taken out of it at once, maximised again, taken out of it place "
         "first, then maximised again, its place first",
         {{S::Asked, QRect(1, 20, 1918, 1156)}, {S::MaximiseAsked, QRect(1, 20, 1918, 1156)},
          {S::Restored, QRect(1, 20, 1918, 1156)}, {S::Asked, QRect(0, 19, 1920, 1158)},
          {S::Maximise, QRect(0, 19, 1920, 1158)}, {S::WhileMaximised, QRect(1, 20, 1920, 1158)},
          {S::WhileMaximised, QRect(1, 20, 1918, 1156)}, {S::Restored, QRect(1, 20, 1918, 1156)},
          {S::Reported, QRect(0, 19, 1918, 1156)}, {S::Reported, QRect(0, 19, 1920, 1158)},
          {S::Maximise, QRect(0, 19, 1920, 1158)}},
         QRect(1, 20, 1918, 1156)},
        {"dragged towards the corner by the user, then maximised, size first",
         {{S::Asked, Normal}, {S::Reported, QRect(200, 100, 700, 500)}, {S::Reported, QRect(200, 100, 1920, 1176)},
          {S::Reported, Maximised}, {S::Maximise, Maximised}},
         QRect(200, 100, 700, 500)},
        {"height, state, then width (fluxbox too)",
         {{S::Asked, Normal}, {S::Reported, QRect(300, 24, 700, 1176)}, {S::Maximise, QRect(300, 24, 700, 1176)},
          {S::WhileMaximised, Maximised}},
         Normal},
        {"height, then state and size, then place",
         {{S::Asked, Normal}, {S::Reported, SizeAt(Normal, Normal.adjusted(0, 0, 0, 676))},
          {S::Maximise, SizeAt(Normal, Normal.adjusted(0, 0, 0, 676))},
          {S::WhileMaximised, SizeAt(Normal, Maximised)}, {S::WhileMaximised, Maximised}},
         Normal},
        {"dragged by the user, then minimised", {{S::Asked, Normal}, {S::Reported, Dragged}, {S::Maximise, Dragged}},
         Dragged},
        {"dragged by the user, then maximised, size first",
         {{S::Asked, Normal}, {S::Reported, Dragged}, {S::Reported, SizeAt(Dragged, Maximised)},
          {S::Reported, Maximised}, {S::Maximise, Maximised}},
         Dragged},
        {"dragged by the user, then maximised, state first",
         {{S::Asked, Normal}, {S::Reported, Dragged}, {S::Maximise, Dragged}, {S::WhileMaximised, Maximised}},
         Dragged},
        {"as large as the area, taken out of maximised and maximised again, state first (openbox)",
         {{S::Asked, Filling}, {S::MaximiseAsked, Filling}, {S::WhileMaximised, Maximised},
          {S::Restored, Maximised}, {S::Reported, Filling}, {S::Maximise, Filling},
          {S::WhileMaximised, Maximised}},
         Filling},
        {"as large as the area, taken out of maximised and maximised again, place first (xfwm4)",
         {{S::Asked, Filling}, {S::MaximiseAsked, Filling}, {S::WhileMaximised, Maximised},
          {S::WhileMaximised, Filling}, {S::Restored, Filling}, {S::Reported, SizeAt(Filling, Maximised)},
          {S::Reported, Maximised}, {S::Maximise, Maximised}},
         Filling},
        {"taken out of maximised smaller, place first (mutter), and maximised again, state first",
         {{S::Asked, Filling}, {S::MaximiseAsked, Filling}, {S::WhileMaximised, Maximised},
          {S::WhileMaximised, Smaller}, {S::Restored, Smaller}, {S::Maximise, Smaller},
          {S::WhileMaximised, Maximised}},
         Smaller},
        {"taken out of maximised, place first, then left maximised",
         {{S::Asked, Normal}, {S::MaximiseAsked, Normal}, {S::WhileMaximised, Maximised},
          {S::WhileMaximised, Dragged}, {S::Restored, Dragged}},
         Dragged},
    };
    for (const TrackCase& c : cases) {
        // Starts from a 640 x 480 rectangle at the origin, which no case expects as its result.
        TNormalGeometryTrack track(QRect(0, 0, 640, 480));
        for (const Step& step : c.steps) {
            switch (step.what) {
            // A move the program asked for.
            case S::Asked: track.Moved(step.geometry, false); break;
            // A move the window system reported.
            case S::Reported: track.Moved(step.geometry, true); break;
            case S::Restored: track.Restored(step.geometry); break;
            // Covers tells the track whether the frame it left normal with already fills the area.
            case S::Maximise: track.LeftNormal(step.geometry, true, Covers(step.geometry)); break;
            case S::MaximiseAsked: track.LeftNormal(step.geometry, false, Covers(step.geometry)); break;
            // A geometry reported after leaving normal, again with whether it covers the area.
            case S::WhileMaximised: track.MovedWhileLeft(step.geometry, Covers(step.geometry)); break;
            }
        }
        EXPECT_EQ(track.Normal(), c.normal) << c.what;
    }
}
