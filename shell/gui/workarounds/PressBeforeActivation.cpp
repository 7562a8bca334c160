#include "shell/gui/workarounds/PressBeforeActivation.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

namespace {

// The window a press lands in: a menu or list that pops up is its owner's.
QWidget* PressedWindow(QWidget& widget)
{
    QWidget* window = widget.window();
    while (window && window->windowType() == Qt::Popup && window->parentWidget())
        window = window->parentWidget()->window();
    return window;
}

// Watches the presses of the whole program, before any widget takes them.
class TPressBeforeActivation : public QObject {
public:
    TPressBeforeActivation(QObject& owner, std::function<bool(QWidget& window)> leave)
        : QObject(&owner), Leave(std::move(leave))
    {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick)
            return false;
        auto* widget = qobject_cast<QWidget*>(watched);
        // While a box is up the presses are its own; the others are kept from
        // every window it blocks.
        if (!widget || QApplication::activeModalWidget())
            return false;
        QWidget* window = PressedWindow(*widget);
        return window && !Leave(*window);
    }

private:
    std::function<bool(QWidget& window)> Leave;
};

} // namespace

void LeaveFieldsBeforePressElsewhere(QObject& owner, std::function<bool(QWidget& window)> leave)
{
    new TPressBeforeActivation(owner, std::move(leave));
}
