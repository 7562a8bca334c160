#pragma once
#include "platform/qt/QtMessageService.h"

#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

// Shows every message as the program does, in a real modal box over the
// owner, and presses Return in it once it is the active window: the windows
// lose the focus as they do when a user reads the box and presses OK. As
// desktops differ in which window they activate when the box closes, it
// either leaves none active, or, with lastActiveAgain, activates the window
// that was active before the box, or activates activeAfter (the box's owner,
// as most window managers do). whileShown runs once the box is up, before OK:
// what the desktop does meanwhile. Installs itself for its lifetime and keeps
// the texts shown.
class OkPressedBoxes : public MessageService {
public:
    explicit OkPressedBoxes(QWidget* owner, bool lastActiveAgain = false)
        : boxes(owner), lastActiveAgain(lastActiveAgain), previous(SetMessageService(this))
    {
    }
    ~OkPressedBoxes() override { SetMessageService(previous); }
    OkPressedBoxes(const OkPressedBoxes&) = delete;
    OkPressedBoxes& operator=(const OkPressedBoxes&) = delete;

    MsgAnswer Show(const std::string& text, const std::string& caption, MsgIcon icon, MsgButtons buttons) override
    {
        texts.push_back(text);
        QWidget* before = QApplication::activeWindow();
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [this, &poll] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box && QApplication::activeWindow() == box) {
                poll.stop();
                if (whileShown)
                    whileShown();
                QTest::keyClick(box, Qt::Key_Return);
            }
        });
        poll.start(0);
        const MsgAnswer answer = boxes.Show(text, caption, icon, buttons);
        if (QWidget* after = activeAfter ? activeAfter : lastActiveAgain ? before : nullptr) {
            after->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(after));
        }
        return answer;
    }

    std::vector<std::string> texts;
    QWidget* activeAfter = nullptr;
    std::function<void()> whileShown;

private:
    QtMessageService boxes;
    bool lastActiveAgain;
    MessageService* previous;
};
