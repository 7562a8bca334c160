#include "wave/window/gui/DialogsKeptOnScreen.h"
#include "wave/window/gui/DialogFramePlacing.h"

#include "support/gui/QtPrinters.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QScreen>
#include <QTest>
#include <QVBoxLayout>
#include <QWindow>

#include <functional>
#include <memory>

namespace {

// A dialog that shows a part more, 320 x 120, on request: wider and higher
// than the rest. When shown, it puts itself at the bottom right of the
// available area, as the modeless dialogs beside a maximised main window are,
// and may show less than before.
class GrowingDialog : public QDialog {
public:
    GrowingDialog(QWidget* owner, bool fixedByLayout) : QDialog(owner)
    {
        auto* layout = new QVBoxLayout(this);
        auto* base = new QWidget(this);
        base->setMinimumSize(200, 100);
        more->setFixedSize(320, 120);
        more->hide();
        layout->addWidget(base);
        layout->addWidget(more);
        if (fixedByLayout)
            layout->setSizeConstraint(QLayout::SetFixedSize);
    }

    QWidget* more = new QWidget(this);
    bool lessWhenShown = false;

    void PutAtBottomRight()
    {
        PlaceDialogFrame(*this, [](const QRect& area, const QSize& frame) {
            return QPoint(area.right() + 1 - frame.width(), area.bottom() + 1 - frame.height());
        });
    }

protected:
    void showEvent(QShowEvent* event) override
    {
        QDialog::showEvent(event);
        PutAtBottomRight();
        if (lessWhenShown)
            more->hide();
    }
};

struct DialogsKeptOnScreen : ::testing::Test {
    QWidget owner;
    QRect area = owner.screen()->availableGeometry();

    DialogsKeptOnScreen()
    {
        KeepDialogsOnScreen(owner);
        owner.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&owner));
    }

    // Shown, framed and standing where its show put it. Put there once more
    // by its frame, no placing waits for it: what follows is the keeper's.
    static bool Shown(GrowingDialog& dialog)
    {
        dialog.show();
        if (!QTest::qWaitForWindowExposed(&dialog))
            return false;
        dialog.PutAtBottomRight();
        return dialog.findChildren<QObject*>("DialogFramePlacer", Qt::FindDirectChildrenOnly).isEmpty() &&
               DialogFrameCorner(dialog) == dialog.frameGeometry().topLeft();
    }

    bool Inside(const QWidget& dialog) const { return area.contains(dialog.frameGeometry()); }
};

} // namespace

// Grown by what it shows, the dialog moves to stay whole in the available
// area; showing less again, it comes back to its size and to the place it
// was put at, by its show, a project or the user. A size the user gave
// stands, the dialog no smaller than it; a place the user gave while it was
// grown stands too. So whether its layout sets its size or only its minimum.
TEST_F(DialogsKeptOnScreen, GrownItStaysOnTheScreenShrunkItComesBack)
{
    enum Put { WhereShown, ByAProject, ByTheUser };
    const struct {
        const char* what;
        bool fixedByLayout;
        QSize given; // by the user before it grows
        Put put;     // at the bottom of the area, half way across it, before it grows
        bool movedWhileGrown;
    } cases[] = {
        {"at the bottom right", false, {220, 110}, WhereShown, false},
        {"at the bottom right, sized by its layout", true, {}, WhereShown, false},
        {"put at the bottom by a project", false, {220, 110}, ByAProject, false},
        {"put at the bottom by the user", false, {220, 110}, ByTheUser, false},
        {"put at the bottom by the user, sized by its layout", true, {}, ByTheUser, false},
        {"larger as the user made it", false, {300, 150}, WhereShown, false},
        {"moved by the user while grown", false, {220, 110}, WhereShown, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        GrowingDialog dialog(&owner, c.fixedByLayout);
        if (c.given.isValid())
            dialog.resize(c.given);
        ASSERT_TRUE(Shown(dialog));
        const QPoint bottom(area.center().x(), area.bottom() + 1 - dialog.frameGeometry().height());
        if (c.put == ByAProject)
            PlaceDialogFrameAt(dialog, bottom);
        else if (c.put == ByTheUser)
            dialog.move(bottom); // as a window manager moves it
        ASSERT_TRUE(QTest::qWaitFor([&] { return c.put == WhereShown || dialog.frameGeometry().topLeft() == bottom; }));
        const QSize own = dialog.size();
        const QPoint corner = dialog.frameGeometry().topLeft();
        ASSERT_TRUE(Inside(dialog));

        dialog.more->show();
        ASSERT_TRUE(QTest::qWaitFor([&] { return dialog.height() > own.height() && dialog.width() > own.width(); }));
        EXPECT_TRUE(QTest::qWaitFor([&] { return Inside(dialog); }))
            << ::testing::PrintToString(dialog.frameGeometry()) << " in " << ::testing::PrintToString(area);
        QPoint back = corner;
        if (c.movedWhileGrown) {
            dialog.move(area.topLeft() + QPoint(30, 40));
            back = dialog.frameGeometry().topLeft();
        }

        dialog.more->hide();
        EXPECT_TRUE(QTest::qWaitFor([&] { return dialog.size() == own; }))
            << ::testing::PrintToString(dialog.size());
        EXPECT_TRUE(QTest::qWaitFor([&] { return dialog.frameGeometry().topLeft() == back; }))
            << ::testing::PrintToString(dialog.frameGeometry().topLeft());
    }
}

// Closed while grown and shown again with less to show, it comes back at its
// own size, whole at the place its show gives it.
TEST_F(DialogsKeptOnScreen, ClosedWhileGrownItComesBackAtItsOwnSize)
{
    GrowingDialog dialog(&owner, false);
    dialog.resize(220, 110);
    ASSERT_TRUE(Shown(dialog));
    const QSize own = dialog.size();
    dialog.more->show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog.height() > own.height() && Inside(dialog); }));
    dialog.hide();
    dialog.lessWhenShown = true;
    dialog.show();
    EXPECT_TRUE(QTest::qWaitFor([&] { return dialog.size() == own; })) << ::testing::PrintToString(dialog.size());
    EXPECT_TRUE(QTest::qWaitFor([&] { return dialog.frameGeometry().bottomRight() == area.bottomRight(); }))
        << ::testing::PrintToString(dialog.frameGeometry());
}

// A dialog that places itself, or that the toolkit centres, on its first
// show, is placed again where that leaves it off the available area or over
// the buttons of its owner's title bar: higher than the area, it is cut to
// it; over the buttons, it goes below the title bar. A settings dialog shown
// again keeps where it was put.
TEST_F(DialogsKeptOnScreen, ADialogPlacedByNoRuleIsCutToTheAreaAndKeptOffItsOwnersButtons)
{
    owner.setGeometry(QRect(area.topLeft() + QPoint(100, 150), QSize(400, 300)));
    ASSERT_TRUE(QTest::qWaitFor([&] { return owner.geometry().topLeft() == area.topLeft() + QPoint(100, 150); }));
    const QMargins ownerFrame = owner.windowHandle()->frameMargins();
    const QRect ownerButtons = TitleBarButtons(owner.frameGeometry(), ownerFrame);
    ASSERT_FALSE(ownerButtons.isEmpty());

    QDialog tall(&owner);
    tall.setMinimumSize(200, 100);
    tall.setGeometry(QRect(area.topLeft() + QPoint(30, 0), QSize(300, area.height() + 200)));
    tall.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&tall));
    EXPECT_TRUE(QTest::qWaitFor([&] { return Inside(tall); }))
        << ::testing::PrintToString(tall.frameGeometry()) << " in " << ::testing::PrintToString(area);
    EXPECT_EQ(tall.width(), 300);
    EXPECT_EQ(tall.geometry().left(), area.left() + 30);

    QDialog over(&owner);
    // Its frame, framed as its owner's, at the buttons' corner.
    over.setGeometry(QRect(ownerButtons.topLeft() + QPoint(ownerFrame.left(), ownerFrame.top()), QSize(200, 100)));
    over.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&over));
    const QPoint below(ownerButtons.left(), ownerButtons.bottom() + 1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return over.frameGeometry().topLeft() == below; }))
        << ::testing::PrintToString(over.frameGeometry()) << " buttons " << ::testing::PrintToString(ownerButtons);
    EXPECT_EQ(over.size(), QSize(200, 100));
}
