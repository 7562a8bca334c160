#pragma once
// What a user's hand does that several GUI tests repeat, with real events.
#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <QTest>
#include <QWindow>

// Clicks into the field, types the text over its own and stays there.
inline void TypeWithoutLeaving(QLineEdit* edit, const QString& text)
{
    QTest::mouseClick(edit, Qt::LeftButton);
    edit->selectAll();
    QTest::keyClicks(edit, text);
}

// Opens the combo box's list with Alt+Down and picks the name by typing it
// into the list and pressing Return; the focus stays in the combo box. False
// when the list did not open or holds no such name.
[[nodiscard]] inline bool PickFromList(QComboBox* combo, const QString& name)
{
    QTest::mouseClick(combo->lineEdit(), Qt::LeftButton);
    QTest::keyClick(combo->lineEdit(), Qt::Key_Down, Qt::AltModifier);
    QAbstractItemView* list = combo->view();
    if (!QTest::qWaitFor([list] { return list->isVisible(); }))
        return false;
    QTest::keyClicks(list, name);
    if (list->currentIndex().data().toString() != name)
        return false;
    QTest::keyClick(list, Qt::Key_Return);
    return QTest::qWaitFor([list] { return !list->isVisible(); });
}

// The middle of a title-bar button as the style draws it, in the window's own
// coordinates; the bar's label for SC_TitleBarLabel.
inline QPoint TitleBarPart(const QMdiSubWindow& window, QStyle::SubControl part)
{
    QStyleOptionTitleBar option;
    option.initFrom(&window);
    option.titleBarFlags = window.windowFlags();
    option.titleBarState = static_cast<int>(window.windowState());
    option.subControls = QStyle::SC_All;
    option.rect = QRect(0, 0, window.width(), window.style()->pixelMetric(QStyle::PM_TitleBarHeight, &option, &window));
    return window.style()->subControlRect(QStyle::CC_TitleBar, &option, part, &window).center();
}

// A click on the window's title-bar button, as the window system gives it to
// the top-level window the document window stands in.
inline void ClickTitleBarButton(QMdiSubWindow& window, QStyle::SubControl button)
{
    QWindow* top = window.window()->windowHandle();
    const QPoint at = top->mapFromGlobal(window.mapToGlobal(TitleBarPart(window, button)));
    QTest::mouseMove(top, at);
    QTest::mouseClick(top, Qt::LeftButton, Qt::NoModifier, at);
}
