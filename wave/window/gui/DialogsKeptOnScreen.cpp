#include "wave/window/gui/DialogsKeptOnScreen.h"

#include "wave/window/gui/DialogFramePlacing.h"
#include "wave/window/gui/FramePlacingSteps.h"

#include <QCoreApplication>
#include <QDialog>
#include <QEvent>
#include <QMessageBox>
#include <QResizeEvent>
#include <QScopedValueRollback>
#include <QWindow>

namespace {

constexpr const char* KeeperName = "DialogKeptOnScreen";

// Qt resized the window to its bounds: a minimum grown past its size, or a
// maximum fallen below it.
bool SizedByBounds(const QWidget& window, const QSize& old, const QSize& now)
{
    return old.isValid() && now != old &&
           now == old.expandedTo(window.minimumSize()).boundedTo(window.maximumSize());
}

// Follows one dialog from its first show on.
class TDialogKeptOnScreen : public QObject {
public:
    explicit TDialogKeptOnScreen(QDialog& dialog)
        : QObject(&dialog), Dialog(dialog), Chosen(dialog.size()), Settled(dialog.size())
    {
        setObjectName(KeeperName);
        dialog.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != &Dialog)
            return QObject::eventFilter(watched, event);
        switch (event->type()) {
        // Its show places it by the size it has now.
        case QEvent::Show:
            Settled = Dialog.size();
            QMetaObject::invokeMethod(this, [this] { FitShown(); }, Qt::QueuedConnection);
            break;
        case QEvent::Resize: {
            if (Resizing)
                break;
            const auto* resize = static_cast<const QResizeEvent*>(event);
            if (SizedByBounds(Dialog, resize->oldSize(), resize->size())) {
                Later();
            } else {
                // The user's size, or the program's: the one to come back to.
                Chosen = resize->size();
                Settled = Chosen;
            }
            break;
        }
        // Sent once its layout has taken the room what it shows needs now.
        case QEvent::LayoutRequest: Later(); break;
        default: break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    // Once the event that told of the change is handled: a window is not
    // moved from inside its own resize.
    void Later()
    {
        if (Pending || !Dialog.isVisible())
            return;
        Pending = true;
        QMetaObject::invokeMethod(this, [this] { Settle(); }, Qt::QueuedConnection);
    }

    void Settle()
    {
        Pending = false;
        constexpr Qt::WindowStates Placed = Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen;
        if (!Dialog.isVisible() || (Dialog.windowState() & Placed) != 0)
            return;
        const QSize own = Chosen.expandedTo(Dialog.minimumSize()).boundedTo(Dialog.maximumSize());
        if (Dialog.size() != own) {
            const QScopedValueRollback<bool> resizing(Resizing, true);
            Dialog.resize(own);
        }
        if (Dialog.size() == Settled)
            return;
        Settled = Dialog.size();
        // Where it was put, it is put again for its new size.
        if (PlaceDialogAgainByItsRule(Dialog))
            return;
        // Moved since, or put by no rule: kept where it stands, moved as
        // little as it must be, and put so from now on. One not on the
        // screen yet goes where its show puts it.
        const QWindow* window = Dialog.windowHandle();
        if (window && window->isExposed())
            PlaceDialogFrameAt(Dialog, DialogFrameCorner(Dialog));
    }

    // Once shown and placed by whatever placed it (its own rule, its own
    // centring, the toolkit's), it is placed again from where it stands if
    // that is off the available area or over the buttons of its owner's
    // title bar. Message boxes stay centred on their owner (CentredOnOwner).
    void FitShown()
    {
        constexpr Qt::WindowStates Placed = Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen;
        if (!Dialog.isVisible() || (Dialog.windowState() & Placed) != 0 || qobject_cast<QMessageBox*>(&Dialog) ||
            DialogFrameFitsScreen(Dialog))
            return;
        if (PlaceDialogAgainByItsRule(Dialog))
            return;
        // Its frame where it is or, not framed yet, where it will be framed as its owner is.
        const QMargins frame = WindowFrameGuess(Dialog);
        PlaceDialogFrameAt(Dialog, Dialog.geometry().topLeft() - QPoint(frame.left(), frame.top()));
    }

    QDialog& Dialog;
    // The size the user or the program gave it.
    QSize Chosen;
    // The size it was last placed by.
    QSize Settled;
    bool Resizing = false;
    bool Pending = false;
};

// Gives every dialog its keeper as it is first shown.
class TDialogsKeptOnScreen : public QObject {
public:
    explicit TDialogsKeptOnScreen(QObject& owner) : QObject(&owner) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            auto* dialog = qobject_cast<QDialog*>(watched);
            if (dialog && dialog->isWindow() &&
                !dialog->findChild<QObject*>(KeeperName, Qt::FindDirectChildrenOnly))
                new TDialogKeptOnScreen(*dialog);
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

void KeepDialogsOnScreen(QObject& owner)
{
    if (QCoreApplication* application = QCoreApplication::instance())
        application->installEventFilter(new TDialogsKeptOnScreen(owner));
}
