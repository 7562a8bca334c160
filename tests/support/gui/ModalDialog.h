#pragma once
#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

// Runs open, which shows a modal dialog and waits for it; gives the dialog's
// window flags as it was shown, and closes it. Nothing seen gives no flags.
inline Qt::WindowFlags FlagsOfModalDialog(const std::function<void()>& open)
{
    Qt::WindowFlags flags;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            flags = dialog->windowFlags();
            poll.stop();
            dialog->done(QDialog::Rejected);
        }
    });
    poll.start(0);
    open();
    poll.stop();
    return flags;
}

// Whether flags give a dialog its title and close box, and no minimise or maximise button.
inline bool HasDialogWindowFlags(Qt::WindowFlags flags)
{
    return (flags & Qt::WindowType_Mask) == Qt::Dialog && (flags & Qt::CustomizeWindowHint) &&
           (flags & Qt::WindowTitleHint) && (flags & Qt::WindowCloseButtonHint) &&
           !(flags & Qt::WindowMinimizeButtonHint) && !(flags & Qt::WindowMaximizeButtonHint);
}

// Once a modal dialog of that class is up, does what the user would do in it.
template <class Dialog>
void WhenModalOpens(std::function<void(Dialog&)> act)
{
    QTimer::singleShot(0, [act] {
        auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        act(*dialog);
    });
}

// Closes every message box as soon as it is up, keeping its caption and text,
// and what during() says at that moment.
class TMessageBoxWatch {
public:
    struct TSeen {
        std::string caption;
        std::string text;
        bool during = false;
    };

    explicit TMessageBoxWatch(std::function<bool()> during) : During(std::move(during))
    {
        QObject::connect(&Poll, &QTimer::timeout, [this] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                // The text as given: the joiners that keep its words whole taken out.
                const std::string text = box->text().remove(QChar(0x2060)).toStdString();
                Seen.push_back({box->windowTitle().toStdString(), text, During()});
                box->done(QMessageBox::Ok);
            }
        });
        Poll.start(0);
    }

    const std::vector<TSeen>& All() const { return Seen; }

private:
    std::function<bool()> During;
    std::vector<TSeen> Seen;
    QTimer Poll;
};
