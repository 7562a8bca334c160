#include "platform/qt/CentredOnOwner.h"

#include <QEvent>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>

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
            Centre();
        } else if (watched == Owner && (type == QEvent::Move || type == QEvent::Resize) && Box.isVisible()) {
            Centre();
        } else if (watched == &Box && type == QEvent::Resize && Box.isVisible()) {
            // Laid out anew: the same centre.
            Centre();
        } else if (watched == Framing && type == QEvent::Expose && Framing->isExposed()) {
            // Framed: its frame is known now. Moved after the expose is handled.
            Framing->removeEventFilter(this);
            Framing = nullptr;
            QMetaObject::invokeMethod(this, [this] { Centre(); }, Qt::QueuedConnection);
        }
        return QObject::eventFilter(watched, event);
    }

private:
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
        const QRect owner = Owner->frameGeometry();
        const QSize frame = Box.frameGeometry().size();
        QPoint corner(owner.x() + (owner.width() - frame.width()) / 2,
                      owner.y() + (owner.height() - frame.height()) / 2);
        if (const QScreen* screen = Owner->screen()) {
            const QRect area = screen->availableGeometry();
            corner.setX(std::max(area.left(), std::min(corner.x(), area.right() + 1 - frame.width())));
            corner.setY(std::max(area.top(), std::min(corner.y(), area.bottom() + 1 - frame.height())));
        }
        if (Box.frameGeometry().topLeft() != corner)
            Box.move(corner);
    }

    QWidget& Box;
    QPointer<QWidget> Owner;
    QWindow* Framing = nullptr;
};

} // namespace

void KeepCentredOnOwner(QWidget& box, QWidget& owner)
{
    new TCentredOnOwner(box, owner);
}
