/*
 * One pane of a wave window. It keeps its visible range in a TPaneZoom, which drives a horizontal
 * scroll bar that shows only while zoomed. It paints the wave into the pixel canvas, and the paint
 * event only copies that canvas to the screen. RepaintPending marks that a full paint is due;
 * until that paint runs, the partial repaints (ranges, positions, cursor line, rectangles) do
 * nothing, since the full paint covers them. Left mouse input goes to hand drawing or to
 * selecting, depending on the wave, and right-drags zoom. Each change of the visible range is
 * reported to the owning group through ZoomChanged.
 */
#include "wave/gui/ViewWave.h"

#include "platform/SampleConvert.h"
#include "platform/qt/PaintScope.h"
#include "platform/qt/ShownPart.h"
#include "wave/MainFormAccess.h"
#include "wave/Sound.h"
#include "wave/display/PaneKeys.h"
#include "wave/display/StatusTexts.h"
#include "wave/document/DrawNode.h"
#include "wave/document/UnitWave.h"
#include "wave/gui/ViewWaveGroup.h"

#include <QCursor>
#include <QImage>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <cmath>
#include <memory>

// The pane shares the common random source until a test replaces it, and it registers with its
// group only once the scroll bar exists.
TViewWave::TViewWave(TViewWaveGroup* group, QWidget* parent)
    : QWidget(parent), ViewWaveGroup(group), Random(SharedRandomSource())
{
    setMinimumWidth(1);
    // Tracking delivers moves with no button held, so the status text follows the pointer.
    setMouseTracking(true);
    // Qt skips erasing the background, since the paint event draws the canvas over it.
    setAttribute(Qt::WA_OpaquePaintEvent);
    ScrollBar = new QScrollBar(Qt::Horizontal, this);
    // With tracking on, valueChanged fires while the thumb is dragged, so the pane scrolls live.
    ScrollBar->setTracking(true);
    ScrollBar->hide();
    connect(ScrollBar, &QScrollBar::valueChanged, this, &TViewWave::ScrollBarMoved);
    ViewWaveGroup->AddView(this);
}

TViewWave::~TViewWave() = default;

void TViewWave::SetPaneWidth(int32_t width)
{
    ViewWaveGroup->SetPaneSize(this, width);
}

int32_t TViewWave::GetWaveValues() const
{
    TUnitWave* unit = ViewWaveGroup->GetUnitWave();
    // With no wave the count is zero, so every zoom computation sees an empty wave.
    return unit ? unit->GetValues() : 0;
}

double TViewWave::FirstVisibleWavePos() const
{
    return Zoom.FirstVisibleWavePos(GetWaveValues());
}

double TViewWave::LastVisibleWavePos() const
{
    return Zoom.LastVisibleWavePos(GetWaveValues(), width());
}

double TViewWave::FirstVisibleSeconds() const
{
    TUnitWave* unit = ViewWaveGroup->GetUnitWave();
    // Seconds are the wave position divided by the sample rate: position 22050 at 44100 Hz gives
    // 0.5 s.
    return unit ? FirstVisibleWavePos() / unit->GetSampleFreq() : 0.0;
}

double TViewWave::LastVisibleSeconds() const
{
    TUnitWave* unit = ViewWaveGroup->GetUnitWave();
    return unit ? LastVisibleWavePos() / unit->GetSampleFreq() : 0.0;
}

TPaneRect TViewWave::ClientRect() const
{
    // The bar's height is taken off only while the bar is visible within this widget.
    int32_t bar = ScrollBar->isVisibleTo(this) ? ScrollBar->sizeHint().height() : 0;
    return {0, 0, width(), std::max(height() - bar, 0)};
}

TPaneRect TViewWave::ShownRect() const
{
    const QRect shown = ShownPart(*this) & QRect(0, 0, width(), ClientRect().Height());
    if (shown.isEmpty())
        return {};
    // Right and bottom are taken as left plus width and top plus height. For example, a shown
    // QRect at (10,0) of size 50x20 gives {10,0,60,20}.
    return {shown.left(), shown.top(), shown.left() + shown.width(), shown.top() + shown.height()};
}

TPaneMap TViewWave::Map() const
{
    return {ClientRect(), FirstVisibleWavePos(), LastVisibleWavePos()};
}

double TViewWave::PixelToSeconds(int32_t x) const
{
    TUnitWave* unit = ViewWaveGroup->GetUnitWave();
    return unit ? Map().PixelToSeconds(x, unit->GetSampleFreq()) : 0.0;
}

TPaneView TViewWave::PaneView() const
{
    return {ViewWaveGroup, Map(), RepaintPending};
}

// ---- zoom ----

void TViewWave::ZoomToRange(int32_t from, int32_t to, bool)
{
    // The visibility is noted first, so the bar is laid out only when it first appears. The bool
    // argument is ignored, and the pane always repaints.
    bool barWasVisible = ScrollBar->isVisibleTo(this);
    Zoom.ZoomToRange(from, to, GetWaveValues(), width(), Random);
    // The scroll bar is updated after the zoom, so its range and value come from the new range.
    UpdateScrollBar();
    if (!barWasVisible) {
        ScrollBar->show();
        LayoutScrollBar();
    }
    // The visible range changed: unlike a scrolled window the picture holds
    // nothing that stays, so it is painted anew whether asked or not.
    InvalidateView();
    ViewWaveGroup->ZoomChanged(this);
}

void TViewWave::UnZoom()
{
    // Unzooming a pane that was not zoomed changes nothing on screen, so only a zoomed pane is
    // repainted; the group is told in either case.
    bool was = Zoom.Zoomed;
    Zoom.UnZoom();
    ScrollBar->hide();
    // Hiding the bar gives its height back to the client area, so the canvas bounds are set anew.
    LayoutScrollBar();
    if (was)
        InvalidateView();
    ViewWaveGroup->ZoomChanged(this);
}

void TViewWave::UpdateScrollBar()
{
    // Without the blocker, setting the range and value would emit valueChanged and come back
    // through ScrollBarMoved.
    QSignalBlocker block(ScrollBar);
    ScrollBar->setRange(0, Zoom.ScrollMaximum(width()));
    // The page step is at least 1, even for a pane of width 0.
    ScrollBar->setPageStep(std::max(width(), 1));
    ScrollBar->setSingleStep(std::max(Zoom.Increment, 1));
    ScrollBar->setValue(Zoom.Position);
}

void TViewWave::ScrollBarMoved(int value)
{
    if (value == Zoom.Position)
        return;
    Zoom.Position = value;
    InvalidateView();
}

void TViewWave::LayoutScrollBar()
{
    int32_t bar = ScrollBar->sizeHint().height();
    // The bar lies along the bottom edge. The canvas bounds are reset because the client area
    // depends on whether the bar shows.
    ScrollBar->setGeometry(0, std::max(height() - bar, 0), width(), bar);
    Canvas.SetBounds(ShownRect());
}

// ---- painting ----

void TViewWave::InvalidateView()
{
    // Until ViewPaint clears this flag, PaintRect, RepaintWaveRange, RepaintWavePos and
    // PaintCursorLine return early.
    RepaintPending = true;
    update();
}

void TViewWave::ViewPaint()
{
    // The flag is cleared before painting, so repaints asked for during the paint are not lost.
    RepaintPending = false;
    // The range is rounded to whole values for comparison. A last-painted value of -1 means the
    // pane has not been painted yet, so the first paint never counts as a change.
    int32_t first = ToInt32(FirstVisibleWavePos());
    int32_t last = ToInt32(LastVisibleWavePos());
    // An unzoomed pane always shows the whole wave: its range follows the
    // sound's length (an edit, a revert), never the user's scrolling.
    if (Zoom.Zoomed &&
        ((LastPaintFirst != -1 && LastPaintFirst != first) || (LastPaintLast != -1 && LastPaintLast != last)))
        ViewWaveGroup->ZoomChanged(this);
    // For example, scrolling a zoomed pane from first 1000 to first 1200 reaches the group here,
    // at the next paint, because ScrollBarMoved itself does not tell it.
    LastPaintFirst = first;
    LastPaintLast = last;
    PaintPane(Canvas, PaneView(), ClientRect());
}

void TViewWave::FollowShownPart()
{
    const TPaneRect shown = ShownRect();
    // When the shown part is unchanged, the picture stays as it is.
    if (shown == Canvas.Bounds())
        return;
    // The window moved in its area, or the area changed: the picture is made
    // for the part that shows now, and all of it is shown anew.
    Canvas.SetBounds(shown);
    InvalidateView();
}

void TViewWave::PaintPendingNow()
{
    FollowShownPart();
    if (RepaintPending)
        ViewPaint();
}

void TViewWave::paintEvent(QPaintEvent* event)
{
    TPaintScope painting;
    PaintPendingNow();
    QPainter painter(this);
    // The QImage wraps the canvas pixels without copying them, as 32-bit RGB with 4 bytes per
    // pixel in each row.
    QImage image(reinterpret_cast<const uchar*>(Canvas.Bits()), Canvas.GetWidth(), Canvas.GetHeight(),
                 Canvas.GetWidth() * 4, QImage::Format_RGB32);
    const TPaneRect bounds = Canvas.Bounds();
    const QPoint corner(bounds.left, bounds.top);
    // Only the part of the event's rectangle that the canvas covers is drawn, shifted into image
    // coordinates. For bounds starting at x 100, an event rect at x 150 reads image x 50.
    QRect rect = event->rect() & QRect(corner, QSize(bounds.Width(), bounds.Height()));
    if (!rect.isEmpty())
        painter.drawImage(rect, image, rect.translated(-corner));
}

void TViewWave::PaintRect(const TPaneRect& rect)
{
    // A full paint is due, and it will cover this rectangle.
    if (RepaintPending)
        return;
    PaintPane(Canvas, PaneView(), rect);
    update(QRect(rect.left, rect.top, rect.Width(), rect.Height()));
}

void TViewWave::RepaintWaveRange(int32_t begin, int32_t end)
{
    // A pane of width 0 or 1 has no room to map positions, and a pending full paint would redraw
    // this anyway.
    if (width() <= 1 || RepaintPending)
        return;
    TPaneView pane = PaneView();
    TPaneRect rect = RepaintWaveRangeRect(pane, begin, end);
    PaintViewRect(Canvas, pane, rect, ViewWaveGroup->GetShowKind(), ViewWaveGroup->GetWaveViewProps(),
                  ViewWaveGroup->GetVoldViewProps());
    update(QRect(rect.left, rect.top, rect.Width(), rect.Height()));
}

void TViewWave::RepaintWavePos(int32_t position)
{
    if (width() <= 1 || RepaintPending)
        return;
    TPaneView pane = PaneView();
    TPaneRect rect = RepaintWavePosRect(pane, position);
    PaintViewRect(Canvas, pane, rect, ViewWaveGroup->GetShowKind(), ViewWaveGroup->GetWaveViewProps(),
                  ViewWaveGroup->GetVoldViewProps());
    update(QRect(rect.left, rect.top, rect.Width(), rect.Height()));
}

void TViewWave::PaintCursorLine(int32_t)
{
    if (width() <= 1 || RepaintPending)
        return;
    TPaneView pane = PaneView();
    DrawCursorLine(Canvas, pane, ViewWaveGroup->GetShowKind(), ViewWaveGroup->GetWaveViewProps(),
                   ViewWaveGroup->GetVoldViewProps());
    // The line stands at the cursor, or on the last value when the cursor is at the end.
    TUnitWave* unit = ViewWaveGroup->GetUnitWave();
    // The cursor is clamped into 0..values-1. With 100 values and the cursor at 100 (the end), the
    // line is drawn at 99; with an empty wave, min gives -1 and max gives 0.
    int32_t position = unit ? std::max(std::min(unit->GetCursorPos(), unit->GetValues() - 1), 0) : 0;
    int32_t x = pane.map.WavePosToPixel(position);
    // A strip three pixels wide around x covers the line whatever its antialiased spread.
    update(QRect(x - 1, 0, 3, pane.map.rect.Height()));
}

void TViewWave::resizeEvent(QResizeEvent*)
{
    LayoutScrollBar();
    // The scroll range and page step depend on the width, so they must follow a resize while
    // zoomed.
    if (Zoom.Zoomed)
        UpdateScrollBar();
    // Sizes given while the window is laid out before its first paint are not
    // the user's doing: a freshly opened wave must not count as changed.
    if (LastPaintFirst != -1)
        ViewWaveGroup->ZoomChanged(this);
    InvalidateView();
}

// ---- keyboard ----

void TViewWave::HandlePaneKey(TPaneKey key, bool shift, bool ctrl)
{
    TUnitWave* unit = ViewWaveGroup->GetUnitWave();
    if (unit)
        RunPaneKeyAction(*unit, Map(), LookupPaneKey(key, shift, ctrl));
}

// ---- mouse ----

void TViewWave::mousePressEvent(QMouseEvent* event)
{
    TUnitWave* unit = ViewWaveGroup->GetUnitWave();
    if (!unit)
        return;
    // Fractional pointer positions are truncated to whole pixels.
    int32_t x = ToInt32(event->position().x()), y = ToInt32(event->position().y());
    if (event->button() == Qt::LeftButton) {
        if (unit->IsUserDrawing())
            DrawingPress(x, y);
        else
            SelectingPress(event->modifiers(), x);
    } else if (event->button() == Qt::RightButton) {
        DragZoomPress(y);
    }
}

void TViewWave::mouseMoveEvent(QMouseEvent* event)
{
    TUnitWave* unit = ViewWaveGroup->GetUnitWave();
    if (!unit)
        return;
    int32_t x = ToInt32(event->position().x()), y = ToInt32(event->position().y());
    // The first event only records the pointer, because LastMouseX and LastMouseY start at -1.
    // After that, an event acts only when the pointer really moved.
    if ((LastMouseX != -1 && x != LastMouseX) || (LastMouseY != -1 && y != LastMouseY)) {
        // A right-drag zooms in the drawing mode as well.
        if (event->buttons() & Qt::RightButton)
            DragZoomMove(x, y);
        if (!unit->IsUserDrawing()) {
            // Once the pointer moves, the selection noted at the press no longer decides the zoom
            // tool's range.
            PressSelection = false;
            // While the left button is held, the cursor follows the value under the pointer; waves
            // with fewer than two values are left alone.
            if (unit->GetValues() >= 2 && width() > 0 && (event->buttons() & Qt::LeftButton))
                unit->MoveCursorPos(Map().ValueUnder(x, unit->GetValues()));
            StatusText(x, y);
        } else {
            DrawingMove(x, y);
        }
    }
    LastMouseX = x;
    LastMouseY = y;
}

void TViewWave::mouseReleaseEvent(QMouseEvent* event)
{
    TUnitWave* unit = ViewWaveGroup->GetUnitWave();
    // Only a left release ends anything; a right-drag zoom needs no release step.
    if (!unit || event->button() != Qt::LeftButton)
        return;
    if (unit->IsUserDrawing())
        DrawingRelease(ToInt32(event->position().y()));
    else
        ZoomToolRelease();
}

void TViewWave::StatusText(int32_t x, int32_t y)
{
    TUnitWave* unit = ViewWaveGroup->GetUnitWave();
    WaveStatusPanel* panel = MainForm().GetWaveStatusPanel(1);
    if (ViewWaveGroup->GetShowKind() == waveWindVolume) {
        panel->SetWidth(VolumeStatusWidth, WidestVolumeStatusText());
        panel->SetText(VolumeStatusText(*ViewWaveGroup, Map(), x, y));
    } else {
        panel->SetWidth(WaveformStatusWidth, WidestWaveformStatusText());
        // The unit is not checked here; this is reached only from mouseMoveEvent after its check.
        panel->SetText(WaveformStatusText(Map(), x, y, unit->GetSampleFreq(), unit->GetMonoStereo()));
    }
}

void TViewWave::SelectingPress(Qt::KeyboardModifiers modifiers, int32_t x)
{
    // The caller has already checked that the unit exists.
    TUnitWave& unit = *ViewWaveGroup->GetUnitWave();
    if (unit.GetValues() < 2)
        return;
    int32_t q = Map().ValueUnder(x, unit.GetValues());
    int32_t cursor = unit.GetCursorPos(), anchor = unit.GetAnchorPos();
    // A selection that stands at the press is kept, because the click may change it before the
    // zoom tool's release reads it.
    PressSelection = cursor != anchor;
    if (PressSelection) {
        PressSelectBegin = std::min(cursor, anchor);
        PressSelectEnd = std::max(cursor, anchor);
    }
    // Shift moves only the cursor. Ctrl sets both marks with the anchor from CtrlClickAnchor. A
    // plain click places the cursor.
    if (modifiers & Qt::ShiftModifier)
        unit.MoveCursorPos(q);
    else if (modifiers & Qt::ControlModifier)
        unit.SetSelectMarks(q, CtrlClickAnchor(cursor, anchor, q));
    else
        unit.PlaceCursor(q);
}

void TViewWave::DragZoomPress(int32_t y)
{
    if (GetWaveValues() < 2)
        return;
    PressSelection = false;
    DragZoomY = y;
    // Both heights start at the press, so the first move's step is measured from there.
    DragReferenceY = y;
}

void TViewWave::DragZoomMove(int32_t x, int32_t y)
{
    int32_t n = GetWaveValues();
    if (n < 2 || width() == 0)
        return;
    // The step is positive when the pointer moved up from the reference height.
    int32_t d = DragReferenceY - y;
    int32_t centre = Map().ValueUnder(x, n);
    int32_t first = 0, last = 0;
    // DragZoomRange gives the new range around the value under the pointer; when it refuses, the
    // pane unzooms.
    if (DragZoomRange(FirstVisibleWavePos(), LastVisibleWavePos(), centre, d, n, first, last)) {
        ZoomToRange(first, last, true);
    } else {
        UnZoom();
        // UnZoom repaints only a pane that was zoomed, so the repaint is asked for here in every
        // case.
        InvalidateView();
    }
    // The pointer goes back to the start height, so that the next move is
    // measured from there; where the platform does not move the pointer, the
    // next move is measured from here.
    QPoint target = mapToGlobal(QPoint(x, DragZoomY));
    QCursor::setPos(target);
    DragReferenceY = QCursor::pos() == target ? DragZoomY : y;
}

void TViewWave::ZoomToolRelease()
{
    TUnitWave& unit = *ViewWaveGroup->GetUnitWave();
    uint8_t mode = ViewWaveGroup->GetZoomMode();
    // Mode 1 zooms to the selection and mode 2 unzooms; both are one-shot and reset the mode to 0.
    if (mode == 1) {
        ViewWaveGroup->SetZoomMode(0);
        if (unit.GetValues() == 0)
            return;
        int32_t begin, end;
        // The selection from the press comes first. For example, with 200..800 selected before the
        // click, the zoom goes to 200..800 whatever the click did to the marks.
        if (PressSelection) {
            begin = ToInt32(PressSelectBegin);
            end = ToInt32(PressSelectEnd);
        } else {
            // With no selection at the press and cursor equal to anchor, there is nothing to zoom
            // to.
            if (unit.GetCursorPos() == unit.GetAnchorPos())
                return;
            begin = std::min(unit.GetCursorPos(), unit.GetAnchorPos());
            end = std::max(unit.GetCursorPos(), unit.GetAnchorPos());
            unit.SelectRange(begin, end);
        }
        ZoomToRange(begin, end, false);
        InvalidateView();
    } else if (mode == 2) {
        ViewWaveGroup->SetZoomMode(0);
        if (unit.GetValues() > 0) {
            UnZoom();
            InvalidateView();
        }
    }
}

// ---- hand drawing ----

namespace {

DrawNodeFrame FrameOf(const TPaneMap& map, int32_t values)
{
    // The pane rectangle, visible range and value count are passed as doubles, which the node
    // geometry maps between pixels and wave values.
    return {static_cast<double>(map.rect.left),
            static_cast<double>(map.rect.top),
            static_cast<double>(map.rect.right),
            static_cast<double>(map.rect.bottom),
            map.first,
            map.last,
            static_cast<double>(values)};
}

} // namespace

void TViewWave::DrawingChanged()
{
    TUnitWave& unit = *ViewWaveGroup->GetUnitWave();
    // The sound is remade from the nodes and marked changed, and every view in the group repaints.
    unit.MakeUserDrawnSound();
    unit.SetChanged();
    ViewWaveGroup->InvalidateViews();
}

void TViewWave::DrawingPress(int32_t x, int32_t y)
{
    TUnitWave& unit = *ViewWaveGroup->GetUnitWave();
    DrawNodeFrame frame = FrameOf(Map(), unit.GetValues());
    TDrawNode* nearest = nullptr;
    // Only a node closer than 5 (in GetDistance's measure) is picked, and the closest one wins; a
    // click farther from all nodes inserts a new node.
    double best = 5.0;
    for (TDrawNode* node = unit.GetDrawNodes(); node; node = node->GetNext()) {
        double distance = node->GetDistance(x, y, frame);
        if (distance < best) {
            best = distance;
            nearest = node;
        }
    }
    if (!nearest) {
        // A node at a place another node holds is refused, and freed with its holder.
        if (unit.InsertDrawNode(std::make_unique<TDrawNode>(x, y, frame)))
            DrawingChanged();
        return;
    }
    DraggedNode = nearest;
    // The offset keeps the node where it was grabbed relative to the pointer, so it does not jump
    // to the pointer.
    DragOffsetX = ToInt32(nearest->GetX(frame) - x);
    DragOffsetY = ToInt32(nearest->GetY(frame) - y);
}

void TViewWave::DrawingMove(int32_t x, int32_t y)
{
    if (!DraggedNode)
        return;
    TUnitWave& unit = *ViewWaveGroup->GetUnitWave();
    TPaneMap map = Map();
    DrawNodeFrame frame = FrameOf(map, unit.GetValues());
    const TPaneRect& r = map.rect;
    int32_t nx = x + DragOffsetX, ny = y + DragOffsetY;
    TDrawNode* node = DraggedNode;
    // Only a node with neighbours on both sides moves sideways; the end nodes change only their
    // value.
    bool inner = node->GetNext() && node->GetPrev();
    bool blocked = false;
    // With the previous node at x 40 and the next at 60, nx from 42 to 60 moves the node; any
    // other nx keeps its position and sets only the value.
    if (node->GetNext() && ToInt32(node->GetNext()->GetX(frame)) + 1 <= nx)
        blocked = true;
    if (node->GetPrev() && ToInt32(node->GetPrev()->GetX(frame)) + 1 >= nx)
        blocked = true;
    // A pointer above or below the pane is clamped to the edge row, and an inner node there is
    // marked not visible. Inside the pane, the node is visible again.
    if (ny >= r.bottom) {
        ny = r.bottom - 1;
        if (inner)
            node->Visible = 0;
    } else if (ny < r.top) {
        ny = r.top;
        if (inner)
            node->Visible = 0;
    } else {
        node->Visible = 1;
    }
    if (inner && !blocked)
        node->SetPositionFromX(nx, frame);
    node->SetValueFromY(ny, frame);
    DrawingChanged();
}

void TViewWave::DrawingRelease(int32_t y)
{
    if (!DraggedNode)
        return;
    TUnitWave& unit = *ViewWaveGroup->GetUnitWave();
    TPaneMap map = Map();
    DrawNodeFrame frame = FrameOf(map, unit.GetValues());
    const TPaneRect& r = map.rect;
    int32_t ny = y + DragOffsetY;
    TDrawNode* node = DraggedNode;
    // The drag is ended before the node may be deleted, so no pointer to a freed node is kept.
    DraggedNode = nullptr;
    // A node released outside the pane is deleted if it is an inner node. An end node is instead
    // clamped to the edge row.
    if (ny < r.top || ny >= r.bottom) {
        if (!node->GetNext() || !node->GetPrev())
            node->SetValueFromY(std::clamp(ny, r.top, r.bottom - 1), frame);
        else
            unit.DeleteDrawNode(node);
    }
    DrawingChanged();
}
