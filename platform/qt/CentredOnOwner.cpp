#include "platform/qt/CentredOnOwner.h"

#include "platform/qt/FrameMarginsWait.h"

#include <QElapsedTimer>
#include <QEvent>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <optional>

namespace {

class TCentredOnOwner : public QObject {
public:
    TCentredOnOwner(QWidget& box, QWidget& owner) : QObject(&box), Box(box), Owner(&owner)
    {
        box.installEventFilter(this);
        owner.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if (watched == &Box && type == QEvent::Show) {
            WatchFraming();
            Exposed.invalidate();
            Centre();
        } else if (watched == Owner && (type == QEvent::Move || type == QEvent::Resize) && Box.isVisible()) {
            Centre();
        } else if (watched == &Box && type == QEvent::Resize && Box.isVisible()) {
            // Laid out anew: the same centre.
            Centre();
        } else if (watched == Framing && type == QEvent::Expose && Framing->isExposed()) {
            // Framed. Moved after the expose is handled.
            Framing->removeEventFilter(this);
            Framing = nullptr;
            Exposed.start();
            Used.reset();
            QMetaObject::invokeMethod(this, [this] { LookAtFrame(); }, Qt::QueuedConnection);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    // Centred again whenever the margins are not those it was last centred by,
    // for a while after the expose: some window managers (fluxbox, at times)
    // give them only a moment after it, and centred without them the frame
    // would stand off the centre by half of them.
    void LookAtFrame()
    {
        const QWindow* window = Box.windowHandle();
        if (!Box.isVisible() || !window || !Exposed.isValid())
            return;
        if (const QMargins margins = window->frameMargins(); margins != Used) {
            Used = margins;
            Centre();
        }
        if (!Exposed.hasExpired(FrameMarginsBoundMs))
            QTimer::singleShot(FrameMarginsLookMs, this, [this] { LookAtFrame(); });
    }

    void WatchFraming()
    {
        QWindow* window = Box.windowHandle();
        if (!window || window->isExposed() || window == Framing)
            return;
        Framing = window;
        window->installEventFilter(this);
    }

    void Centre()
    {
        if (!Owner || !Owner->isVisible() || !Box.isVisible())
            return;
        const QRect owner = FrameOf(*Owner);
        const QRect frame = FrameOf(Box);
        QPoint corner(owner.x() + (owner.width() - frame.width()) / 2,
                      owner.y() + (owner.height() - frame.height()) / 2);
        if (const QScreen* screen = Owner->screen()) {
            const QRect area = screen->availableGeometry();
            corner.setX(std::max(area.left(), std::min(corner.x(), area.right() + 1 - frame.width())));
            corner.setY(std::max(area.top(), std::min(corner.y(), area.bottom() + 1 - frame.height())));
        }
        // A move is by the frame as the widget takes it to stand.
        if (frame.topLeft() != corner)
            Box.move(corner + Box.pos() - frame.topLeft());
    }

    // The window's frame by the margins its window has now. The widget's own
    // frame geometry follows them only at its next move or resize: margins
    // given without one (mutter, fluxbox) would not be seen.
    static QRect FrameOf(const QWidget& window)
    {
        const QWindow* handle = window.windowHandle();
        return handle ? window.geometry().marginsAdded(handle->frameMargins()) : window.frameGeometry();
    }

    QWidget& Box;
    QPointer<QWidget> Owner;
    QWindow* Framing = nullptr;
    // Since the box was exposed; not valid while it waits for that.
    QElapsedTimer Exposed;
    // The frame margins it was last centred by once exposed.
    std::optional<QMargins> Used;
};

} // namespace

void KeepCentredOnOwner(QWidget& box, QWidget& owner)
{
    new TCentredOnOwner(box, owner);
}
