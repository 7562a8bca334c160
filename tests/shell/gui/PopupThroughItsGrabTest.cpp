// Runs on an X server (started with a window manager by
// tests/desktop/menu_stays_open_when_its_keyboard_comes_late.sh); skipped
// elsewhere. A busy machine is stood in for by holding back the keyboard a
// popup's grab brings, as the toolkit reads it, and handing it over again
// through the X server.
#include "platform/qt/XcbQueries.h"
#include "shell/gui/workarounds/PopupsThroughTheirGrab.h"

#include <gtest/gtest.h>

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QGuiApplication>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <cstring>
#include <ostream>

namespace {

// Long enough for a sanitized program on a loaded machine.
constexpr int KeyboardBound = 60000;
// Later than the tenth of a second the toolkit waits for a gain after a loss.
constexpr int KeyboardLate = 300;

// Holds back the first gain of the keyboard by a grab and sends it again to
// its window, through the X server, a while later.
class TLateGrabGain : public QAbstractNativeEventFilter {
public:
    TLateGrabGain() { qApp->installNativeEventFilter(this); }
    ~TLateGrabGain() override { qApp->removeNativeEventFilter(this); }
    TLateGrabGain(const TLateGrabGain&) = delete;
    TLateGrabGain& operator=(const TLateGrabGain&) = delete;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override
    {
        if (eventType != "xcb_generic_event_t")
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if ((event->response_type & 0x7f) != XCB_FOCUS_IN)
            return false;
        const auto* gain = reinterpret_cast<const xcb_focus_in_event_t*>(event);
        if (gain->mode != XCB_NOTIFY_MODE_GRAB)
            return false;
        if (event->response_type & 0x80) {
            // The one sent again: the toolkit serves it now.
            handedOver = true;
            return false;
        }
        if (held)
            return false;
        held = true;
        const xcb_focus_in_event_t again = *gain;
        QTimer::singleShot(KeyboardLate, qApp, [again] {
            // Events are sent as 32 bytes.
            char bytes[32] = {};
            std::memcpy(bytes, &again, sizeof again);
            xcb_connection_t* connection = XcbConnection();
            xcb_send_event(connection, 0, again.event, XCB_EVENT_MASK_FOCUS_CHANGE, bytes);
            xcb_flush(connection);
        });
        return true;
    }

    bool held = false;
    bool handedOver = false;
};

struct LateKeyboardCase {
    const char* name;
    bool workAround;
    bool menuShown;
};

void PrintTo(const LateKeyboardCase& c, std::ostream* out)
{
    *out << c.name;
}

class PopupThroughItsGrab : public ::testing::TestWithParam<LateKeyboardCase> {
protected:
    void SetUp() override
    {
        if (QGuiApplication::platformName() != "xcb")
            GTEST_SKIP() << "runs on an X server only";
    }
};

} // namespace

// A menu popped up from an active window. Without the work-around the
// toolkit, told of the window's loss and not yet of the popup's gain, takes
// the program for one that lost the keyboard and closes the menu: the fault,
// in a program of the toolkit alone. With it the menu stays.
TEST_P(PopupThroughItsGrab, AMenuWhoseKeyboardComesLate)
{
    const LateKeyboardCase& c = GetParam();
    QObject owner;
    if (c.workAround)
        KeepPopupsThroughTheirGrab(owner);
    QWidget window;
    window.setWindowTitle("Late keyboard");
    window.resize(320, 200);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.isActiveWindow(); }, KeyboardBound))
        << "the window never became active";

    const TLateGrabGain late;
    QMenu menu;
    menu.addAction("Properties");
    menu.popup(window.mapToGlobal(QPoint(40, 40)));
    // The keyboard handed over to the popup, or the popup closed before:
    // the toolkit took the program for one that lost the keyboard.
    ASSERT_TRUE(QTest::qWaitFor([&] { return late.handedOver || !menu.isVisible(); }, KeyboardBound))
        << "the popup's keyboard never came";
    EXPECT_TRUE(late.held);
    EXPECT_EQ(menu.isVisible(), c.menuShown);
    menu.close();
}

INSTANTIATE_TEST_SUITE_P(Cases, PopupThroughItsGrab,
                         ::testing::Values(LateKeyboardCase{"ToolkitAlone", false, false},
                                           LateKeyboardCase{"WithTheWorkAround", true, true}),
                         [](const ::testing::TestParamInfo<LateKeyboardCase>& info) { return info.param.name; });
