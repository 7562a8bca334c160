#pragma once
#include <QEvent>
#include <QObject>

#include <functional>
#include <utility>

// Calls back, for each event of the type that the watched object gets (with
// the application watched: that any object gets), with the object it reached.
// Qt drops the filter by itself when the watch goes.
class TEventWatch : public QObject {
public:
    TEventWatch(QObject& watched, QEvent::Type type, std::function<void(QObject*)> seen)
        : Type(type), Seen(std::move(seen))
    {
        watched.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        if (event->type() == Type)
            Seen(object);
        return false;
    }

private:
    QEvent::Type Type;
    std::function<void(QObject*)> Seen;
};
