/*
 * Tests of the wave window's view group. ViewFixture builds a unit around a generated sound, with
 * two panes of the given widths. Each test drives the group's split, zoom, keys, selection and
 * painting, then checks pane widths, zoom state, canvas pixels, cursor and selection positions,
 * and whether the unit's shadow (the side file) is marked changed. ZoomRecorder stands in for the
 * main form while it lives. It is declared before the fixture, so it outlives every zoom call the
 * fixture's views make.
 */
#include "ViewWaveTestSupport.h"

#include "wave/MainFormAccess.h"
#include "wave/display/VolumeArray.h"

#include <QImage>
#include <QScrollBar>

#include <gtest/gtest.h>

#include <string>

namespace {

// Records zoom news from the view.
class ZoomRecorder : public MainFormAccess {
public:
    // Puts itself in as the main form access and keeps the one it replaced; the destructor puts
    // that one back, so recorders nest and the swap never outlives the test.
    ZoomRecorder() { previous = SetMainFormAccess(this); }
    ~ZoomRecorder() override { SetMainFormAccess(previous); }
    // Each zoom change the view reports adds its pane number, so back() is the pane of the latest
    // change.
    void WaveZoomChanged(TMDIChildWave*, int pane) override { panes.push_back(pane); }
    std::vector<int> panes;

private:
    MainFormAccess* previous;
};

// The fixture's panes are 300 and 301 wide, so the group spans 601 pixels. Split 0.5 falls at
// 300.5 and rounds to 301 for the first pane. Splits of 0 and 1 still leave the squeezed pane one
// pixel, and the position read back is that clamped one, 600/601, not 1.0.
TEST(ViewWaveGroup, SplitPositionRoundsAndKeepsAPixelForEachPane)
{
    ViewFixture f(ViewMono(1000, ViewSine), 300, 301);
    ASSERT_EQ(f.group->GetViewsWidth(), 601);
    f.group->SetSplitPosition(0.5);
    EXPECT_EQ(f.Pane(1).width(), 301);
    EXPECT_EQ(f.Pane(2).width(), 300);
    f.group->SetSplitPosition(0.0);
    EXPECT_EQ(f.Pane(1).width(), 1);
    f.group->SetSplitPosition(1.0);
    EXPECT_EQ(f.Pane(2).width(), 1);
    EXPECT_DOUBLE_EQ(f.group->GetSplitPosition(), 600.0 / 601.0);
}

TEST(ViewWaveGroup, ZoomLivesInTheScrollBar)
{
    ZoomRecorder recorder;
    ViewFixture f(ViewMono(1000, ViewSine), 100, 200);
    TViewWave& pane = f.Pane(2);
    int heightUnzoomed = pane.GetHeight();
    // The pane's random source picks where the zoomed range starts in the scroll bar: a source
    // giving 0 lands at Position 0, one giving 30000 at Position 1. Zooming the whole 1000 values
    // into a 200 pixel pane gives Range 200 either way.
    for (auto [random, position] : {std::pair{0, 0}, std::pair{30000, 1}}) {
        // The init-capture copies the loop's binding, so the source keeps its value after this
        // pass of the loop ends.
        pane.SetRandomSource([random = random] { return random; });
        pane.ZoomToRange(0, 1000, false);
        EXPECT_EQ(pane.GetZoom().Range, 200);
        EXPECT_EQ(pane.GetZoom().Position, position);
    }
    EXPECT_TRUE(pane.IsZoomed());
    // Zoomed, the pane shows a scroll bar, which takes height from the picture.
    EXPECT_LT(pane.GetHeight(), heightUnzoomed);
    EXPECT_EQ(recorder.panes.back(), 2);
    EXPECT_TRUE(f.unit.IsShadowChanged());
    // The panes' common height counts the scroll bar, whichever pane shows one.
    EXPECT_EQ(f.group->GetViewsHeight(), 60);
    // Zooming the other pane as well leaves the common height at 60.
    f.Pane(1).ZoomToRange(0, 500, false);
    EXPECT_EQ(f.group->GetViewsHeight(), 60);
    // Unzoomed again, so that the checks below concern only pane 2.
    f.Pane(1).UnZoom();

    pane.SetRandomSource([] { return 0; });
    // With 100 values over the 200 pixel pane, each pixel spans half a value. Pixel 0 therefore
    // maps to 400.25, the middle of its span, and value 450 lies (450 - 400) / 0.5 = 100 pixels
    // in.
    pane.ZoomToRange(400, 500, true);
    EXPECT_DOUBLE_EQ(pane.FirstVisibleWavePos(), 400.0);
    EXPECT_DOUBLE_EQ(pane.LastVisibleWavePos(), 500.0);
    EXPECT_DOUBLE_EQ(pane.PixelToWavePos(0), 400.25);
    EXPECT_EQ(pane.WavePosToPixel(450), 100);
    // Scrolling moves the visible range by the scroll bar's pixels.
    pane.findChild<QScrollBar*>()->setValue(pane.GetZoom().Position + 200);
    EXPECT_DOUBLE_EQ(pane.FirstVisibleWavePos(), 500.0);
    pane.UnZoom();
    EXPECT_FALSE(pane.IsZoomed());
    EXPECT_EQ(pane.GetHeight(), heightUnzoomed);
    // Unzoomed, the view reaches the end of the 1000 value sound again.
    EXPECT_DOUBLE_EQ(pane.LastVisibleWavePos(), 1000.0);
}

// The zoom is kept across a sound exchange from 1000 to 700 values. Ending the keep with the empty
// range 300..300 leaves nothing to zoom to, so the pane is unzoomed.
TEST(ViewWaveGroup, EndKeepZoomUnzoomsWhenTheKeptRangeCollapses)
{
    ViewFixture f(ViewMono(1000, ViewSine), 100, 200);
    TViewWave& pane = f.Pane(2);
    pane.SetRandomSource([] { return 0; });
    pane.ZoomToRange(400, 500, false);
    f.group->BeginKeepZoom(300, 600);
    f.unit.ExchangeSound(ViewMono(700, ViewSine));
    f.group->EndKeepZoom(300, 300);
    EXPECT_FALSE(pane.IsZoomed());
}

TEST(ViewWaveGroup, LayingOutAFreshWindowDoesNotChangeTheSideFile)
{
    // The fixture's last argument is false; the test shows the group itself further down.
    ViewFixture f(ViewMono(1000, ViewSine), 100, 200, 60, false);
    f.group->resize(500, 80);
    // Laying out, showing and painting a fresh window all move pane sizes, and none of these may
    // mark the side file changed.
    f.group->GetSplitter()->setSizes({150, 347});
    QApplication::processEvents();
    EXPECT_FALSE(f.unit.IsShadowChanged());
    f.group->show();
    QApplication::processEvents();
    f.PaintNow();
    EXPECT_FALSE(f.unit.IsShadowChanged());
    // The user resizing a shown window does.
    f.group->resize(400, 80);
    QApplication::processEvents();
    EXPECT_TRUE(f.unit.IsShadowChanged());
}

TEST(ViewWaveGroup, PanesPaintTheirPictures)
{
    // Both show kinds over an empty sound: no wave is drawn, so every pixel must be the
    // background.
    for (uint8_t kind : {waveWindWave, waveWindVolume}) {
        ViewFixture f(ViewMono(0, ViewSine), 50, 80, 40);
        f.group->SetShowKind(kind);
        f.group->InvalidateViews();
        f.PaintNow();
        const TPixelCanvas& canvas = f.Pane(2).GetCanvas();
        ASSERT_EQ(canvas.GetWidth(), 80);
        uint32_t background = f.group->GetWaveViewProps().BackgroundColor;
        for (int32_t y = 0; y < canvas.GetHeight(); ++y)
            for (int32_t x = 0; x < canvas.GetWidth(); ++x)
                ASSERT_EQ(canvas.GetColor(x, y), background) << x << "," << y << " kind " << int(kind);
    }
    // Fixes the default background, so the loop above compares against a known colour.
    EXPECT_EQ(TWaveViewProps().BackgroundColor, 0xFFFFFFu);
}

TEST(ViewWaveGroup, SelectionChangesRepaintOnlyTheirColumns)
{
    // 200 silent values in a 200 pixel pane give one value per column. The grid is turned off
    // below, so a column's colour tells only selection and cursor.
    ViewFixture f(ViewMono(200, [](int32_t) { return int16_t(0); }), 50, 200, 40);
    TWaveViewProps props = f.group->GetWaveViewProps();
    props.UseGrid = false;
    f.group->SetWaveViewProps(props);
    f.group->InvalidateViews();
    f.PaintNow();
    const TPixelCanvas& canvas = f.Pane(2).GetCanvas();
    EXPECT_EQ(canvas.GetColor(120, 0), props.BackgroundColor);
    // The selection paints at once, with no repaint left pending. Column 120 lies inside 100..150
    // and takes the selection colour, column 99 lies outside it, and the cursor is drawn at the
    // selection's end, 150.
    f.unit.SelectRange(100, 150);
    EXPECT_FALSE(f.Pane(2).IsRepaintPending());
    EXPECT_EQ(canvas.GetColor(120, 0), props.SingleColor);
    EXPECT_EQ(canvas.GetColor(99, 0), props.BackgroundColor);
    EXPECT_EQ(canvas.GetColor(150, 0), props.CursorColor);
    // Placing the cursor drops the selection, so column 120 goes back to the background and the
    // cursor moves to column 10.
    f.unit.PlaceCursor(10);
    EXPECT_EQ(canvas.GetColor(120, 0), props.BackgroundColor);
    EXPECT_EQ(canvas.GetColor(10, 0), props.CursorColor);
}

TEST(ViewWaveGroup, KeysActOnTheRightPaneOrWithAltOnTheLeft)
{
    // The right pane shows 300 values in 300 pixels, one to a pixel, so Right moves the cursor
    // from 150 to 151.
    ViewFixture f(ViewMono(300, ViewSine), 100, 300);
    f.unit.SetCursor(150);
    EXPECT_TRUE(f.group->HandleKey(Qt::Key_Right, Qt::NoModifier));
    EXPECT_EQ(f.unit.GetCursorPos(), 151);
    f.unit.SetCursor(150);
    // The left pane shows three values to a pixel.
    EXPECT_TRUE(f.group->HandleKey(Qt::Key_Right, Qt::AltModifier));
    EXPECT_EQ(f.unit.GetCursorPos(), 154);
    // A key the group does not handle returns false, which leaves it to the caller.
    EXPECT_FALSE(f.group->HandleKey(Qt::Key_A, Qt::NoModifier));
}

TEST(ViewWaveGroup, KeyExamples)
{
    ViewFixture f(ViewMono(100, ViewSine), 50, 100);
    // Marks 30 and 10 select 10..30, a selection 20 long. Ctrl+Shift+End moves it to the end as
    // 80..100, and Ctrl+Shift+Home moves it to the start as 0..20.
    f.unit.SetSelectMarks(30, 10);
    f.group->HandleKey(Qt::Key_End, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(f.unit.GetSelectBegin(), 80);
    EXPECT_EQ(f.unit.GetSelectEnd(), 100);
    f.group->HandleKey(Qt::Key_Home, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(f.unit.GetSelectBegin(), 0);
    EXPECT_EQ(f.unit.GetSelectEnd(), 20);
    // Ctrl+PageDown sets cursor and anchor both to 100, the sound's end, so no selection is left.
    f.unit.SetSelectMarks(100, 80);
    f.group->HandleKey(Qt::Key_PageDown, Qt::ControlModifier);
    EXPECT_EQ(f.unit.GetCursorPos(), 100);
    EXPECT_EQ(f.unit.GetAnchorPos(), 100);
}

// A window far larger than its area: each pane's picture holds the part of
// the pane the area shows, and as the window moves it follows; the area shows
// there what a pane shown whole shows, partial repaints included. (The wave
// is silent: its lines and the grid fall on the same pixels whichever column
// a paint starts from.)
TEST(ViewWaveGroup, APanePaintsThePartItsAreaShows)
{
    QWidget area;
    area.resize(400, 50);
    const auto silence = [](int32_t) { return int16_t(0); };
    // Two groups over the same silent stereo sound: one shown whole, which serves as the
    // reference, and one put in a 400 by 50 area and moved so that the area shows only part of it.
    ViewFixture whole(ViewStereo(20000, silence), 300, 1200, 90);
    ViewFixture cut(ViewStereo(20000, silence), 300, 1200, 90, false);
    cut.group->setParent(&area);
    cut.group->show();
    area.show();
    QApplication::processEvents();
    ASSERT_EQ(cut.Pane(2).width(), 1200);

    const struct {
        QPoint corner; // of the window in the area
        int selectFrom;
        int selectTo;
    } places[] = {
        {{-250, -10}, 0, 0},        // the split and both panes
        {{-250, -10}, 4000, 9000},  // a selection repaints part of what shows
        {{-900, 5}, 4000, 9000},    // the middle of the second pane, its bottom
        {{-1300, -60}, 7000, 7000}, // its right edge, beyond the first pane
        {{150, 0}, 0, 20000},       // the first pane's left edge
        {{0, 0}, 20000, 20000},     // the corner
    };
    // Both grabs are turned into one pixel format, so that pixel() values compare equal when the
    // colours do.
    auto image = [](QWidget& widget) { return widget.grab().toImage().convertToFormat(QImage::Format_RGB32); };
    for (const auto& p : places) {
        const std::string at = std::to_string(p.corner.x()) + "," + std::to_string(p.corner.y());
        // Moving the window changes which part of each pane the area shows. Both groups are
        // painted fully before the selection is changed.
        cut.group->move(p.corner);
        whole.PaintNow();
        cut.PaintNow();
        // Painted at once into the picture, in part.
        for (ViewFixture* f : {&whole, &cut})
            f->unit.SetSelectMarks(p.selectFrom, p.selectTo);
        ASSERT_FALSE(cut.Pane(2).IsRepaintPending());
        const QImage shown = image(area);
        for (int n : {1, 2}) {
            TViewWave& pane = cut.Pane(n);
            // The pane's corner in area coordinates. The area's rectangle is shifted by its
            // negative into pane coordinates and cut to the pane: a corner at (-250, -10) gives
            // QRect(250, 10, 400, 50), clipped to the pane.
            const QPoint corner = pane.mapTo(&area, QPoint(0, 0));
            const QRect seen = QRect(0, 0, pane.width(), pane.GetHeight()) & QRect(-corner, area.size());
            // The canvas must hold exactly the part that is seen, neither more nor less.
            const TPaneRect held = pane.GetCanvas().Bounds();
            ASSERT_EQ(QRect(held.left, held.top, held.Width(), held.Height()), seen) << "pane " << n << " at " << at;
            // Each seen pixel of the area must match the same pixel of the reference pane, which
            // was painted whole.
            const QImage expected = image(whole.Pane(n));
            for (int y = seen.top(); y <= seen.bottom(); ++y)
                for (int x = seen.left(); x <= seen.right(); ++x)
                    ASSERT_EQ(shown.pixel(corner + QPoint(x, y)), expected.pixel(x, y))
                        << "pixel " << x << "," << y << " of pane " << n << " at " << at;
        }
    }
}

// Setting the props of either kind switches the window icon to that kind.
TEST(ViewWaveGroup, ShowKindSetsTheWindowIcon)
{
    ViewFixture f(ViewMono(100, ViewSine), 50, 100);
    f.group->SetVoldViewProps(TVoldViewProps());
    EXPECT_EQ(f.window.icon, waveWindVolume);
    f.group->SetWaveViewProps(TWaveViewProps());
    EXPECT_EQ(f.window.icon, waveWindWave);
}

} // namespace
