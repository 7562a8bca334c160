#include "foundation/gui/FieldReturn.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace {

TWindowReactivation& Reactivation()
{
    static TWindowReactivation reactivation;
    return reactivation;
}

// The field the user is being taken back to, watched on the events of the
// whole program for the end of the return.
class TFieldReturn : public QObject {
public:
    TFieldReturn() : QObject(qApp) { qApp->installEventFilter(this); }

    QPointer<QWidget> field;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!field)
            return false;
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::NonClientAreaMouseButtonPress: field = nullptr; break;
        case QEvent::FocusIn:
            if (watched == field && field->window()->isActiveWindow())
                field = nullptr;
            break;
        default: break;
        }
        return false;
    }
};

TFieldReturn& Return()
{
    // Made with the first refusal, gone with the application.
    static QPointer<TFieldReturn> ret;
    if (!ret)
        ret = new TFieldReturn;
    return *ret;
}

} // namespace

void SetWindowReactivation(TWindowReactivation reactivation)
{
    Reactivation() = std::move(reactivation);
}

bool ReturningTo(const QWidget* field)
{
    return field && qApp && Return().field == field;
}

void ReturnToField(QWidget* field)
{
    if (!field)
        return;
    Return().field = field;
    // Not from inside the focus change that left the field: after it, and
    // after the box, which had the focus, is gone.
    QTimer::singleShot(0, field, [field = QPointer<QWidget>(field)] {
        if (!field || !field->isVisible() || !field->isEnabled()) {
            Return().field = nullptr;
            return;
        }
        // The window's own focus goes to the field, also while another window is active.
        field->setFocus(Qt::OtherFocusReason);
        QWidget* window = field->window();
        if (window->isActiveWindow()) {
            Return().field = nullptr;
            return;
        }
        if (Reactivation())
            Reactivation()(*window);
        else
            window->activateWindow();
    });
}
