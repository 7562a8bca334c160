// Runs on an X server under the tests' scripted window manager
// (tests/desktop/placing_holds_when_frames_come_late_or_change.sh starts both);
// skipped elsewhere. The window manager does every time what real ones do now
// and then: it gives a window's frame margins late, changes them a moment
// after giving them, or frames a window where it was when it asked to be
// shown rather than where it asked to be meanwhile. A window's title tells it
// which (tests/desktop/scripted_wm.cpp). What the window system reports of the
// window is checked: its client area, and so the corner of its frame.
#include "platform/qt/FrameExtents.h"
#include "platform/qt/XcbQueries.h"
#include "wave/window/gui/DialogFramePlacing.h"
#include "wave/window/gui/FramePlacingSteps.h"
#include "wave/window/gui/WindowFramePlacing.h"
#include "wave/window/gui/WindowStartShowing.h"

#include "support/gui/EventWatch.h"
#include "support/gui/QtPrinters.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QThread>
#include <QWidget>
#include <QWindow>

#include <optional>
#include <vector>

namespace {

// Long enough for a sanitized program on a loaded machine; a wait that never
// ends fails the test here.
constexpr int Bound = 60000;

// The margins the window manager gives, and those it changes them to.
const QMargins Given(4, 21, 6, 5);
const QMargins Changed(7, 26, 3, 8);

struct ScriptedWindowManager : ::testing::Test {
    void SetUp() override
    {
        if (QGuiApplication::platformName() != "xcb" || qEnvironmentVariable("DESKTOP_WINDOW_MANAGER") != "scripted")
            GTEST_SKIP() << "runs under the tests' scripted window manager only";
    }
};

// Whether the window is placed: no placer waits for its frame any more.
bool Placed(const QWidget& window)
{
    return window.findChildren<QObject*>("DialogFramePlacer", Qt::FindDirectChildrenOnly).isEmpty();
}

// Whether the window stands where the program put it, as the X server reports.
bool Answered(const QWidget& window)
{
    return window.windowHandle()->geometry() == window.geometry();
}

QPoint Offset(const QMargins& margins)
{
    return {margins.left(), margins.top()};
}

// Waits until the window manager has stated the window's frame margins,
// handling no event meanwhile: Qt has not seen them change.
bool StatedUnseen(const QWindow& window)
{
    QElapsedTimer waited;
    waited.start();
    while (!FrameExtents(window)) {
        if (waited.hasExpired(Bound))
            return false;
        QThread::msleep(1);
    }
    return true;
}

// Tells the window manager that the window was seen as it stands now.
void TellSeen(const QWindow& window)
{
    xcb_connection_t* connection = XcbConnection();
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = static_cast<xcb_window_t>(window.winId());
    message.type = XcbAtom(connection, "_SCRIPTED_WM_SEEN_MAPPED");
    xcb_send_event(connection, 0, XcbRoot(connection, message.window),
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(connection);
}

// How many such words the window manager has served for the window.
uint32_t TimesSeen(const QWindow& window)
{
    xcb_connection_t* connection = XcbConnection();
    const auto reply = XcbProperty(connection, static_cast<xcb_window_t>(window.winId()),
                                   XcbAtom(connection, "_SCRIPTED_WM_SEEN"), XCB_ATOM_CARDINAL, 1);
    return reply && xcb_get_property_value_length(reply.get()) == 4
               ? *static_cast<const uint32_t*>(xcb_get_property_value(reply.get()))
               : 0;
}

// The places the window asked for before it was first shown, as the window
// manager listed them.
std::vector<QPoint> PlacesAsked(const QWindow& window)
{
    xcb_connection_t* connection = XcbConnection();
    const auto reply = XcbProperty(connection, static_cast<xcb_window_t>(window.winId()),
                                   XcbAtom(connection, "_SCRIPTED_WM_ASKED"), XCB_ATOM_CARDINAL, 64);
    std::vector<QPoint> places;
    if (!reply)
        return places;
    const auto* words = static_cast<const uint32_t*>(xcb_get_property_value(reply.get()));
    const int count = xcb_get_property_value_length(reply.get()) / 4;
    for (int i = 0; i + 1 < count; i += 2)
        places.emplace_back(static_cast<int32_t>(words[i]), static_cast<int32_t>(words[i + 1]));
    return places;
}

// A dialog placed at the area's corner as it is shown, as the program's
// dialogs at the main window's edges are; it keeps the place it asked for.
class TCornerDialog : public QDialog {
public:
    using QDialog::QDialog;
    std::optional<QPoint> Asked;

protected:
    void showEvent(QShowEvent* event) override
    {
        QDialog::showEvent(event);
        PlaceDialogFrame(*this, [](const QRect& area, const QSize& frame) {
            return QPoint(area.x() + area.width() - frame.width(), area.y() + area.height() - frame.height());
        });
        Asked = windowHandle()->geometry().topLeft();
    }
};

} // namespace

// A dialog placed by its own rule as it is shown asks the window system for
// that place only: the toolkit's centring on the owner at the first show,
// made just before, was a request of its own for the centre.
TEST_F(ScriptedWindowManager, ADialogPlacedByItsRuleAsItIsShownAsksForNoOtherPlaceBefore)
{
    QWidget owner;
    owner.setWindowTitle("Owner");
    const QRect area = owner.screen()->availableGeometry();
    owner.setGeometry(area.adjusted(100, 100, -100, -100));
    owner.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&owner, Bound));
    TCornerDialog dialog(&owner);
    dialog.setWindowTitle("Asked places listed");
    dialog.resize(400, 300);
    LeaveFirstPlaceToRule(dialog);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog, Bound));
    ASSERT_TRUE(dialog.Asked.has_value());
    EXPECT_EQ(PlacesAsked(*dialog.windowHandle()), std::vector<QPoint>{*dialog.Asked});
}

// A window manager busy framing a window gives it the size asked for
// meanwhile but leaves it where it was when it asked to be shown. The widget
// still takes itself to stand where it was put; the window is asked again all
// the same, as the window system reports it elsewhere.
TEST_F(ScriptedWindowManager, AWindowFramedWhereItWasShownIsPutAtItsPlace)
{
    QWidget window;
    window.setWindowTitle("Busy");
    const QRect area = window.screen()->availableGeometry();
    window.setGeometry(QRect(area.topLeft() + QPoint(100, 80), QSize(900, 640)));
    window.show();
    // Placed as a project opened at the start places the main window: shown, not framed yet.
    const QRect client(area.topLeft() + QPoint(300, 200), QSize(700, 500));
    PlaceWindowOnScreen(window, client);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, Bound));
    ASSERT_TRUE(QTest::qWaitFor([&] { return Placed(window); }, Bound));
    EXPECT_TRUE(QTest::qWaitFor([&] { return window.windowHandle()->geometry() == client; }, Bound))
        << ::testing::PrintToString(window.windowHandle()->geometry());
}

// Margins changed a moment after they were given are followed: the frame
// stands inside the work area by the margins it has at last.
TEST_F(ScriptedWindowManager, AWindowIsPlacedAgainWhenItsFrameChanges)
{
    QWidget window;
    window.setWindowTitle("Frame changed");
    const QRect area = window.screen()->availableGeometry();
    PlaceWindowOnScreen(window, QRect(area.topLeft(), QSize(400, 300)));
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, Bound));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return Placed(window) && window.windowHandle()->frameMargins() == Changed && Answered(window); },
        Bound));
    EXPECT_EQ(window.windowHandle()->geometry(), QRect(area.topLeft() + Offset(Changed), QSize(400, 300)));
}

// A window shown and exposed but not framed yet is not taken for framed by a
// placing started then (a project opened just as the window shows): the
// placing waits for the margins and keeps the frame inside the work area.
TEST_F(ScriptedWindowManager, APlacingStartedWhileTheWindowWaitsForItsFrameWaitsForIt)
{
    QWidget window;
    window.setWindowTitle("Frame given late");
    const QRect area = window.screen()->availableGeometry();
    PlaceWindowOnScreen(window, QRect(area.center(), QSize(400, 300)));
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, Bound));
    ASSERT_TRUE(window.windowHandle()->frameMargins().isNull());
    PlaceWindowOnScreen(window, QRect(area.topLeft(), QSize(400, 300)));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return Placed(window) && window.windowHandle()->frameMargins() == Given && Answered(window); },
        Bound));
    EXPECT_EQ(window.windowHandle()->geometry(), QRect(area.topLeft() + Offset(Given), QSize(400, 300)));
}

// The window manager lists the request for a frame's margins before the map
// but never answers it. A window shown at the start at its place is put there
// by no frame once the wait for them is up: mapped there, not where it stood.
TEST_F(ScriptedWindowManager, AWindowWhoseMarginsNeverComeBeforeTheMapIsMappedAtItsPlace)
{
    QWidget window;
    window.setWindowTitle("Margins never come before the map");
    const QRect area = window.screen()->availableGeometry();
    const QRect client(area.topLeft() + QPoint(300, 200), QSize(700, 500));
    window.setGeometry(QRect(area.topLeft() + QPoint(20, 10), QSize(400, 300)));
    window.winId();
    std::optional<QRect> mapped;
    TEventWatch exposed(*window.windowHandle(), QEvent::Expose, [&](QObject*) {
        if (!mapped && window.windowHandle()->isExposed())
            mapped = window.windowHandle()->geometry();
    });
    bool shown = false;
    ShowWindowAt(window, client, [&] { shown = true; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown && mapped; }, Bound));
    EXPECT_EQ(*mapped, client);
}

// A window manager may have stated a window's margins before the map, and
// the program read them, before Qt has handled their change (on a busy
// machine): a window shown at its place by them is then placed again (by the
// project opened at the start) by them too. Placed by none, it was put with
// its frame's title bar above the area (xfwm4 then moved its frame off the
// screen's left edge), and moved back once framed.
TEST_F(ScriptedWindowManager, AWindowShownByTheMarginsStatedBeforeQtSawThemIsPlacedAgainByThem)
{
    QWidget window;
    window.setWindowTitle("Margins stated before the map");
    const QRect area = window.screen()->availableGeometry();
    const QRect client(area.topLeft(), QSize(400, 300));
    const QRect placed(area.topLeft() + Offset(Given), client.size());
    window.winId();
    ASSERT_EQ(RequestFrameExtents(*window.windowHandle()), FrameExtentsRequest::Asked);
    ASSERT_TRUE(StatedUnseen(*window.windowHandle()));
    std::optional<QRect> asked;
    ShowWindowAt(window, client, [&] {
        PlaceWindowOnScreen(window, client);
        asked = window.windowHandle()->geometry();
    });
    ASSERT_TRUE(QTest::qWaitFor([&] { return asked.has_value(); }, Bound));
    EXPECT_EQ(*asked, placed);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, Bound));
    ASSERT_TRUE(QTest::qWaitFor([&] { return Placed(window) && Answered(window); }, Bound));
    EXPECT_EQ(window.windowHandle()->geometry(), placed);
}

// A window manager that frames a dialog moves it so that its frame lies
// inside the work area (openbox), and tells it so more than once. A dialog
// placed before by no frame, its frame then out of the area by its margins,
// and placed again by the same rule before it is framed (its size settled,
// say) is not asked back to that place: the window manager, which has moved
// it already, would take it back, and its report that it had moved it,
// handled after that, would leave the window there once framed.
TEST_F(ScriptedWindowManager, ADialogPlacedAgainBeforeItIsFramedStaysWhereTheWindowManagerKeptItInside)
{
    QWidget dialog;
    dialog.setWindowTitle("Kept inside the work area");
    const QRect area = dialog.screen()->availableGeometry();
    const QSize size(400, 300);
    const DialogCornerRule atEdges = [](const QRect& area, const QSize& frame) {
        return QPoint(area.x() + area.width() - frame.width(), area.y() + area.height() - frame.height());
    };
    const QRect placed(QPoint(area.x() + area.width() - Given.right(), area.y() + area.height() - Given.bottom()) -
                           QPoint(size.width(), size.height()),
                       size);
    PlaceFrameByRule(dialog, atEdges, size);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog.windowHandle()->geometry() == placed; }, Bound))
        << "the window manager did not keep the frame inside the area: "
        << ::testing::PrintToString(dialog.windowHandle()->geometry());
    bool framed = false;
    PlaceFrameByRule(dialog, atEdges, size, [&] { framed = true; });
    TellSeen(*dialog.windowHandle());
    ASSERT_TRUE(QTest::qWaitFor([&] { return framed; }, Bound));
    // A request the window manager held meanwhile is served now.
    TellSeen(*dialog.windowHandle());
    ASSERT_TRUE(QTest::qWaitFor([&] { return TimesSeen(*dialog.windowHandle()) == 2; }, Bound));
    ASSERT_TRUE(QTest::qWaitFor([&] { return Placed(dialog) && Answered(dialog); }, Bound));
    EXPECT_EQ(dialog.windowHandle()->geometry(), placed);
}
