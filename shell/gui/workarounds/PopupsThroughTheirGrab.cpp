#include "shell/gui/workarounds/PopupsThroughTheirGrab.h"

#include <QtGui/qtguiglobal.h>

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QObject>

#if QT_CONFIG(xcb)
#include <xcb/xcb.h>
#endif

namespace {

#if QT_CONFIG(xcb)

// Keeps from the toolkit the loss of the keyboard to a grab while a popup of
// the program's is open: no other client can take the keyboard then, the
// popup holds it.
class TPopupsThroughTheirGrab : public QObject, public QAbstractNativeEventFilter {
public:
    explicit TPopupsThroughTheirGrab(QObject& owner) : QObject(&owner) { qApp->installNativeEventFilter(this); }
    ~TPopupsThroughTheirGrab() override { qApp->removeNativeEventFilter(this); }

    TPopupsThroughTheirGrab(const TPopupsThroughTheirGrab&) = delete;
    TPopupsThroughTheirGrab& operator=(const TPopupsThroughTheirGrab&) = delete;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override
    {
        if (eventType != "xcb_generic_event_t")
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if ((event->response_type & 0x7f) != XCB_FOCUS_OUT)
            return false;
        const auto* loss = reinterpret_cast<const xcb_focus_out_event_t*>(event);
        return loss->mode == XCB_NOTIFY_MODE_GRAB && QApplication::activePopupWidget();
    }
};

#endif

} // namespace

void KeepPopupsThroughTheirGrab(QObject& owner)
{
#if QT_CONFIG(xcb)
    new TPopupsThroughTheirGrab(owner);
#else
    Q_UNUSED(owner);
#endif
}
