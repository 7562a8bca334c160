#include "music/UnitPlayers.h"
#include "music/document/MDIChildMuzInitProps.h"
#include "music/document/MusicPartsCommands.h"
#include "music/document/UnitMuz.h"
#include "music/gui/DlgMusTree.h"
#include "music/gui/DlgMusic.h"
#include "music/gui/MDIChildMuz.h"
#include "music/gui/MusicArea.h"
#include "music/gui/MusicTreeWidgetSink.h"
#include "music/gui/PlayersNavigator.h"
#include "music/parts/LoopPartMuz.h"
#include "music/parts/PartTreeViews.h"
#include "music/parts/SelectPartMuz.h"
#include "music/parts/SinglePartMuz.h"
#include "music/parts/StartPartMuz.h"
#include "music/parts/TreeDataResult.h"
#include "music/staves/NoteGroup.h"
#include "music/staves/NoteStave.h"
#include "music/symbols/MuzNote.h"
#include "platform/FakeAudioDevice.h"
#include "platform/RecordingMessageService.h"
#include "shell/AudioPlayer.h"
#include "shell/gui/MainForm.h"
#include "shell/gui/MainFormMusic.h"
#include "shell/gui/MainFormPlayers.h"
#include "shell/gui/ModelessDialogsQt.h"
#include "support/TempFolder.h"
#include "support/gui/OkPressedBoxes.h"
#include "support/gui/UserHand.h"
#include "wave/document/WaveFileProps.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QTabBar>
#include <QTest>
#include <QToolBar>
#include <QTreeWidget>

#include <functional>
#include <vector>

namespace {

using A = ActionId;

struct MusicDialogs : ::testing::Test {
    MusicDialogs()
    {
        form.resize(900, 700);
        form.show();
        form.activateWindow();
        QApplication::setActiveWindow(&form);
        unit = form.Music().NewMusic();
        QApplication::processEvents();
    }

    void Run(ActionId id)
    {
        form.UpdateActions();
        form.Execute(id);
        QApplication::processEvents();
    }

    TModelessDialogsQt& Dialogs() { return dynamic_cast<TModelessDialogsQt&>(form.ModelessDialogs()); }
    TDlgMusic& Staves()
    {
        Run(A::MusicDialogStaves);
        return *Dialogs().GetMusicDialog();
    }
    TDlgMusTree& Parts()
    {
        Run(A::MusicDialogParts);
        return *Dialogs().GetMusTreeDialog();
    }

    // Types into a field and leaves it, as a user does.
    static void Type(QLineEdit* edit, const QString& text)
    {
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }
    static void Leave(QWidget* to)
    {
        to->setFocus();
        QApplication::processEvents();
    }

    QTreeWidgetItem* NodeOf(QTreeWidget* tree, const TMusTreeItem* item)
    {
        for (QTreeWidgetItemIterator each(tree); *each; ++each)
            if (TMusicTreeWidgetSink::ItemOf(*each) == item)
                return *each;
        return nullptr;
    }

    RecordingMessageService messages;
    TMainForm form;
    TUnitMuz* unit = nullptr;
};

} // namespace

TEST_F(MusicDialogs, BothAreDialogsOfTheMainWindowNotAboveAll)
{
    // Above the main window yet below the message boxes they raise.
    for (QDialog* dialog : {static_cast<QDialog*>(&Staves()), static_cast<QDialog*>(&Parts())}) {
        EXPECT_EQ(dialog->parentWidget(), &form);
        EXPECT_EQ(dialog->windowType(), Qt::Dialog);
        EXPECT_FALSE(dialog->windowFlags() & Qt::WindowStaysOnTopHint);
    }
}

TEST_F(MusicDialogs, MusicStavesWithOneStaff)
{
    TDlgMusic& dialog = Staves();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.windowTitle(), "Music Staves");
    EXPECT_TRUE(form.Action(A::MusicDialogStaves)->isChecked());
    EXPECT_EQ(dialog.navStave->CountEdit()->text(), "1");
    EXPECT_EQ(dialog.navStave->CursorEdit()->text(), "1");
    for (auto button : {TPlayersNavigator::Delete, TPlayersNavigator::First, TPlayersNavigator::Previous,
                        TPlayersNavigator::Next, TPlayersNavigator::Last, TPlayersNavigator::MovePrev,
                        TPlayersNavigator::MoveNext})
        EXPECT_FALSE(dialog.navStave->ButtonOf(button)->isEnabled()) << button;
    EXPECT_TRUE(dialog.navStave->ButtonOf(TPlayersNavigator::Append)->isEnabled());
    EXPECT_EQ(dialog.editStaveRoomUp->text(), "80");
    // Append: a second staff, the current one now.
    QTest::mouseClick(dialog.navStave->ButtonOf(TPlayersNavigator::Append), Qt::LeftButton);
    EXPECT_EQ(dialog.navStave->CountEdit()->text(), "2");
    EXPECT_EQ(dialog.navStave->CursorEdit()->text(), "2");
    EXPECT_TRUE(dialog.navStave->ButtonOf(TPlayersNavigator::Delete)->isEnabled());
    EXPECT_TRUE(unit->IsModified());
    // Close hides it and unchecks the action.
    QTest::mouseClick(dialog.btnClose, Qt::LeftButton);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_FALSE(form.Action(A::MusicDialogStaves)->isChecked());
}

TEST_F(MusicDialogs, DeletingTheLastOfThreeGroups)
{
    TDlgMusic& dialog = Staves();
    QTest::mouseClick(dialog.navGroup->ButtonOf(TPlayersNavigator::Append), Qt::LeftButton);
    QTest::mouseClick(dialog.navGroup->ButtonOf(TPlayersNavigator::Append), Qt::LeftButton);
    EXPECT_EQ(dialog.navGroup->CursorEdit()->text(), "3");
    QTest::mouseClick(dialog.navGroup->ButtonOf(TPlayersNavigator::Delete), Qt::LeftButton);
    EXPECT_EQ(dialog.navGroup->CountEdit()->text(), "2");
    EXPECT_EQ(dialog.navGroup->CursorEdit()->text(), "2");
}

TEST_F(MusicDialogs, RoomUpBelowItsMinimumIsRefusedAndKeepsTheFocus)
{
    TDlgMusic& dialog = Staves();
    dialog.activateWindow();
    Type(dialog.editStaveRoomUp, "10");
    Leave(dialog.editStaveRoomDown);
    ASSERT_EQ(messages.Count(), 1u);
    EXPECT_EQ(messages.Last().caption, "Input Error");
    EXPECT_EQ(unit->MuzData.GetStartStave()->RoomUp.GetValue(), 80);
    QApplication::processEvents();
    EXPECT_TRUE(dialog.editStaveRoomUp->hasFocus());
    // Leaving again without typing, while it shows what was refused, is refused and said again.
    Leave(dialog.editStaveRoomDown);
    EXPECT_EQ(messages.Count(), 2u);
    EXPECT_EQ(dialog.editStaveRoomUp->text(), "10");
    EXPECT_EQ(unit->MuzData.GetStartStave()->RoomUp.GetValue(), 80);
    // A good value, applied by Apply with the focus staying.
    Type(dialog.editStaveRoomUp, "120");
    QTest::mouseClick(dialog.btnApply, Qt::LeftButton);
    EXPECT_EQ(unit->MuzData.GetStartStave()->RoomUp.GetValue(), 120);
}

TEST_F(MusicDialogs, StemBoxesExcludeEachOther)
{
    TDlgMusic& dialog = Staves();
    TNoteGroup* group = unit->MuzData.GetStartStave()->GetSelectedNoteGroup();
    EXPECT_TRUE(dialog.chkGroupDrawSticksUp->isChecked());
    QTest::mouseClick(dialog.chkGroupDrawSticksDown, Qt::LeftButton);
    EXPECT_FALSE(dialog.chkGroupDrawSticksUp->isChecked());
    EXPECT_TRUE(dialog.chkGroupDrawSticksDown->isChecked());
    EXPECT_EQ(group->GetDrawStickKind(), 1);
    QTest::mouseClick(dialog.chkGroupDrawSticksDown, Qt::LeftButton);
    EXPECT_EQ(group->GetDrawStickKind(), 2);
    EXPECT_FALSE(dialog.chkGroupDrawSticksUp->isChecked() || dialog.chkGroupDrawSticksDown->isChecked());
}

TEST_F(MusicDialogs, GoToPlayerNamesWhatIsMissing)
{
    TDlgMusic& dialog = Staves();
    dialog.cboPlayerSet->setEditText("Nowhere");
    dialog.cboPlayer->setEditText("Piano");
    ASSERT_TRUE(dialog.btnGoToPlayer->isEnabled());
    QTest::mouseClick(dialog.btnGoToPlayer, Qt::LeftButton);
    ASSERT_EQ(messages.Count(), 1u);
    EXPECT_EQ(messages.Last().text, "Cannot find Player Set \"Nowhere\".");
    EXPECT_EQ(messages.Last().caption, "Error");
    EXPECT_EQ(messages.Last().icon, MsgIcon::Stop);
    TUnitPlayers* set = form.Players().NewPlayersSet();
    form.MdiArea()->setActiveSubWindow(form.Music().WindowOf(*unit));
    QApplication::processEvents();
    dialog.cboPlayerSet->setEditText(QString::fromStdString(set->GetName()));
    dialog.cboPlayer->setEditText("Piano");
    QTest::mouseClick(dialog.btnGoToPlayer, Qt::LeftButton);
    ASSERT_EQ(messages.Count(), 2u);
    EXPECT_EQ(messages.Last().text, "Cannot find Player \"Piano\" in Player Set \"Players 1\".");
    // The names typed are the group's.
    EXPECT_EQ(unit->MuzData.GetStartStave()->GetSelectedNoteGroup()->GetPlayerSet(), "Players 1");
    // A player that is there: its window comes to the front.
    dialog.cboPlayer->setEditText(QString::fromStdString(set->GetFirstPlayer()->GetName()));
    QTest::mouseClick(dialog.btnGoToPlayer, Qt::LeftButton);
    EXPECT_EQ(messages.Count(), 2u);
    EXPECT_EQ(form.Players().ActivePlayersUnit(), set);
}

TEST_F(MusicDialogs, MusicPartsVetoesAWrongFieldOnSelectionAndTab)
{
    TMusicPartsCommands commands(*unit);
    TSinglePartMuz* bar = unit->MuzData.GetFirstSinglePart();
    auto* loop = static_cast<TLoopPartMuz*>(commands.AddLoopOrSelect(*bar, true));
    commands.AddSinglePart(*loop, false);
    TDlgMusTree& dialog = Parts();
    dialog.activateWindow();
    QTreeWidgetItem* loopNode = NodeOf(dialog.tvMusParts, loop);
    ASSERT_NE(loopNode, nullptr);
    dialog.tvMusParts->setCurrentItem(loopNode);
    QLineEdit* count = dialog.RowEdit(TPartsRow::Count);
    ASSERT_TRUE(count->isVisibleTo(&dialog));
    EXPECT_EQ(count->text(), "2");
    // Letters typed into the loop's Count, then another node clicked.
    Type(count, "abc");
    QTreeWidgetItem* barNode = NodeOf(dialog.tvMusParts, bar);
    ASSERT_NE(barNode, nullptr);
    dialog.tvMusParts->setFocus();
    dialog.tvMusParts->setCurrentItem(barNode);
    QApplication::processEvents();
    ASSERT_GE(messages.Count(), 1u);
    EXPECT_EQ(messages.Last().text.rfind("In Count: ", 0), 0u);
    EXPECT_EQ(dialog.tvMusParts->currentItem(), loopNode);
    EXPECT_EQ(loop->GetCount().GetValue(), 2);
    // The result tab is refused as long as the text is wrong.
    dialog.tcMusic->setCurrentIndex(1);
    QApplication::processEvents();
    EXPECT_EQ(dialog.tcMusic->currentIndex(), 0);
    EXPECT_EQ(dialog.GetTreeResult(), nullptr);
    // Mended, the count applies and the tab may change.
    Type(count, "3");
    Leave(dialog.tvMusParts);
    EXPECT_EQ(loop->GetCount().GetValue(), 3);
    dialog.tcMusic->setCurrentIndex(1);
    QApplication::processEvents();
    EXPECT_EQ(dialog.tcMusic->currentIndex(), 1);
    EXPECT_NE(dialog.GetTreeResult(), nullptr);
}

TEST_F(MusicDialogs, EnterInAMusicPartsFieldAppliesItAndPlaysNothing)
{
    TMusicPartsCommands commands(*unit);
    auto* loop = static_cast<TLoopPartMuz*>(commands.AddLoopOrSelect(*unit->MuzData.GetFirstSinglePart(), true));
    TDlgMusTree& dialog = Parts();
    dialog.activateWindow();
    QTreeWidgetItem* loopNode = NodeOf(dialog.tvMusParts, loop);
    ASSERT_NE(loopNode, nullptr);
    dialog.tvMusParts->setCurrentItem(loopNode);
    QLineEdit* count = dialog.RowEdit(TPartsRow::Count);
    Type(count, "3");
    QTest::keyClick(count, Qt::Key_Return);
    QApplication::processEvents();
    // Enter is Apply: the field applies where it stands, and the sub tree is not played.
    EXPECT_EQ(loop->GetCount().GetValue(), 3);
    EXPECT_EQ(loopNode->text(0), "repeat 3");
    EXPECT_FALSE(form.Action(A::FilePlay)->isChecked());
    EXPECT_TRUE(dialog.btnApply->isDefault());
    EXPECT_FALSE(dialog.btnPlay->isDefault());
    EXPECT_EQ(messages.Count(), 0u);
}

// The main window deletes its document windows before its dialogs: a field
// still typed into when it goes must not be applied to the music gone.
TEST_F(MusicDialogs, AFieldPendingWhenTheMainWindowGoesReachesNoMusic)
{
    TMusicPartsCommands commands(*unit);
    auto* loop = static_cast<TLoopPartMuz*>(commands.AddLoopOrSelect(*unit->MuzData.GetFirstSinglePart(), true));
    TDlgMusTree& dialog = Parts();
    dialog.tvMusParts->setCurrentItem(NodeOf(dialog.tvMusParts, loop));
    Type(dialog.RowEdit(TPartsRow::Count), "5");
    EXPECT_EQ(loop->GetCount().GetValue(), 2);
    // The fixture's end deletes the main window with the field pending.
}

// A machine without a sound card: the dialogs' Play buttons stay on like the
// main Play, which says why it cannot play; Generate still makes its wave.
TEST_F(MusicDialogs, WithoutADeviceTheirPlayButtonsStayOn)
{
    TempFolder folder;
    form.SetAudioPlayer(std::make_unique<TAudioPlayer>(std::make_unique<FakeAudioDevice>(false), folder.Path().string()));
    TDlgMusic& staves = Staves();
    for (QPushButton* play : {staves.btnStavePlayBeforeFact, staves.btnStavePlayAfterFact,
                              staves.btnGroupPlayBeforeFact, staves.btnGroupPlayAfterFact})
        EXPECT_TRUE(play->isEnabled()) << play->objectName().toStdString();
    for (QPushButton* generate : {staves.btnStaveGenBeforeFact, staves.btnStaveGenAfterFact,
                                  staves.btnGroupGenBeforeFact, staves.btnGroupGenAfterFact})
        EXPECT_TRUE(generate->isEnabled()) << generate->objectName().toStdString();
    TDlgMusTree& parts = Parts();
    parts.tvMusParts->setCurrentItem(parts.tvMusParts->topLevelItem(0));
    EXPECT_TRUE(parts.btnPlay->isEnabled());
    EXPECT_TRUE(parts.btnGen->isEnabled());
    EXPECT_EQ(messages.Count(), 0u);
}

TEST_F(MusicDialogs, MusicPartsShowsBothTabCaptionsWholeOnEitherTab)
{
    TMusicPartsCommands commands(*unit);
    commands.AddLoopOrSelect(*unit->MuzData.GetFirstSinglePart(), true);
    TDlgMusTree& dialog = Parts();
    for (int tab : {0, 1}) {
        dialog.tcMusic->setCurrentIndex(tab);
        // As narrow as the user can make it (the result rows are the widest panel).
        dialog.resize(200, dialog.height());
        QApplication::processEvents();
        for (QTreeWidgetItemIterator each(dialog.tvMusParts); *each; ++each)
            dialog.tvMusParts->setCurrentItem(*each);
        QApplication::processEvents();
        for (int each : {0, 1})
            EXPECT_TRUE(dialog.tcMusic->rect().contains(dialog.tcMusic->tabRect(each)))
                << "tab " << each << " on tab " << tab;
    }
}

// Music Parts at the bottom of the screen grows with the rows of a bar's
// node of the "Music Result" tab: it is moved up to stay whole on the
// screen, and once a node with fewer rows is shown again it has its own size
// and place back.
TEST_F(MusicDialogs, MusicPartsGrownByAResultRowStaysOnTheScreenAndShrinksBack)
{
    TDlgMusTree& dialog = Parts();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    // At the main window's right and bottom edges, moved back to end at the
    // screen's, and framed: no placing of its show waits any more.
    const QRect area = dialog.screen()->availableGeometry();
    ASSERT_TRUE(QTest::qWaitFor([&] {
        return dialog.findChildren<QObject*>("DialogFramePlacer", Qt::FindDirectChildrenOnly).isEmpty() &&
               dialog.frameGeometry().bottomRight() == area.bottomRight();
    }));
    const QSize own = dialog.size();
    const QPoint corner = dialog.frameGeometry().topLeft();

    QTest::mouseClick(dialog.tcMusic, Qt::LeftButton, {}, dialog.tcMusic->tabRect(1).center());
    ASSERT_EQ(dialog.tcMusic->currentIndex(), 1);
    QTreeWidgetItem* bar = dialog.tvMusParts->topLevelItem(0);
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(bar->text(0), "part");
    QTest::mouseClick(dialog.tvMusParts->viewport(), Qt::LeftButton, {},
                      dialog.tvMusParts->visualItemRect(bar).center());
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog.height() > own.height(); }));
    EXPECT_TRUE(QTest::qWaitFor([&] { return area.contains(dialog.frameGeometry()); }))
        << dialog.frameGeometry().bottom() << " below " << area.bottom();

    QTest::mouseClick(dialog.tcMusic, Qt::LeftButton, {}, dialog.tcMusic->tabRect(0).center());
    ASSERT_EQ(dialog.tcMusic->currentIndex(), 0);
    bar = dialog.tvMusParts->topLevelItem(0);
    QTest::mouseClick(dialog.tvMusParts->viewport(), Qt::LeftButton, {},
                      dialog.tvMusParts->visualItemRect(bar).center());
    EXPECT_TRUE(QTest::qWaitFor([&] { return dialog.size() == own; }))
        << dialog.width() << " x " << dialog.height();
    EXPECT_TRUE(QTest::qWaitFor([&] { return dialog.frameGeometry().topLeft() == corner; }));
}

TEST_F(MusicDialogs, MusicResultOfARepeatInThousandsOfMillionsListsItsFirstRepetitions)
{
    TMusicPartsCommands commands(*unit);
    TSinglePartMuz* bar = unit->MuzData.GetFirstSinglePart();
    auto* loop = static_cast<TLoopPartMuz*>(commands.AddLoopOrSelect(*bar, true));
    auto* after = static_cast<TSinglePartMuz*>(commands.AddSinglePart(*loop, false));
    // A quarter note in each bar.
    TNoteStave* stave = unit->MuzData.GetStartStave();
    for (TSinglePartMuz* each : {bar, after})
        unit->MuzData.CreateNote(stave, 0, 4, 0, 0, stave->GetSelectedNoteGroup(), 2, 1, 0, 0, each, 2);
    TDlgMusTree& dialog = Parts();
    dialog.activateWindow();
    dialog.tvMusParts->setCurrentItem(NodeOf(dialog.tvMusParts, loop));
    Type(dialog.RowEdit(TPartsRow::Count), "99999999");
    Leave(dialog.tvMusParts);
    ASSERT_EQ(loop->GetCount().GetValue(), 99999999);
    QTest::mouseClick(dialog.tcMusic, Qt::LeftButton, {}, dialog.tcMusic->tabRect(1).center());
    ASSERT_EQ(dialog.tcMusic->currentIndex(), 1);
    int rows = 0;
    for (QTreeWidgetItemIterator each(dialog.tvMusParts); *each; ++each)
        ++rows;
    const int listed = TResultListing().RepetitionsPerPass;
    EXPECT_EQ(rows, 1 + listed + 1 + 1);
    ASSERT_EQ(dialog.tvMusParts->topLevelItemCount(), 2);
    EXPECT_EQ(dialog.tvMusParts->topLevelItem(0)->child(listed)->text(0),
              QString("repetitions %1 to 99999999, not listed").arg(listed + 1));
    // The bar after the repeat begins where its last repetition ends.
    QTreeWidgetItem* last = dialog.tvMusParts->topLevelItem(1);
    dialog.tvMusParts->scrollToItem(last);
    QTest::mouseClick(dialog.tvMusParts->viewport(), Qt::LeftButton, {},
                      dialog.tvMusParts->visualItemRect(last).center());
    auto* shown = dynamic_cast<TTreeDataResult*>(TMusicTreeWidgetSink::ItemOf(dialog.tvMusParts->currentItem()));
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->GetPartMuz(), after);
    EXPECT_EQ(dialog.RowEdit(TPartsRow::PositionStart)->text(), "24999999.75");
    EXPECT_EQ(dialog.RowEdit(TPartsRow::TimeStart)->text(), "24999999 s");
}

TEST_F(MusicDialogs, MusicPartsRefusesATurnCountTwice)
{
    TMusicPartsCommands commands(*unit);
    auto* select = static_cast<TSelectPartMuz*>(commands.AddLoopOrSelect(*unit->MuzData.GetFirstSinglePart(), false));
    TDlgMusTree& dialog = Parts();
    dialog.activateWindow();
    QTest::mouseClick(dialog.ToolBar1->widgetForAction(dialog.Command(TPartsCommand::AddTurn)), Qt::LeftButton);
    TSelectPartItem* first = select->GetSelectPartItems()->GetNextTurn();
    ASSERT_NE(first->GetNextTurn(), nullptr);
    dialog.tvMusParts->setCurrentItem(NodeOf(dialog.tvMusParts, first));
    QLineEdit* count = dialog.RowEdit(TPartsRow::Count);
    Type(count, "2");
    Leave(dialog.tvMusParts);
    ASSERT_GE(messages.Count(), 1u);
    EXPECT_EQ(messages.Last().text, "In Count: 2 already exist");
    EXPECT_EQ(static_cast<TCountSelectPartItem*>(first)->GetCount().GetValue(), 1);
    EXPECT_TRUE(dialog.HasEditError());
}

TEST_F(MusicDialogs, MusicPartsThreeStateBox)
{
    TMusicPartsCommands commands(*unit);
    TSinglePartMuz* bar = unit->MuzData.GetFirstSinglePart();
    auto* loop = static_cast<TLoopPartMuz*>(commands.AddLoopOrSelect(*bar, true));
    loop->SetEnablePlayAndDraw(false, unit);
    TDlgMusTree& dialog = Parts();
    dialog.tvMusParts->setCurrentItem(NodeOf(dialog.tvMusParts, bar));
    EXPECT_EQ(dialog.chkPlayDraw->checkState(), Qt::PartiallyChecked);
    QTest::mouseClick(dialog.chkPlayDraw, Qt::LeftButton);
    EXPECT_EQ(dialog.chkPlayDraw->checkState(), Qt::Unchecked);
    EXPECT_FALSE(bar->GetEnablePlayAndDraw());
    QTest::mouseClick(dialog.chkPlayDraw, Qt::LeftButton);
    EXPECT_EQ(dialog.chkPlayDraw->checkState(), Qt::PartiallyChecked);
    EXPECT_TRUE(bar->GetEnablePlayAndDraw());
}

TEST_F(MusicDialogs, MusicPartsRefillsOnlyForAnotherMusic)
{
    TDlgMusTree& dialog = Parts();
    QTreeWidgetItem* before = dialog.tvMusParts->topLevelItem(0);
    ASSERT_NE(before, nullptr);
    // The same music activated again: the very same nodes.
    TMDIChildMuz* window = form.Music().WindowOf(*unit);
    form.MusicWindowActivated(window);
    EXPECT_EQ(dialog.tvMusParts->topLevelItem(0), before);
    // A wave window empties it; the music again fills it.
    form.NewWave(TWaveFileProps(2, 44100, 2));
    QApplication::processEvents();
    EXPECT_EQ(dialog.tvMusParts->topLevelItemCount(), 0);
    EXPECT_FALSE(dialog.Command(TPartsCommand::InsertSingle)->isEnabled());
    form.MdiArea()->setActiveSubWindow(window);
    QApplication::processEvents();
    EXPECT_EQ(dialog.tvMusParts->topLevelItemCount(), 1);
}

// A row of the "Music Result" tab belongs to the tab and goes when the tab
// changes, when the dialog is shown again or when another window becomes
// active. Clicked, it leaves the part it stands for as the music's selected
// part, which the structure tab then shows selected, the file records and
// the commands act on; nothing saved, painted or run reads the row gone.
TEST_F(MusicDialogs, AMusicResultRowClickedLeavesItsPartSelectedWhenTheRowGoes)
{
    TempFolder folder;
    TMusicPartsCommands commands(*unit);
    TSinglePartMuz* inner = unit->MuzData.GetFirstSinglePart();
    TPartMuz* loop = commands.AddLoopOrSelect(*inner, true);
    commands.AddSinglePart(*loop, false);
    // A quarter note gives the repeat its length, and so its rows.
    TNoteStave* stave = unit->MuzData.GetStartStave();
    unit->MuzData.CreateNote(stave, 0, 4, 0, 0, stave->GetSelectedNoteGroup(), 2, 1, 0, 0, inner, 2);
    TMDIChildMuz* window = form.Music().WindowOf(*unit);
    TDlgMusTree& dialog = Parts();
    QTreeWidget* tree = dialog.tvMusParts;
    auto clickTab = [&](int tab) {
        QTest::mouseClick(dialog.tcMusic, Qt::LeftButton, {}, dialog.tcMusic->tabRect(tab).center());
    };
    const struct {
        const char* away;
        std::function<void()> go;
    } ways[] = {
        {"the structure tab clicked", [] {}},
        {"closed and shown again",
         [&] {
             QTest::mouseClick(dialog.btnClose, Qt::LeftButton);
             Run(A::MusicDialogParts);
         }},
        {"a wave window active, then the music",
         [&] {
             form.NewWave(TWaveFileProps(2, 44100, 2));
             QApplication::processEvents();
             form.MdiArea()->setActiveSubWindow(window);
             QApplication::processEvents();
         }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.away);
        unit->SetSelMusTreeItem(loop);
        clickTab(1);
        ASSERT_EQ(dialog.tcMusic->currentIndex(), 1);
        // The bar's row in the repeat's second repetition.
        QTreeWidgetItem* row = nullptr;
        for (QTreeWidgetItemIterator each(tree); *each; ++each) {
            const auto* result = dynamic_cast<const TTreeDataResult*>(TMusicTreeWidgetSink::ItemOf(*each));
            if (result && result->GetPartMuz() == inner && result->GetCount() == 2)
                row = *each;
        }
        ASSERT_NE(row, nullptr);
        tree->scrollToItem(row);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(row).center());
        ASSERT_EQ(tree->currentItem(), row);
        way.go();
        ASSERT_TRUE(dialog.isVisible());
        clickTab(0);
        ASSERT_EQ(dialog.tcMusic->currentIndex(), 0);
        EXPECT_EQ(unit->GetSelMusTreeItem(), inner);
        EXPECT_EQ(TMusicTreeWidgetSink::ItemOf(tree->currentItem()), inner);

        const std::string file = folder.File("selected.qbm");
        ASSERT_TRUE(unit->SaveMusic(file));
        TUnitMuz saved("Saved", file);
        std::unique_ptr<TMDIChildMuzInitProps> view;
        std::string message;
        ASSERT_TRUE(saved.LoadMusic(message, view)) << message;
        EXPECT_EQ(saved.GetSelMusTreeItem(), saved.MuzData.GetFirstSinglePart());

        QImage painted(window->Area()->viewport()->size(), QImage::Format_RGB32);
        window->Area()->viewport()->render(&painted);

        // Append Single puts a new bar after the one selected, in the repeat.
        QTest::mouseClick(dialog.ToolBar1->widgetForAction(dialog.Command(TPartsCommand::AppendSingle)),
                          Qt::LeftButton);
        TPartMuz* appended = SiblingsOf(*inner).next;
        ASSERT_NE(appended, nullptr);
        EXPECT_EQ(appended->GetEnclosingLoopOrSelect(), loop);
        EXPECT_EQ(unit->GetSelMusTreeItem(), appended);
    }
}

TEST_F(MusicDialogs, HiddenDialogsHearActivationButNoChanges)
{
    TDlgMusic& staves = Staves();
    TDlgMusTree& parts = Parts();
    Run(A::MusicDialogStaves);
    Run(A::MusicDialogParts);
    ASSERT_FALSE(staves.isVisible());
    ASSERT_FALSE(parts.isVisible());
    // A stave's rooms dragged while the dialog is hidden: it keeps what it showed.
    TNoteStave* stave = unit->MuzData.GetStartStave();
    stave->RoomUp.SetValue(140);
    form.MusicStaveChanged(stave);
    EXPECT_EQ(staves.editStaveRoomUp->text(), "80");
    // Activation reaches them hidden: a second music is shown when they open.
    TUnitMuz* second = form.Music().NewMusic();
    second->MuzData.GetStartStave()->RoomUp.SetValue(95);
    form.MusicWindowActivated(form.Music().WindowOf(*second));
    EXPECT_EQ(staves.Presenter().GetUnitMuz(), second);
    EXPECT_EQ(staves.editStaveRoomUp->text(), "95");
    // Shown, the change notice arrives.
    Run(A::MusicDialogStaves);
    second->MuzData.GetStartStave()->RoomUp.SetValue(101);
    form.MusicStaveChanged(second->MuzData.GetStartStave());
    EXPECT_EQ(staves.editStaveRoomUp->text(), "101");
}

namespace {

// A music whose tree holds a node of every kind, the dialog shown and
// active, and real message boxes that the user answers with OK.
struct MusicPartsFields : MusicDialogs {
    MusicPartsFields()
    {
        TMusicPartsCommands commands(*unit);
        bar = unit->MuzData.GetFirstSinglePart();
        loop = commands.AddLoopOrSelect(*bar, true);
        after = commands.AddSinglePart(*loop, false);
        TPartMuz* last = commands.AddSinglePart(*after, false);
        select = static_cast<TSelectPartMuz*>(commands.AddLoopOrSelect(*last, false));
        commands.AddTurn(*select);
        secondTurn = select->GetSelectPartItems()->GetNextTurn()->GetNextTurn();
        dialog = &Parts();
        tree = dialog->tvMusParts;
        dialog->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(dialog));
        tree->expandAll();
    }

    void Click(const TMusTreeItem* item)
    {
        QTreeWidgetItem* node = NodeOf(tree, item);
        ASSERT_NE(node, nullptr);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(node).center());
    }
    // Typed over, as the user clicks into the field and types.
    static void TypeInto(QLineEdit* field, const QString& text)
    {
        QTest::mouseClick(field, Qt::LeftButton);
        field->selectAll();
        QTest::keyClicks(field, text);
    }
    // Every value the panel shows of the item, and the Basic Tempo.
    std::vector<std::string> Stored(const TMusTreeItem* item) const
    {
        std::vector<std::string> values{unit->MuzData.Tempo.GetText()};
        for (const TPartsRowView& row : PartsNodeViewOf(item).rows)
            values.push_back(row.text);
        return values;
    }
    bool FocusBackIn(QLineEdit* field) const
    {
        return QTest::qWaitFor([field] { return field->hasFocus(); });
    }

    TPartMuz* bar = nullptr;
    TPartMuz* loop = nullptr;
    TPartMuz* after = nullptr;
    TSelectPartMuz* select = nullptr;
    TMusTreeItem* secondTurn = nullptr;
    TDlgMusTree* dialog = nullptr;
    QTreeWidget* tree = nullptr;
};

} // namespace

// Letters in a repeat's Count, then a click on the part below it: after the
// message the repeat stays the node the tree shows, and so the one the
// commands act on.
TEST_F(MusicPartsFields, AClickOnAnotherNodeLeavesTheTreeOnTheWrongField)
{
    OkPressedBoxes boxes(&form);
    Click(loop);
    QLineEdit* count = dialog->RowEdit(TPartsRow::Count);
    TypeInto(count, "xyz");
    Click(bar);
    ASSERT_TRUE(FocusBackIn(count));
    EXPECT_EQ(boxes.texts, std::vector<std::string>{"In Count: Invalid value: \"xyz\"."});
    QTreeWidgetItem* loopNode = NodeOf(tree, loop);
    EXPECT_EQ(tree->currentItem(), loopNode);
    EXPECT_EQ(tree->selectedItems(), QList<QTreeWidgetItem*>{loopNode});
    EXPECT_EQ(count->text(), "xyz");
    EXPECT_EQ(static_cast<TLoopPartMuz*>(loop)->GetCount().GetValue(), 2);
    // Clicked again without mending it: told again, and still on the repeat.
    Click(bar);
    ASSERT_TRUE(FocusBackIn(count));
    EXPECT_EQ(boxes.texts.size(), 2u);
    EXPECT_EQ(tree->selectedItems(), QList<QTreeWidgetItem*>{loopNode});
    // Add > Repeat takes the field first, as leaving it would: refused again,
    // told again, and nothing wrapped.
    QWidget* addLoop = dialog->ToolBar1->widgetForAction(dialog->Command(TPartsCommand::AddLoop));
    TPartMuz* parent = loop->GetParent();
    QTest::mouseClick(addLoop, Qt::LeftButton);
    ASSERT_TRUE(FocusBackIn(count));
    EXPECT_EQ(boxes.texts.size(), 3u);
    EXPECT_EQ(loop->GetParent(), parent);
    // Mended, it is taken, and then the repeat shown is wrapped.
    TypeInto(count, "3");
    QTest::mouseClick(addLoop, Qt::LeftButton);
    EXPECT_EQ(static_cast<TLoopPartMuz*>(loop)->GetCount().GetValue(), 3);
    ASSERT_NE(loop->GetParent(), nullptr);
    EXPECT_EQ(loop->GetParent()->GetPartMuzKind(), partMuzLoop);
    EXPECT_EQ(bar->GetParent(), loop);
    // The part is now shown when clicked, not renamed.
    tree->expandAll();
    Click(bar);
    EXPECT_EQ(tree->currentItem(), NodeOf(tree, bar));
    EXPECT_TRUE(dialog->RowEdit(TPartsRow::TempoStart)->isVisible());
    EXPECT_FALSE(count->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), tree);
    EXPECT_EQ(boxes.texts.size(), 3u);
}

// Every field of every kind of node, and the Basic Tempo, refused as the
// user leaves it with Tab or a click on another node, or applies it with
// Enter: one message, the values kept, the field showing the wrong text (a
// Count another turn has: the turn's own again), the focus back in it and
// the tree on its node.
TEST_F(MusicPartsFields, EveryRefusedFieldKeepsTheUserOnItsNode)
{
    struct Case {
        const char* name;
        TMusTreeItem* item; // none: the Basic Tempo, with a part shown
        TPartsRow row;
        QString text;
        std::string message; // how it begins
        QString shown;       // empty: the text typed
    };
    const Case cases[] = {
        {"part's Tempo Start", after, TPartsRow::TempoStart, "0", "In Tempo Start: ", {}},
        {"part's Tempo End", after, TPartsRow::TempoEnd, "slow", "In Tempo End: ", {}},
        {"repeat's Count", loop, TPartsRow::Count, "xyz", "In Count: Invalid value: \"xyz\".", {}},
        {"repeat's Count of 0", loop, TPartsRow::Count, "0", "In Count: ", {}},
        {"repeat's Tempo Start", loop, TPartsRow::TempoStart, "-1", "In Tempo Start: ", {}},
        {"repeat's Tempo End", loop, TPartsRow::TempoEnd, "x", "In Tempo End: ", {}},
        {"turns part's Tempo Start", select, TPartsRow::TempoStart, "y", "In Tempo Start: ", {}},
        {"turns part's Tempo End", select, TPartsRow::TempoEnd, "0", "In Tempo End: ", {}},
        {"turn's Count", secondTurn, TPartsRow::Count, "two", "In Count: ", {}},
        {"turn's Count another turn has", secondTurn, TPartsRow::Count, "1", "In Count: 1 already exist", "2"},
        {"turn's Pitch", secondTurn, TPartsRow::Pitch, "up", "In Pitch: ", {}},
        {"turn's Pitch past every note", secondTurn, TPartsRow::Pitch, "152",
         "In Pitch: The pitch shift must lie between -151 and 151.", {}},
        {"turn's Tempo", secondTurn, TPartsRow::Tempo, "0", "In Tempo: ", {}},
        {"Basic Tempo", nullptr, TPartsRow::Count, "0", "In Basic Tempo: ", {}},
    };
    for (bool lastActiveAgain : {false, true}) {
        OkPressedBoxes boxes(&form, lastActiveAgain);
        for (const Case& c : cases) {
            for (const char* leaving : {"Tab", "a click on another node", "Enter"}) {
                SCOPED_TRACE(std::string(c.name) + ", left by " + leaving +
                             (lastActiveAgain ? ", the dialog active again after the box" : ""));
                dialog->FillTree();
                tree->expandAll();
                const TMusTreeItem* shownItem = c.item ? c.item : after;
                Click(shownItem);
                QTreeWidgetItem* node = NodeOf(tree, shownItem);
                ASSERT_EQ(tree->currentItem(), node);
                QLineEdit* field = c.item ? dialog->RowEdit(c.row) : dialog->editTempoTime;
                ASSERT_TRUE(field->isVisible());
                const std::vector<std::string> stored = Stored(c.item);
                const size_t told = boxes.texts.size();
                TypeInto(field, c.text);
                if (leaving == std::string("Tab"))
                    QTest::keyClick(field, Qt::Key_Tab);
                else if (leaving == std::string("Enter"))
                    QTest::keyClick(field, Qt::Key_Return);
                else
                    Click(shownItem == after ? loop : after);
                ASSERT_TRUE(FocusBackIn(field));
                QApplication::processEvents();
                ASSERT_EQ(boxes.texts.size(), told + 1);
                EXPECT_EQ(boxes.texts.back().rfind(c.message, 0), 0u) << boxes.texts.back();
                EXPECT_EQ(Stored(c.item), stored);
                EXPECT_EQ(field->text(), c.shown.isEmpty() ? c.text : c.shown);
                EXPECT_EQ(tree->currentItem(), node);
                EXPECT_EQ(tree->selectedItems(), QList<QTreeWidgetItem*>{node});
            }
        }
    }
}

// Each text field of Music Staves left with Tab, as a user does, a real box
// answered with OK: a refused value leaves the staff or group as it was, the
// text typed in the field and the focus in it; a staff's rooms take its
// least room itself.
TEST_F(MusicDialogs, MusicStavesFieldsRefuseOrTakeTheirValues)
{
    TDlgMusic& dialog = Staves();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    TNoteStave* stave = unit->MuzData.GetStartStave();
    TNoteGroup* group = stave->GetSelectedNoteGroup();
    struct Case {
        QLineEdit* field;
        std::function<std::string()> stored;
        QString text;
        std::string message; // empty: taken
    };
    const auto roomUp = [stave] { return stave->RoomUp.GetText(); };
    const auto roomDown = [stave] { return stave->RoomDown.GetText(); };
    const Case cases[] = {
        {dialog.editStaveRoomUp, roomUp, "10", "In Room Up: Value must be more than 29."},
        {dialog.editStaveRoomUp, roomUp, "29", "In Room Up: Value must be more than 29."},
        {dialog.editStaveRoomUp, roomUp, "30", {}},
        {dialog.editStaveRoomDown, roomDown, "low", "In Room Down: Invalid value: \"low\"."},
        {dialog.editStaveRoomDown, roomDown, "29", "In Room Down: Value must be more than 29."},
        {dialog.editStaveRoomDown, roomDown, "30", {}},
        {dialog.editPlayFreqFactor, [group] { return group->FreqFactor.GetText(); }, "high", "In Frequency Factor: "},
        {dialog.editPlayVolumeFactor, [group] { return group->VolumeFactor.GetText(); }, "loud", "In Volume Factor: "},
    };
    for (bool lastActiveAgain : {false, true}) {
        OkPressedBoxes boxes(&form, lastActiveAgain);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.field->objectName().toStdString() + " " + c.text.toStdString() +
                         (lastActiveAgain ? ", the dialog active again after the box" : ""));
            const std::string before = c.stored();
            const size_t told = boxes.texts.size();
            QTest::mouseClick(c.field, Qt::LeftButton);
            c.field->selectAll();
            QTest::keyClicks(c.field, c.text);
            QTest::keyClick(c.field, Qt::Key_Tab);
            QApplication::processEvents();
            if (c.message.empty()) {
                EXPECT_EQ(boxes.texts.size(), told);
                EXPECT_EQ(c.stored(), c.text.toStdString());
                EXPECT_FALSE(c.field->hasFocus());
                continue;
            }
            EXPECT_TRUE(QTest::qWaitFor([&c] { return c.field->hasFocus(); }));
            ASSERT_EQ(boxes.texts.size(), told + 1);
            EXPECT_EQ(boxes.texts.back().rfind(c.message, 0), 0u) << boxes.texts.back();
            EXPECT_EQ(c.stored(), before);
            EXPECT_EQ(c.field->text(), c.text);
            // Mended with the old value, the field is left without a word.
            c.field->selectAll();
            QTest::keyClicks(c.field, QString::fromStdString(before));
            QTest::keyClick(c.field, Qt::Key_Tab);
            QApplication::processEvents();
            EXPECT_EQ(boxes.texts.size(), told + 1);
            EXPECT_EQ(c.stored(), before);
        }
    }
}

// A value typed into a field of either music dialog and not left yet makes
// the main window's Save do something, and is taken before the music is
// written: a click on the tool bar takes no focus from the dialog's field.
TEST_F(MusicDialogs, AFieldNotYetLeftIsSavedByTheMainWindowsSave)
{
    TempFolder folder;
    const std::string file = folder.File("song.qbm");
    unit->SetFileName(file);
    TMusicPartsCommands commands(*unit);
    auto* loop = static_cast<TLoopPartMuz*>(commands.AddLoopOrSelect(*unit->MuzData.GetFirstSinglePart(), true));
    TDlgMusic& staves = Staves();
    TDlgMusTree& parts = Parts();
    parts.tvMusParts->setCurrentItem(NodeOf(parts.tvMusParts, loop));
    Run(A::FileSave);
    QAction* save = form.Action(A::FileSave);
    QWidget* saveButton = form.ToolBar("ToolBarBasic")->widgetForAction(save);
    using Stored = std::function<std::string(const TUnitMuz&)>;
    const struct {
        const char* what;
        QLineEdit* field;
        QString text;
        Stored stored;
    } cases[] = {
        {"Room Up in Music Staves", staves.editStaveRoomUp, "50",
         [](const TUnitMuz& music) { return music.MuzData.GetStartStave()->RoomUp.GetText(); }},
        {"the Count of a repeat in Music Parts", parts.RowEdit(TPartsRow::Count), "3",
         [](const TUnitMuz& music) {
             return static_cast<const TLoopPartMuz*>(music.MuzData.GetStartPartMuz()->GetPartMuz())
                 ->GetCount()
                 .GetText();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_FALSE(unit->IsModifiedOrNew());
        ASSERT_TRUE(QTest::qWaitFor([save] { return !save->isEnabled(); }));
        Type(c.field, c.text);
        ASSERT_TRUE(QTest::qWaitFor([save] { return save->isEnabled(); }));
        QTest::mouseClick(saveButton, Qt::LeftButton);
        QApplication::processEvents();
        EXPECT_EQ(c.stored(*unit), c.text.toStdString());
        EXPECT_FALSE(unit->IsModifiedOrNew());
        TUnitMuz written("x", file);
        std::string error;
        std::unique_ptr<TMDIChildMuzInitProps> view;
        ASSERT_TRUE(written.LoadMusic(error, view)) << error;
        EXPECT_EQ(c.stored(written), c.text.toStdString());
    }
    EXPECT_EQ(messages.Count(), 0u);
}

// Names are compared exactly: a player set's name typed in another case than
// an open set's stays as typed when the field is left, not put right by the
// list's own matching.
TEST_F(MusicDialogs, ANameTypedIntoMusicStavesStaysAsTyped)
{
    form.Players().NewPlayersSet();
    form.MdiArea()->setActiveSubWindow(form.Music().WindowOf(*unit));
    TDlgMusic& dialog = Staves();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    ASSERT_EQ(dialog.cboPlayerSet->findText("Players 1"), 0);
    TypeWithoutLeaving(dialog.cboPlayerSet->lineEdit(), "players 1");
    QTest::keyClick(dialog.cboPlayerSet->lineEdit(), Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_EQ(dialog.cboPlayerSet->currentText(), "players 1");
    EXPECT_EQ(unit->MuzData.GetStartStave()->GetSelectedNoteGroup()->GetPlayerSet(), "players 1");
}

// A field of either music dialog typed into, and a press on another window
// of the program while the dialog is still the active one, as fluxbox hands
// a click over before it makes the clicked window active: the field is left
// by the press, before the press acts. Taken, the press goes on (the Window
// menu opens); refused, it is told once and goes no further (no menu, the
// other music not made active), and the user is back in the field.
TEST_F(MusicDialogs, APressOnAnotherWindowLeavesTheFieldBeforeItActs)
{
    TUnitMuz* other = form.Music().NewMusic();
    QMdiSubWindow* ours = form.Music().WindowOf(*unit);
    QWidget* otherMusic = form.Music().WindowOf(*other)->widget();
    QMenuBar* bar = form.menuBar();
    QAction* windowMenu = nullptr;
    for (QAction* each : bar->actions())
        if (each->text() == "&Window")
            windowMenu = each;
    ASSERT_NE(windowMenu, nullptr);
    TDlgMusic& staves = Staves();
    TDlgMusTree& parts = Parts();
    const struct {
        const char* what;
        QDialog* dialog;
        QLineEdit* field;
        QString good;
        std::function<std::string()> stored;
    } cases[] = {
        {"Basic Tempo in Music Parts", &parts, parts.editTempoTime, "41 s", [this] { return unit->MuzData.Tempo.GetText(); }},
        {"Room Up in Music Staves", &staves, staves.editStaveRoomUp, "55",
         [this] { return unit->MuzData.GetStartStave()->RoomUp.GetText(); }},
    };
    OkPressedBoxes boxes(&form);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        form.MdiArea()->setActiveSubWindow(ours);
        c.dialog->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(c.dialog));
        const std::string before = c.stored();
        const auto backInField = [&c] {
            return QTest::qWaitForWindowActive(c.dialog) && QTest::qWaitFor([&c] { return c.field->hasFocus(); });
        };
        // Refused by a press on the main window's menu bar, then by one on the other music.
        const std::pair<QWidget*, QPoint> presses[] = {{bar, bar->actionGeometry(windowMenu).center()},
                                                       {otherMusic, otherMusic->rect().center()}};
        for (const auto& [widget, at] : presses) {
            const size_t told = boxes.texts.size();
            TypeWithoutLeaving(c.field, "loud");
            QTest::mouseClick(widget, Qt::LeftButton, {}, at);
            ASSERT_EQ(boxes.texts.size(), told + 1);
            EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
            EXPECT_EQ(form.MdiArea()->activeSubWindow() ? form.MdiArea()->activeSubWindow() : ours, ours);
            EXPECT_TRUE(backInField());
            EXPECT_EQ(c.field->text(), "loud");
            EXPECT_EQ(c.stored(), before);
        }
        // Taken by the press, before the menu it opens.
        TypeWithoutLeaving(c.field, c.good);
        const size_t told = boxes.texts.size();
        QTest::mousePress(bar, Qt::LeftButton, {}, bar->actionGeometry(windowMenu).center());
        EXPECT_EQ(c.stored(), c.good.toStdString());
        EXPECT_EQ(boxes.texts.size(), told);
        if (QWidget* menu = QApplication::activePopupWidget())
            menu->close();
        QTest::mouseRelease(bar, Qt::LeftButton, {}, bar->actionGeometry(windowMenu).center());
        QApplication::processEvents();
    }
    EXPECT_EQ(other->MuzData.Tempo.GetText(), "1 s");
}

// Another music made the active one while a field of Music Staves waits with
// a value the dialog refuses, by the window manager's own activation (the main
// window given back its focus) rather than a press: told once, also when the
// activation comes while the box is up, and that music's window gives way to
// the field's, the dialog showing it with the text typed and the user back in
// the field.
TEST_F(MusicDialogs, AnotherMusicMadeActiveWhileAFieldIsRefusedGivesWay)
{
    TUnitMuz* other = form.Music().NewMusic();
    QMdiSubWindow* ours = form.Music().WindowOf(*unit);
    QMdiSubWindow* theirs = form.Music().WindowOf(*other);
    TDlgMusic& staves = Staves();
    OkPressedBoxes boxes(&form);
    for (bool whileBoxIsUp : {false, true}) {
        SCOPED_TRACE(whileBoxIsUp ? "made active while the box is up" : "made active");
        form.MdiArea()->setActiveSubWindow(ours);
        staves.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&staves));
        const size_t told = boxes.texts.size();
        TypeWithoutLeaving(staves.editStaveRoomUp, "loud");
        if (whileBoxIsUp) {
            // Left by a press on the main window; its activation follows while the box is up.
            boxes.whileShown = [this, theirs] { form.MdiArea()->setActiveSubWindow(theirs); };
            QTest::mouseClick(form.menuBar(), Qt::LeftButton, {}, QPoint(2, 2));
            boxes.whileShown = nullptr;
        } else {
            form.MdiArea()->setActiveSubWindow(theirs);
        }
        ASSERT_EQ(boxes.texts.size(), told + 1);
        EXPECT_EQ(boxes.texts.back().rfind("In Room Up: ", 0), 0u) << boxes.texts.back();
        EXPECT_TRUE(QTest::qWaitFor([this, ours] { return form.MdiArea()->currentSubWindow() == ours; }));
        EXPECT_TRUE(QTest::qWaitForWindowActive(&staves));
        EXPECT_TRUE(QTest::qWaitFor([&staves] { return staves.editStaveRoomUp->hasFocus(); }));
        EXPECT_EQ(staves.Presenter().GetUnitMuz(), unit);
        EXPECT_EQ(staves.editStaveRoomUp->text(), "loud");
        EXPECT_EQ(boxes.texts.size(), told + 1);
        // Mended, the field is taken; nothing waits any more.
        staves.editStaveRoomUp->selectAll();
        QTest::keyClicks(staves.editStaveRoomUp, "80");
        QTest::keyClick(staves.editStaveRoomUp, Qt::Key_Tab);
    }
    EXPECT_EQ(unit->MuzData.GetStartStave()->RoomUp.GetText(), "80");
}
