#include "factory/document/UnitSountory.h"
#include "factory/gui/FactoryView.h"
#include "factory/gui/MDIChildFact.h"
#include "factory/nodes/SountoryNodeBuiltin.h"
#include "foundation/gui/ExecDialog.h"
#include "platform/RecordingMessageService.h"
#include "shell/gui/MainForm.h"
#include "shell/gui/MainFormFactories.h"
#include "support/TempFolder.h"
#include "support/gui/LongDoubleClickTime.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDialog>
#include <QFontInfo>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>
#include <QWindow>

#include <vector>

namespace {

using K = ValueDomType;
using D = ValueDomain;

// A main window with one new free factory holding two built-in nodes: Plus
// (front) and Not (behind it, to the right).
struct FactoryWindowTest : ::testing::Test {
    FactoryWindowTest()
    {
        form.show();
        QApplication::setActiveWindow(&form);
        factory = NewUnitSountory(form, 4, nullptr);
        window = ActiveFactWindow(form);
        window->resize(700, 500);
        not_ = &factory->InsertNode(
            std::make_unique<TSountoryNodeBuiltin>("Not", 44, *factory, TCanvasRect{250, 40, 400, 110}, true));
        plus = &factory->InsertNode(
            std::make_unique<TSountoryNodeBuiltin>("Plus", 40, *factory, TCanvasRect{40, 40, 200, 140}, true));
        factory->SetFileName("/nowhere/f.qbf");
        factory->ClearModified();
        window->Invalidate();
        QApplication::processEvents();
    }
    ~FactoryWindowTest() override { SetDialogScript(nullptr); }

    QWidget* Viewport() const { return window->View()->viewport(); }

    // The factory saved into the folder and opened again; null with a failure when it does not open.
    TUnitSountory* SavedAndOpened(const TempFolder& folder, const char* name)
    {
        const std::string file = folder.File(name);
        factory->SetFileName(file);
        if (!SaveUnitSountory(form, *factory)) {
            ADD_FAILURE() << "not saved";
            return nullptr;
        }
        TUnitSountory* opened = OpenFactoryFile(form, file);
        if (!opened)
            ADD_FAILURE() << (messages.Count() ? messages.Last().text : "");
        return opened;
    }

    void Send(QEvent::Type type, QPoint p, Qt::MouseButton button, Qt::MouseButtons buttons)
    {
        QMouseEvent event(type, QPointF(p), QPointF(Viewport()->mapToGlobal(p)), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(Viewport(), &event);
    }
    void Press(QPoint p, Qt::MouseButton button = Qt::LeftButton)
    {
        Send(QEvent::MouseButtonPress, p, button, button);
    }
    void MoveHeld(QPoint p) { Send(QEvent::MouseMove, p, Qt::NoButton, Qt::LeftButton); }
    void Hover(QPoint p) { Send(QEvent::MouseMove, p, Qt::NoButton, Qt::NoButton); }
    void Release(QPoint p, Qt::MouseButton button = Qt::LeftButton)
    {
        Send(QEvent::MouseButtonRelease, p, button, Qt::NoButton);
    }
    // A right-click as the platform gives it: the press, then the menu asked for.
    void RightClick(QPoint p)
    {
        RightClickServed(p);
        // The menu comes once the click is handled.
        QCoreApplication::sendPostedEvents();
    }
    // The right-click served, the menu it asked for not come yet.
    void RightClickServed(QPoint p)
    {
        Press(p, Qt::RightButton);
        QContextMenuEvent event(QContextMenuEvent::Mouse, p, Viewport()->mapToGlobal(p));
        QApplication::sendEvent(Viewport(), &event);
        Release(p, Qt::RightButton);
    }
    QPoint PinPoint(const TSountoryNodeInputOutput& pin, bool left) const
    {
        const TCanvasRect r = pin.GetSountoryNode()->GetWindowRect();
        return {left ? r.Left : r.Right, pin.GetPinY(r)};
    }
    QPoint Inside(const TSountoryNode& node) const
    {
        const TCanvasRect r = node.GetWindowRect();
        return {(r.Left + r.Right) / 2, r.Top + 12};
    }
    QAction* MenuItem(const char* name) const
    {
        return window->View()->ContextMenu()->findChild<QAction*>(name);
    }

    RecordingMessageService messages;
    TMainForm form;
    TUnitSountory* factory = nullptr;
    TMDIChildFact* window = nullptr;
    TSountoryNodeBuiltin* plus = nullptr;
    TSountoryNodeBuiltin* not_ = nullptr;
};

} // namespace

TEST_F(FactoryWindowTest, TheFrameIsAnchoredBelowTheDescriptionAndFollowsTheScrollBars)
{
    EXPECT_EQ(factory->GetFrameRect().Left, 23);
    EXPECT_EQ(factory->GetFrameRect().Top, 3);
    EXPECT_FALSE(window->View()->DescriptionMemo()->isVisible());
    factory->Description = "First line\nSecond line";
    window->Invalidate();
    const int height = window->View()->DescriptionHeight();
    EXPECT_GT(height, 6);
    EXPECT_TRUE(window->View()->DescriptionMemo()->isVisible());
    EXPECT_EQ(factory->GetFrameRect().Top, height + 9);
    EXPECT_EQ(window->GetMinFrameTop(), height + 9);

    // A wide frame scrolls: at position 40 its left edge is at -17.
    factory->SetFrameRect(23, height + 9, 1523, 600);
    window->Invalidate();
    QScrollBar* h = window->View()->horizontalScrollBar();
    EXPECT_EQ(h->maximum(), 1500 + 46 - window->View()->viewport()->width());
    h->setValue(40);
    EXPECT_EQ(factory->GetFrameRect().Left, -17);
    EXPECT_EQ(factory->GetFrameRect().Width(), 1500);
}

// A node that a file places far beyond its frame grows the frame: the window
// scrolls to it, and the mouse takes it and moves it back.
TEST_F(FactoryWindowTest, ANodeAFilePlacesFarBeyondTheFrameIsScrolledToAndMoved)
{
    TempFolder folder;
    const std::string file = folder.File("far.qbf");
    WriteWholeFile(file, "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<!DOCTYPE UnitFact_v9_1>\n\n<UnitFact>"
                         "<Version>9.1</Version><View><ModeDrag/></View><Factory><Rectangle><Left>23</Left><Top>3"
                         "</Top><Width>300</Width><Height>200</Height></Rectangle><FactoryKind><FactoryFree/>"
                         "</FactoryKind><NodesCombination><NodesOverlap/></NodesCombination><Node><Name>Far</Name>"
                         "<Rectangle><Left>900000</Left><Top>900000</Top><Width>60</Width><Height>40</Height>"
                         "</Rectangle><BuiltinNode><NameBuiltinAction>Plus</NameBuiltinAction></BuiltinNode></Node>"
                         "</Factory></UnitFact>\n");
    factory = OpenFactoryFile(form, file);
    ASSERT_NE(factory, nullptr);
    window = ActiveFactWindow(form);
    window->resize(700, 500);
    QApplication::processEvents();
    QScrollBar* h = window->View()->horizontalScrollBar();
    QScrollBar* v = window->View()->verticalScrollBar();
    h->setValue(h->maximum());
    v->setValue(v->maximum());
    QApplication::processEvents();

    TSountoryNode* far = factory->FindNode("Far", nullptr);
    ASSERT_NE(far, nullptr);
    const TCanvasRect r = far->GetWindowRect();
    EXPECT_TRUE(Viewport()->rect().contains(QRect(r.Left, r.Top, r.Width(), r.Height())))
        << r.Left << ", " << r.Top << " in " << Viewport()->width() << " by " << Viewport()->height();
    const QPoint start = Inside(*far);
    Press(start);
    EXPECT_EQ(window->View()->Model().GetPressed().Node(), far);
    MoveHeld(start + QPoint(-10, -10));
    MoveHeld(start + QPoint(-30, -20));
    Release(start + QPoint(-30, -20));
    EXPECT_EQ(far->GetRectangle().Get(), (TCanvasRect{899970, 899980, 900030, 900020}));
    EXPECT_TRUE(factory->IsModified());
}

// The mouse grows a frame as far as a file holds one, whether it pushes
// nodes along or drags the frame's edges; a drag that cannot go further stops
// with the grabbed edge under the mouse. Saved from a window scrolled to its
// far end, however narrow, the factory opens again.
TEST_F(FactoryWindowTest, PushedNodesAndDraggedEdgesStopWhereTheFrameReachesTheLimitAndTheFileOpens)
{
    constexpr int32_t limit = TUnitSountory::CoordinateLimit;
    const TCanvasPoint far = TUnitSountory::FarthestNodeCorner();
    ASSERT_EQ(factory->NodesCombination, NodesShift);
    QScrollBar* h = window->View()->horizontalScrollBar();
    QScrollBar* v = window->View()->verticalScrollBar();

    // Plus pushes Not, which can go 5 pixels before the frame passes the limit.
    factory->SetFrameRect(23, 3, 23 + limit - 5, 403);
    not_->GetRectangle().Set({far.X - 155, 40, far.X - 5, 110});
    plus->GetRectangle().Set({far.X - 355, 40, far.X - 195, 140});
    window->Invalidate();
    h->setValue(h->maximum());
    QApplication::processEvents();
    const QPoint start = Inside(*plus);
    Press(start);
    MoveHeld(start + QPoint(50, 0));
    MoveHeld(start + QPoint(100, 0));
    EXPECT_EQ(not_->GetRectangle().Right, far.X);
    EXPECT_EQ(plus->GetRectangle().Right, far.X - 160);
    EXPECT_EQ(factory->GetFrameWidth(), limit);
    // Stopped 35 pixels on: the grabbed point stays on the node.
    MoveHeld(start + QPoint(25, 0));
    Release(start + QPoint(25, 0));
    EXPECT_EQ(plus->GetRectangle().Right, far.X - 170);
    EXPECT_EQ(factory->GetFrameWidth(), limit);
    not_->GetRectangle().Set({250, 40, 400, 110});
    plus->GetRectangle().Set({40, 40, 200, 140});

    // The frame's bottom-right corner, dragged past the limit both ways.
    factory->SetFrameRect(23, 3, 23 + limit - 100, 3 + limit - 100);
    window->Invalidate();
    h->setValue(h->maximum());
    v->setValue(v->maximum());
    QApplication::processEvents();
    const TCanvasRect frame = factory->GetFrameRect();
    const QPoint corner(frame.Right, frame.Bottom);
    Press(corner);
    ASSERT_EQ(window->View()->Model().GetPressed().Part, sntTouchBottomRight);
    MoveHeld(corner + QPoint(60, 60));
    EXPECT_EQ(factory->GetFrameWidth(), limit - 40);
    MoveHeld(corner + QPoint(260, 260));
    EXPECT_EQ(factory->GetFrameWidth(), limit);
    EXPECT_EQ(factory->GetFrameHeight(), limit);
    MoveHeld(corner + QPoint(90, 90));
    Release(corner + QPoint(90, 90));
    EXPECT_EQ(factory->GetFrameWidth(), limit - 10);
    EXPECT_EQ(factory->GetFrameHeight(), limit - 10);
    factory->SetFrameRect(frame.Left, frame.Top, frame.Left + limit, frame.Top + limit);

    // Saved scrolled to the far end of a window without room inside.
    window->resize(1, 1);
    window->Invalidate();
    h->setValue(h->maximum());
    v->setValue(v->maximum());
    QApplication::processEvents();
    EXPECT_GE(factory->GetFrameRect().Left, -limit);
    EXPECT_GE(factory->GetFrameRect().Top, -limit);
    TempFolder folder;
    TUnitSountory* opened = SavedAndOpened(folder, "limit.qbf");
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->GetFrameWidth(), limit);
    EXPECT_EQ(opened->GetFrameHeight(), limit);
}

// However long a description, the frame below it stays where a file holds it.
TEST_F(FactoryWindowTest, AFrameBelowADescriptionTallerThanAFileHoldsIsSavedAndOpens)
{
    // Lines as tall as a window, so that a few of them reach the limit.
    QPlainTextEdit* memo = window->View()->DescriptionMemo();
    QFont font = memo->font();
    font.setPixelSize(4000);
    memo->setFont(font);
    const int fontHeight = QFontInfo(memo->font()).pixelSize();
    ASSERT_GT(fontHeight, 1000);
    std::string description;
    for (int line = 0; line <= TUnitSountory::CoordinateLimit / (fontHeight + 2); ++line)
        description += "Line\n";
    factory->Description = description;
    window->Invalidate();
    QApplication::processEvents();
    EXPECT_LE(factory->GetFrameRect().Top, TUnitSountory::CoordinateLimit);
    TempFolder folder;
    TUnitSountory* opened = SavedAndOpened(folder, "described.qbf");
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->GetFrameHeight(), factory->GetFrameHeight());
}

TEST_F(FactoryWindowTest, ThePaintingShowsFrameNodesAndPictures)
{
    QImage image(Viewport()->size(), QImage::Format_RGB32);
    Viewport()->render(&image);
    // The frame's fill (three quarters of white) and a node's (of 0xF0E0C0).
    EXPECT_EQ(image.pixel(300, 200), qRgb(0xBF, 0xBF, 0xBF));
    const TCanvasRect r = plus->GetWindowRect();
    EXPECT_EQ(image.pixel(r.Left + 30, r.Bottom - 3), qRgb(0x90, 0xA8, 0xB4));
}

TEST_F(FactoryWindowTest, DragModeMovesNodesAndConnectModeDrawsConnections)
{
    // Dragging Plus by 20 pixels to the right.
    const QPoint start = Inside(*plus);
    Press(start);
    MoveHeld(start + QPoint(10, 0));
    MoveHeld(start + QPoint(20, 0));
    Release(start + QPoint(20, 0));
    EXPECT_EQ(plus->GetRectangle().Left, 60);
    EXPECT_TRUE(factory->IsModified());

    // In connect mode a pin starts a connection, a node is still dragged.
    factory->View.Mode = ModeConnect;
    TSountoryNodeOutput* expression = plus->FindNodeOutput("Expression", nullptr);
    TSountoryNodeInput* operand = not_->FindNodeInput("Operand", nullptr);
    ASSERT_NE(expression, nullptr);
    ASSERT_NE(operand, nullptr);
    const QPoint from = PinPoint(*expression, false);
    const QPoint to = PinPoint(*operand, true);
    Press(from);
    EXPECT_TRUE(window->View()->Model().IsConnecting());
    MoveHeld(to);
    MoveHeld(to);
    Release(to);
    EXPECT_FALSE(window->View()->Model().IsConnecting());
    EXPECT_EQ(operand->GetSountoryInputSource(), expression);

    Press(Inside(*not_));
    EXPECT_TRUE(window->View()->Model().IsDragging());
    Release(Inside(*not_));
}

TEST_F(FactoryWindowTest, AnOutputDraggedToItsOwnNodesInputShowsStateFiveAndConnectsNothing)
{
    factory->View.Mode = ModeConnect;
    TSountoryNodeOutput* expression = plus->FindNodeOutput("Expression", nullptr);
    TSountoryNodeInput* operand = plus->FindNodeInput("Operand 1", nullptr);
    const QPoint to = PinPoint(*operand, true);
    Press(PinPoint(*expression, false));
    MoveHeld(to);
    MoveHeld(to);
    EXPECT_EQ(operand->TouchState, 5);
    EXPECT_EQ(Viewport()->cursor().shape(), Qt::DragMoveCursor);
    Release(to);
    EXPECT_EQ(operand->GetSountoryInputSource(), nullptr);
    EXPECT_FALSE(factory->IsModified());
}

TEST_F(FactoryWindowTest, ANeverMatchingTargetAsksMakeConnection)
{
    factory->View.Mode = ModeConnect;
    TSountoryInput& time = factory->CreateInput("Time", 0.8, 0, K::Time, D::AllValues);
    // Not's operand takes a Boolean: a time never is one.
    TSountoryNodeInput* operand = not_->FindNodeInput("Operand", nullptr);
    const TCanvasRect frame = factory->GetFrameRect();
    const QPoint timePin(frame.Left, time.GetPinY(frame));
    const QPoint to = PinPoint(*operand, true);
    messages.Answer(MsgAnswer::Cancel);
    Press(timePin);
    MoveHeld(to);
    MoveHeld(to);
    EXPECT_EQ(operand->TouchState, 4);
    Release(to);
    ASSERT_EQ(messages.Count(), 1u);
    EXPECT_EQ(messages.Last().caption, "Make Connection");
    EXPECT_EQ(messages.Last().text, "Values out from the Source of this connection will never match the Target.");
    EXPECT_EQ(operand->GetSountoryInputSource(), nullptr);
}

TEST_F(FactoryWindowTest, AClickOnABackNodeBringsItToTheFront)
{
    ASSERT_EQ(factory->Nodes().front().get(), plus);
    Press(Inside(*not_));
    Release(Inside(*not_));
    EXPECT_EQ(factory->Nodes().front().get(), not_);
    EXPECT_TRUE(factory->IsModified());
}

TEST_F(FactoryWindowTest, HoveringAPinShowsItsHintUntilHintsAreSwitchedOff)
{
    TSountoryNodeInput* operand = plus->FindNodeInput("Operand 1", nullptr);
    Hover(PinPoint(*operand, true));
    EXPECT_EQ(operand->TouchState, 1);
    EXPECT_TRUE(window->View()->HintPopup()->isVisible());
    EXPECT_EQ(window->View()->HintPopup()->text().toStdString(), operand->GetHintText());
    form.Execute(ActionId::SntShowHints);
    EXPECT_FALSE(window->View()->HintPopup()->isVisible());
    EXPECT_EQ(factory->View.ShowHints, 0);
    EXPECT_TRUE(factory->IsModified());
}

TEST_F(FactoryWindowTest, ARightClickWhereNothingIsHitShowsNoMenuAndTheNextOneOnTheFrameDoes)
{
    QMenu* menu = window->View()->ContextMenu();
    // Outside the frame: the menu is made for nothing (every command hidden,
    // the connections' caption reset) and not popped up, so it takes no click.
    RightClick({650, 450});
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_FALSE(menu->isVisible());
    bool anyCommand = false;
    for (QAction* action : menu->actions())
        anyCommand = anyCommand || (!action->isSeparator() && action->isVisible());
    EXPECT_FALSE(anyCommand);
    EXPECT_EQ(MenuItem("pmuConnDel")->text().toStdString(), "Delete Connections");

    const QPoint onFrame(300, 3 + 120);
    RightClick(onFrame);
    ASSERT_EQ(QApplication::activePopupWidget(), menu);
    EXPECT_TRUE(MenuItem("pmuProperties")->isVisible());
    EXPECT_TRUE(MenuItem("pmuAddInput")->isVisible());
    EXPECT_TRUE(MenuItem("pmuAddBuiltinNode")->isVisible());
    EXPECT_FALSE(MenuItem("pmuDelete")->isEnabled());
    menu->hide();
}

// Counts the double-click presses the window is given.
struct DoubleClickCounter : QObject {
    int count = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        count += event->type() == QEvent::MouseButtonDblClick;
        return false;
    }
};

// A right-click on the frame as soon as its menu is closed opens the menu
// again, though it comes as a double click: Qt gives the press, asks for the
// menu and then gives the double-click press. The clicks and Escape go to the
// main window as the window system's, their times set so that every second
// click is a double click whatever the machine's speed.
TEST_F(FactoryWindowTest, ARightClickAsSoonAsTheMenuClosesOpensItAgain)
{
    LongDoubleClickTime doubleClickTime;
    QMenu* menu = window->View()->ContextMenu();
    QWindow* main = form.windowHandle();
    DoubleClickCounter doubleClicks;
    main->installEventFilter(&doubleClicks);
    const QPoint onFrame(300, 3 + 120);
    const QPoint global = Viewport()->mapToGlobal(onFrame);
    const QPoint at = main->mapFromGlobal(global);
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE(round);
        QTest::mousePress(main, Qt::RightButton, Qt::NoModifier, at);
        QTest::mouseRelease(main, Qt::RightButton, Qt::NoModifier, at);
        EXPECT_EQ(doubleClicks.count, (round + 1) / 2);
        ASSERT_EQ(QApplication::activePopupWidget(), menu);
        EXPECT_TRUE(menu->isVisible());
        EXPECT_EQ(menu->pos(), global);
        QTest::keyClick(main, Qt::Key_Escape);
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
        EXPECT_FALSE(menu->isVisible());
    }
}

// Right-clicks that a busy program serves together, before the menu the
// first asked for has come: only the last one's menu shows, where it was
// asked for, made for what that click hit, also when the mouse moved on
// before the menu came.
TEST_F(FactoryWindowTest, OfRightClicksServedTogetherOnlyTheLastShowsItsMenu)
{
    QMenu* menu = window->View()->ContextMenu();
    const QPoint beside(650, 450);
    const QPoint onFrame(300, 3 + 120);
    struct Case {
        const char* name;
        std::vector<QPoint> clicks;
        std::vector<QPoint> movesAfter;
        bool shown;
    };
    for (const Case& c : {Case{"beside, then on the frame", {beside, onFrame}, {}, true},
                          Case{"on the frame, then beside", {onFrame, beside}, {}, false},
                          Case{"on the frame twice", {onFrame, onFrame}, {}, true},
                          Case{"beside, the mouse moved onto the frame", {beside}, {onFrame}, false},
                          Case{"on the frame, the mouse moved beside", {onFrame}, {beside}, true}}) {
        SCOPED_TRACE(c.name);
        for (const QPoint p : c.clicks)
            RightClickServed(p);
        for (const QPoint p : c.movesAfter)
            Hover(p);
        int popups = 0;
        const QMetaObject::Connection counting =
            QObject::connect(menu, &QMenu::aboutToShow, menu, [&popups] { ++popups; });
        QCoreApplication::sendPostedEvents();
        QObject::disconnect(counting);
        if (!c.shown) {
            EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
            EXPECT_EQ(popups, 0);
            continue;
        }
        ASSERT_EQ(QApplication::activePopupWidget(), menu);
        EXPECT_EQ(popups, 1);
        EXPECT_EQ(menu->pos(), Viewport()->mapToGlobal(onFrame));
        EXPECT_TRUE(MenuItem("pmuProperties")->isVisible());
        menu->hide();
    }
}

TEST_F(FactoryWindowTest, TheContextMenuFollowsTheItemAndRunsItsCommands)
{
    QMenu* menu = window->View()->ContextMenu();

    // On Plus: its operands may grow; Help Builtin shows its function's topic.
    Press(Inside(*plus), Qt::RightButton);
    Release(Inside(*plus), Qt::RightButton);
    window->View()->ShowContextMenu(Inside(*plus));
    EXPECT_TRUE(MenuItem("pmuAddInputOperand")->isVisible());
    EXPECT_TRUE(MenuItem("pmuAddInputOperand")->isEnabled());
    EXPECT_FALSE(MenuItem("pmuAddInput")->isVisible());
    MenuItem("pmuAddInputOperand")->trigger();
    menu->hide();
    EXPECT_EQ(plus->CountInputs(), 3);
    EXPECT_TRUE(factory->IsModified());

    // A new input on the frame, through its dialog.
    SetDialogScript([](QDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle().toStdString(), "Input Properties");
        return static_cast<int>(QDialog::Accepted);
    });
    const QPoint onFrame(300, 3 + 120);
    Press(onFrame, Qt::RightButton);
    window->View()->ShowContextMenu(onFrame);
    MenuItem("pmuAddInput")->trigger();
    menu->hide();
    ASSERT_EQ(factory->CountInputs(), 1);
    EXPECT_EQ(factory->Inputs().front()->Name, "Input");
    EXPECT_DOUBLE_EQ(factory->Inputs().front()->GetHeight(), 0.5);
}
