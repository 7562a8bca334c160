#include "StandInWindow.h"

#include "foundation/commands/ActionCatalogue.h"
#include "foundation/gui/CustomCursors.h"
#include "foundation/gui/PanelStatusBar.h"
#include "foundation/gui/ToolBarIcons.h"
#include "platform/RecordingMessageService.h"
#include "shell/DocumentKind.h"
#include "shell/MenuLayout.h"
#include "shell/ModelessDialogs.h"
#include "shell/gui/ApplicationIdentity.h"
#include "shell/gui/MainForm.h"
#include "shell/gui/MainFormHosts.h"
#include "shell/gui/NormalCursorMessages.h"
#include "support/TempFolder.h"
#include "support/gui/QtPrinters.h"
#include "support/gui/EventWatch.h"
#include "support/gui/LongDoubleClickTime.h"
#include "support/gui/ModalDialog.h"
#include "support/gui/UserHand.h"
#include "wave/MainFormAccess.h"
#include "wave/display/StatusTexts.h"
#include "wave/document/UnitWave.h"
#include "wave/document/WaveDocumentHost.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QImage>
#include <QKeySequence>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPaintEvent>
#include <QPointer>
#include <QTest>
#include <QToolBar>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <tuple>

namespace {

using A = ActionId;

struct MainFormTest : ::testing::Test {
    MainFormTest()
    {
        form.show();
        // The Edit Name box, shown at start, comes once the main window is on the screen.
        if (QTest::qWaitForWindowExposed(&form))
            QCoreApplication::processEvents();
        form.activateWindow();
        QApplication::setActiveWindow(&form);
        form.UpdateActions();
    }

    TStandInWindow* Open(unsigned char kind, const std::string& name, const std::string& file = "")
    {
        auto* window = new TStandInWindow(form, kind, name, file);
        form.AddChildWindow(window);
        form.UpdateActions();
        return window;
    }

    // Counts how often each action's handler ran.
    void Watch(std::initializer_list<ActionId> ids)
    {
        for (ActionId id : ids)
            form.SetActionHandler(id, [this, id] { ++ran[id]; });
    }

    void Press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : &form;
        QTest::keyClick(target, static_cast<Qt::Key>(key), modifiers);
    }

    bool MenuShown(const char* name) { return form.Menu(name)->menuAction()->isVisible(); }

    RecordingMessageService messages;
    TMainForm form;
    std::map<ActionId, int> ran;
};

} // namespace

TEST_F(MainFormTest, StartsWithTheProductTitleAndNoKindMenu)
{
    EXPECT_EQ(form.windowTitle(), "Quarbel 9.1");
    form.FormShow("");
    EXPECT_EQ(messages.Count(), 0u);
    for (const char* menu : {"MenuEdit", "MenuView", "MenuMake", "MenuEffects", "MenuMusic", "MenuFactory", "MenuWindow"})
        EXPECT_FALSE(MenuShown(menu)) << menu;
    for (const char* menu : {"MenuFile", "MenuProject", "MenuHelp"})
        EXPECT_TRUE(MenuShown(menu)) << menu;
    for (const TToolBarInfo& bar : ToolBarLayout())
        EXPECT_EQ(form.ToolBar(bar.name)->isHidden(), !bar.top) << bar.name;
    EXPECT_EQ(form.States().lastKind, documentKindNone);
    EXPECT_FALSE(form.Action(A::FileSave)->isEnabled());
    EXPECT_FALSE(form.Action(A::DuplicateWave)->isVisible());
    // The Edit Name dialog is shown at start.
    EXPECT_TRUE(form.Action(A::EditNameAction)->isChecked());
    EXPECT_EQ(form.GetValidationCounter(), 0);
    EXPECT_EQ(form.NextValidationStamp(), 1);
}

// The window manager shows each window's own icon: the Edit Name dialog,
// shown while the form is built, and the boxes and help window without a parent
// carry the program's icon, not the platform's blank one.
TEST_F(MainFormTest, EveryWindowCarriesTheProgramIcon)
{
    auto* editName = form.findChild<QWidget*>("DlgEditName");
    ASSERT_NE(editName, nullptr);
    ASSERT_TRUE(editName->isVisible());
    ASSERT_NE(editName->windowHandle(), nullptr);
    const QImage program = form.windowIcon().pixmap(32, 32).toImage();
    ASSERT_FALSE(program.isNull());
    EXPECT_TRUE(editName->windowHandle()->icon().pixmap(32, 32).toImage() == program);
    QWidget parentless;
    EXPECT_TRUE(parentless.windowIcon().pixmap(32, 32).toImage() == program);
}

// The form itself hides the kind menus and toolbars; the first update hides Window and Factory too.
TEST(MainFormStart, TheFormHidesTheKindMenusBeforeAnyUpdate)
{
    RecordingMessageService messages;
    TMainForm form;
    for (const char* menu : {"MenuEdit", "MenuView", "MenuMake", "MenuEffects", "MenuMusic"})
        EXPECT_FALSE(form.Menu(menu)->menuAction()->isVisible()) << menu;
    for (const char* menu : {"MenuFile", "MenuProject", "MenuFactory", "MenuWindow", "MenuHelp"})
        EXPECT_TRUE(form.Menu(menu)->menuAction()->isVisible()) << menu;
    for (const TToolBarInfo& bar : ToolBarLayout())
        EXPECT_EQ(form.ToolBar(bar.name)->isHidden(), !bar.top) << bar.name;
}

TEST_F(MainFormTest, CommandLineChoosesTheOpener)
{
    std::vector<std::string> opened;
    form.Openers().openFactory = [&](const std::string& f) { opened.push_back("factory " + f); };
    form.Openers().openWave = [&](const std::string& f) { opened.push_back("wave " + f); };

    // The openers get the name made whole from the folder the program started in.
    const std::string here = std::filesystem::current_path().string() + "/";
    form.FormShow("x.QBF");
    EXPECT_EQ(opened, std::vector<std::string>{"factory " + here + "x.QBF"});
    EXPECT_EQ(messages.Count(), 0u);

    form.FormShow("readme");
    ASSERT_EQ(messages.Count(), 2u);
    EXPECT_EQ(messages.All()[0].text, "Cannot read the file: \"readme\" File has no extension");
    EXPECT_EQ(messages.All()[1].text, "Invalid extension \"readme\" used.");

    messages.Clear();
    form.FormShow("a.b.wav");
    EXPECT_EQ(messages.Count(), 0u);
    EXPECT_EQ(opened, (std::vector<std::string>{"factory " + here + "x.QBF", "wave " + here + "a.b.wav"}));
    form.FormShow("/tmp/a.b/c.wav");
    EXPECT_EQ(opened.back(), "wave /tmp/a.b/c.wav");
    form.FormShow("a.wav.txt");
    ASSERT_EQ(messages.Count(), 1u);
    EXPECT_EQ(messages.Last().text, "Invalid extension \"txt\" used.");
    EXPECT_EQ(opened.size(), 3u);
}

// A folder before ".." that does not exist refuses the name as the shell does,
// though the file it names lies beside it: one File Error, nothing opened. A
// bad extension is the one failure told, the folder never looked at.
TEST_F(MainFormTest, CommandLineThroughAMissingFolderOpensNothing)
{
    TempFolder folder;
    WriteWholeFile(folder.File("song.qbm"), "x");
    std::vector<std::string> opened;
    auto note = [&](const char* kind) { return [&opened, kind](const std::string& f) { opened.push_back(kind + f); }; };
    form.Openers().openProject = note("project ");
    form.Openers().openPlayers = note("players ");
    form.Openers().openFactory = note("factory ");
    form.Openers().openMusic = note("music ");
    form.Openers().openWave = note("wave ");

    const std::string given = folder.File("missing/../song.qbm");
    auto texts = [&] {
        std::vector<std::string> shown;
        for (const auto& message : messages.All()) {
            shown.push_back(message.text);
            EXPECT_EQ(message.caption, "File Error") << message.text;
            EXPECT_EQ(message.icon, MsgIcon::Information) << message.text;
        }
        messages.Clear();
        return shown;
    };
    form.FormShow(given);
    EXPECT_EQ(texts(), std::vector<std::string>{"Cannot read the file: \"" + given + "\": The folder \"" +
                                                folder.File("missing") + "\" does not exist."});
    EXPECT_EQ(opened, std::vector<std::string>{});
    EXPECT_EQ(form.CountChildWindows(), 0);

    form.FormShow(folder.File("missing/../song.txt"));
    EXPECT_EQ(texts(), std::vector<std::string>{"Invalid extension \"txt\" used."});
    EXPECT_EQ(opened, std::vector<std::string>{});
}

TEST_F(MainFormTest, ThreeStatusBarsWithTheirPanelWidths)
{
    const std::vector<std::pair<TPanelStatusBar*, std::vector<int>>> bars = {
        {form.StatusBarWave(), {300, 160, 75, 70, 45, 24, 65, 60}},
        {form.StatusBarMuz(), {300, 100, 70, 80, 50, 70, 80, 60}},
        {form.StatusBarFact(), {300, 160, 50}},
    };
    for (const auto& [bar, widths] : bars) {
        ASSERT_EQ(bar->PanelCount(), static_cast<int>(widths.size())) << bar->objectName().toStdString();
        // Never narrower than given; the wave's panels may grow to hold their texts.
        for (int i = 0; i < bar->PanelCount(); ++i)
            EXPECT_GE(bar->PanelWidth(i), widths[i]) << bar->objectName().toStdString() << " " << i;
        EXPECT_TRUE(bar->isHidden());
    }
    EXPECT_EQ(form.StatusBarWave()->Panel(1)->frameShadow(), QFrame::Raised);
    EXPECT_EQ(form.StatusBarWave()->Panel(2)->frameShadow(), QFrame::Sunken);
}

// The widths were measured for another platform's font: each panel of the wave
// bar is widened to hold its widest text in the font in use.
TEST_F(MainFormTest, WavePanelsHoldTheirWidestTextsInTheFontInUse)
{
    TPanelStatusBar* bar = form.StatusBarWave();
    // A font larger than any the widths were measured for.
    QFont large = bar->Panel(2)->font();
    large.setPointSize(large.pointSize() * 2);
    TPanelStatusBar big("Big", {300, 160, 75, 70, 45, 24, 65, 60}, 1);
    for (int i = 0; i < big.PanelCount(); ++i)
        big.Panel(i)->setFont(large);
    const auto widest = TUnitWave::WidestWaveStatusTexts();
    for (int i = 0; i < 6; ++i)
        big.FitPanel(i + 2, widest[static_cast<size_t>(i)]);
    // The main window's bar was fitted when it was made.
    for (TPanelStatusBar* b : {bar, &big}) {
        for (int i = 0; i < 6; ++i) {
            for (const std::string& text : widest[static_cast<size_t>(i)]) {
                QString shown = QString::fromStdString(text);
                EXPECT_GE(b->PanelWidth(i + 2), TPanelStatusBar::WidthFor(b->Panel(i + 2), shown)) << text;
            }
        }
    }
    EXPECT_GT(big.PanelWidth(2), 75);
    // Texts a user met cut: a position, and the length of ten minutes of sound.
    EXPECT_GE(bar->PanelWidth(2), TPanelStatusBar::WidthFor(bar->Panel(2), "10:00.12345"));
    TLabelStatusPanel position(big.Panel(1));
    for (const auto& [width, widestText, seen] :
         {std::tuple{WaveformStatusWidth, WidestWaveformStatusText(), std::string("(1.17522 s, 25.34 %)")},
          std::tuple{VolumeStatusWidth, WidestVolumeStatusText(),
                     std::string("(10:00.12345, 10.12 kHz ): -12.3 dB")}}) {
        position.SetWidth(width, widestText);
        EXPECT_GE(big.PanelWidth(1), width);
        EXPECT_GE(big.PanelWidth(1), TPanelStatusBar::WidthFor(big.Panel(1), QString::fromStdString(widestText)));
        EXPECT_GE(big.PanelWidth(1), TPanelStatusBar::WidthFor(big.Panel(1), QString::fromStdString(seen)));
    }
}

TEST_F(MainFormTest, CarriesExactlyTheCatalogueActionsMenusAndToolBars)
{
    std::set<QString> names;
    for (QAction* action : form.findChildren<QAction*>(Qt::FindDirectChildrenOnly))
        if (!action->objectName().isEmpty() && FindActionByName(action->objectName().toStdString()) != A::Count)
            names.insert(action->objectName());
    EXPECT_EQ(names.size(), 162u);

    QStringList menuTitles;
    for (QAction* action : form.menuBar()->actions())
        menuTitles << action->text();
    EXPECT_EQ(menuTitles, (QStringList{"&File", "&Project", "&Edit", "&View", "&Make", "&Effects", "M&usic",
                                       "F&actory", "&Window", "&Help"}));

    QStringList toolBarTitles;
    for (const TToolBarInfo& bar : ToolBarLayout())
        toolBarTitles << form.ToolBar(bar.name)->windowTitle();
    EXPECT_EQ(toolBarTitles, (QStringList{"Basic", "View", "Make Waves", "Complex Manipulations", "ToolBarMusic2",
                                          "Music Note", "Music Silence", "Factory"}));
    EXPECT_EQ(form.toolBarArea(form.ToolBar("ToolBarBasic")), Qt::TopToolBarArea);
    EXPECT_EQ(form.toolBarArea(form.ToolBar("ToolBarWave1")), Qt::BottomToolBarArea);

    // Menu items with their own captions.
    QStringList projectItems;
    for (QAction* item : form.Menu("MenuProject")->actions())
        if (!item->isSeparator())
            projectItems << item->text().section('\t', 0, 0);
    EXPECT_EQ(projectItems, (QStringList{"&New...", "&Open...", "&Close", "&Save", "&Export..."}));
}

TEST_F(MainFormTest, EveryImageIsDrawn)
{
    for (const TActionInfo& info : ActionCatalogue()) {
        if (info.image < 0)
            continue;
        QImage image = ToolBarBitmap(info.image).toImage();
        ASSERT_EQ(image.size(), QSize(24, 24));
        int painted = 0;
        for (int y = 0; y < 24; ++y)
            for (int x = 0; x < 24; ++x)
                painted += qAlpha(image.pixel(x, y)) > 0;
        EXPECT_GT(painted, 20) << info.name;
    }
}

TEST_F(MainFormTest, SevenCustomCursors)
{
    std::set<qint64> keys;
    for (int number = 1; number <= 7; ++number) {
        QCursor cursor = ScreenCursor(number);
        EXPECT_EQ(cursor.shape(), Qt::BitmapCursor) << CustomCursorName(number);
        EXPECT_EQ(cursor.pixmap().size(), QSize(32, 32));
        keys.insert(cursor.pixmap().cacheKey());
    }
    EXPECT_EQ(keys.size(), 7u);
    EXPECT_STREQ(CustomCursorName(6), "ZOOM");
    EXPECT_EQ(ScreenCursor(0).shape(), Qt::ArrowCursor);
}

TEST_F(MainFormTest, KeysMeanTheActionsOfTheActiveKind)
{
    Watch({A::Volume, A::MaxVolume, A::DeleteUndo, A::EditDelete, A::RndEcho, A::SntValidate, A::EditNameAction});
    TStandInWindow* wave = Open(documentKindWave, "Wave 1");
    form.MakeUndo(wave->UnitWave());

    Press(Qt::Key_V);
    Press(Qt::Key_V, Qt::ShiftModifier);
    Press(Qt::Key_Delete, Qt::AltModifier);
    Press(Qt::Key_Delete, Qt::ControlModifier);
    Press(Qt::Key_E, Qt::AltModifier); // not the Effects menu's mnemonic
    EXPECT_EQ(ran[A::Volume], 1);
    EXPECT_EQ(ran[A::MaxVolume], 1);
    EXPECT_EQ(ran[A::DeleteUndo], 1);
    EXPECT_EQ(ran[A::EditDelete], 1);
    EXPECT_EQ(ran[A::RndEcho], 1);

    // An empty wave: Volume is disabled, so V does nothing.
    wave->wave.values = 0;
    wave->wave.hasContent = false;
    Press(Qt::Key_V);
    EXPECT_EQ(ran[A::Volume], 1);

    // In a factory window V validates.
    Open(documentKindFactory, "Factory 1");
    Press(Qt::Key_V);
    EXPECT_EQ(ran[A::SntValidate], 1);
    EXPECT_EQ(ran[A::Volume], 1);
    // The form goes with the snapshot still held: nothing outlives its document.
}

TEST_F(MainFormTest, ShiftedSymbolsFindTheirKey)
{
    Watch({A::MusicPointAdd, A::MusicPointDelete});
    TStandInWindow* music = Open(documentKindMusic, "Music 1");
    music->music.canPointAdd = true;
    music->music.canPointDelete = true;
    Press(Qt::Key_Period);
    Press(Qt::Key_Greater, Qt::ShiftModifier);
    EXPECT_EQ(ran[A::MusicPointAdd], 1);
    EXPECT_EQ(ran[A::MusicPointDelete], 1);
}

TEST_F(MainFormTest, NoKindKeysBeforeTheFirstActivation)
{
    Watch({A::DuplicateWave, A::DuplicateMuz, A::DuplicateFact, A::FilePlay});
    Press(Qt::Key_D);
    Press(Qt::Key_P);
    for (auto [id, count] : ran)
        EXPECT_EQ(count, 0) << ActionInfo(id).name;
}

TEST_F(MainFormTest, TypingIntoADialogFiresNoShortcut)
{
    Watch({A::EditNameAction, A::Volume});
    Open(documentKindWave, "Wave 1");
    QDialog dialog(&form);
    auto* field = new QLineEdit(&dialog);
    (new QVBoxLayout(&dialog))->addWidget(field);
    dialog.show();
    dialog.activateWindow();
    QApplication::setActiveWindow(&dialog);
    field->setFocus();
    QTest::keyClicks(field, "nv");
    EXPECT_EQ(field->text(), "nv");
    EXPECT_EQ(ran[A::EditNameAction], 0);
    EXPECT_EQ(ran[A::Volume], 0);
    // The active document still comes from the area while the dialog has the focus.
    ASSERT_NE(form.ActiveChild(), nullptr);
    EXPECT_EQ(form.ActiveChild()->GetUnitName(), "Wave 1");

    dialog.hide();
    QApplication::setActiveWindow(&form);
    QTest::keyClick(&form, Qt::Key_N);
    EXPECT_EQ(ran[A::EditNameAction], 1);
}

TEST_F(MainFormTest, AnOpenMenuKeepsItsKeys)
{
    Watch({A::Volume});
    Open(documentKindWave, "Wave 1");
    QMenu* effects = form.Menu("MenuEffects");
    effects->popup(form.mapToGlobal(QPoint(10, 10)));
    QApplication::processEvents();
    ASSERT_EQ(QApplication::activePopupWidget(), effects);
    QTest::keyClick(effects, Qt::Key_V);
    EXPECT_EQ(ran[A::Volume], 0);
    effects->close();
}

TEST_F(MainFormTest, MenusFollowTheKindAndRebuildOnlyOnChange)
{
    Open(documentKindWave, "Wave 1");
    EXPECT_TRUE(MenuShown("MenuEffects"));
    EXPECT_FALSE(form.ToolBar("ToolBarWave1")->isHidden());
    EXPECT_FALSE(form.StatusBarWave()->isHidden());
    const int rebuilds = form.States().menuRebuilds;
    Open(documentKindWave, "Wave 2");
    EXPECT_EQ(form.States().menuRebuilds, rebuilds);
    Open(documentKindMusic, "Music 1");
    EXPECT_EQ(form.States().menuRebuilds, rebuilds + 1);
    EXPECT_FALSE(MenuShown("MenuEffects"));
    EXPECT_TRUE(MenuShown("MenuMusic"));
    EXPECT_TRUE(form.ToolBar("ToolBarWave1")->isHidden());
    EXPECT_TRUE(form.StatusBarWave()->isHidden());
    EXPECT_FALSE(form.StatusBarMuz()->isHidden());
}

// Alt+W opens the Window menu and Minimize All's letter, which no other item
// of the menu has, minimises every window. The window that was active stays
// active, with its kind's menus, whatever its place in the list, and also
// when it was minimised already.
struct MinimizeAll : MainFormTest, ::testing::WithParamInterface<bool> {};

TEST_P(MinimizeAll, AltWAndMinimizeAllsLetterMinimiseEveryWindowTheActiveOneStaysActive)
{
    TStandInWindow* factory = Open(documentKindFactory, "Factory 1");
    Open(documentKindMusic, "Music 1");
    Open(documentKindWave, "Wave 1");
    if (GetParam()) {
        factory->showMinimized();
        ASSERT_TRUE(QTest::qWaitFor([factory] { return factory->isMinimized(); }));
    }
    form.MdiArea()->setActiveSubWindow(factory);
    QApplication::processEvents();
    std::vector<std::string> activated;
    QObject::connect(form.MdiArea(), &QMdiArea::subWindowActivated, &form, [&activated](QMdiSubWindow* window) {
        activated.push_back(window ? window->windowTitle().toStdString() : "none");
    });
    QMenu* windows = form.Menu("MenuWindow");
    QAction* minimize = nullptr;
    for (QAction* item : windows->actions())
        if (QString(item->text()).remove('&') == "Minimize All")
            minimize = item;
    ASSERT_NE(minimize, nullptr);
    const QKeySequence letter = QKeySequence::mnemonic(minimize->text());
    ASSERT_FALSE(letter.isEmpty());
    Press(Qt::Key_W, Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor([windows] { return QApplication::activePopupWidget() == windows; }));
    QTest::keyClick(windows, letter[0].key());
    EXPECT_TRUE(QTest::qWaitFor([this] {
        const QList<QMdiSubWindow*> all = form.MdiArea()->subWindowList();
        return std::all_of(all.begin(), all.end(), [](QMdiSubWindow* window) { return window->isMinimized(); });
    }));
    QApplication::processEvents();
    EXPECT_EQ(form.ActiveChild(), factory);
    EXPECT_EQ(form.MdiArea()->activeSubWindow(), factory);
    EXPECT_TRUE(MenuShown("MenuFactory"));
    EXPECT_FALSE(MenuShown("MenuEdit"));
    // No other window, and so no other kind, came and went on the way.
    EXPECT_TRUE(std::all_of(activated.begin(), activated.end(), [](const std::string& title) {
        return title == "Factory 1";
    })) << ::testing::PrintToString(activated);
}

INSTANTIATE_TEST_SUITE_P(ActiveWindow, MinimizeAll, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? std::string("MinimisedAlready") : std::string("Normal");
                         });

// Window > N brings the window back from minimised and activates it: to its
// normal place, or maximised where the others are, as a double-click on its
// bar does; one of fixed size comes back normal.
TEST_F(MainFormTest, TheWindowListBringsAMinimisedWindowBack)
{
    const struct {
        const char* what;
        bool othersMaximised;
        bool fixedSize;
        bool maximised; // how it comes back
    } cases[] = {
        {"the others normal", false, false, false},
        {"the others maximised", true, false, true},
        {"of fixed size, the others maximised", true, true, false},
    };
    QMenu* windows = form.Menu("MenuWindow");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TStandInWindow* chosen = Open(documentKindFactory, "Chosen");
        chosen->setGeometry(30, 20, 320, 200);
        if (c.fixedSize)
            chosen->setFixedSize(320, 200);
        chosen->showMinimized();
        TStandInWindow* other = Open(documentKindMusic, "Other");
        if (c.othersMaximised)
            other->showMaximized();
        form.MdiArea()->setActiveSubWindow(other);
        QApplication::processEvents();
        ASSERT_EQ(form.ActiveChild(), other);
        ASSERT_TRUE(chosen->isMinimized());
        // Its number in the list, as the user picks it.
        Press(Qt::Key_W, Qt::AltModifier);
        ASSERT_TRUE(QTest::qWaitFor([windows] { return QApplication::activePopupWidget() == windows; }));
        QAction* item = nullptr;
        for (QAction* each : windows->actions())
            if (each->text().endsWith(" Chosen"))
                item = each;
        ASSERT_NE(item, nullptr);
        QTest::keyClick(windows, QKeySequence::mnemonic(item->text())[0].key());
        ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() == nullptr; }));
        QApplication::processEvents();
        EXPECT_FALSE(chosen->isMinimized());
        EXPECT_EQ(chosen->isMaximized(), c.maximised);
        if (!c.maximised) {
            EXPECT_EQ(chosen->geometry(), QRect(30, 20, 320, 200));
        }
        EXPECT_EQ(form.ActiveChild(), chosen);
        EXPECT_TRUE(MenuShown("MenuFactory"));
        ASSERT_TRUE(other->close());
        ASSERT_TRUE(chosen->close());
        QApplication::processEvents();
    }
}

// With ten windows open, the first nine carry their number as their key in
// the Window menu and the tenth none, so the key 1 chooses the first window
// at once instead of only marking it among two; an "&" of a title is shown,
// and is no key.
TEST_F(MainFormTest, TheWindowListGivesKeysToTheFirstNineWindowsOnly)
{
    std::vector<TStandInWindow*> opened;
    for (int n = 1; n <= 10; ++n)
        opened.push_back(Open(documentKindFactory, n == 10 ? "R&B" : "Factory " + std::to_string(n)));
    QApplication::processEvents();
    ASSERT_EQ(form.ActiveChild(), opened.back());
    QMenu* windows = form.Menu("MenuWindow");
    Press(Qt::Key_W, Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor([windows] { return QApplication::activePopupWidget() == windows; }));
    std::vector<QString> texts;
    for (QAction* item : windows->actions())
        if (item->text().contains("Factory ") || item->text().contains("R&"))
            texts.push_back(item->text());
    ASSERT_EQ(texts.size(), 10u);
    for (int n = 1; n <= 9; ++n) {
        EXPECT_EQ(texts[n - 1], QString("&%1 Factory %1").arg(n));
        const QKeySequence key = QKeySequence::mnemonic(texts[n - 1]);
        ASSERT_FALSE(key.isEmpty()) << n;
        EXPECT_EQ(key[0].key(), Qt::Key_0 + n) << n;
    }
    EXPECT_EQ(texts[9], "10 R&&B");
    EXPECT_TRUE(QKeySequence::mnemonic(texts[9]).isEmpty());

    QTest::keyClick(windows, Qt::Key_1);
    EXPECT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() == nullptr; }));
    EXPECT_TRUE(QTest::qWaitFor([&] { return form.ActiveChild() == opened.front(); }));
}

// The first picture of the main window after a window of another kind is
// activated, however the user activates it, already has that kind's menus and
// tool bars: a compositing window manager may drop a second picture that
// follows close behind, and show the old kind's menus over the new window.
TEST_F(MainFormTest, TheFirstPictureAfterAnActivationShowsTheNewKindsMenus)
{
    TStandInWindow* wave = Open(documentKindWave, "Wave 1");
    TStandInWindow* music = Open(documentKindMusic, "Music 1");
    // Side by side, so that a click on the wave's title bar reaches it.
    wave->setGeometry(0, 0, 300, 200);
    music->setGeometry(320, 0, 300, 200);
    auto chooseFromWindowMenu = [this](QMdiSubWindow*) {
        QMenu* windows = form.Menu("MenuWindow");
        windows->popup(form.mapToGlobal(QPoint(10, 10)));
        ASSERT_TRUE(QTest::qWaitFor([windows] { return QApplication::activePopupWidget() == windows; }));
        QTest::keyClick(windows, Qt::Key_1);
    };
    auto clickTitle = [this](QMdiSubWindow* window) {
        QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(window->width() / 2, 8));
    };
    const std::vector<std::pair<const char*, std::function<void(QMdiSubWindow*)>>> ways = {
        {"Window menu", chooseFromWindowMenu}, {"click on the title bar", clickTitle}};
    for (const auto& [way, activate] : ways) {
        form.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form)) << way;
        form.MdiArea()->setActiveSubWindow(music);
        QApplication::processEvents();
        ASSERT_TRUE(MenuShown("MenuMusic")) << way;
        // What the menus show when the main window paints first after the activation.
        std::optional<bool> effectsAtFirstPaint, musicBarAtFirstPaint;
        TEventWatch paints(*qApp, QEvent::Paint, [&](QObject* painted) {
            auto* widget = qobject_cast<QWidget*>(painted);
            if (effectsAtFirstPaint || !widget || widget->window() != &form || form.ActiveChild() != wave)
                return;
            effectsAtFirstPaint = MenuShown("MenuEffects");
            musicBarAtFirstPaint = !form.ToolBar("ToolBarMusic1")->isHidden();
        });
        activate(wave);
        ASSERT_TRUE(QTest::qWaitFor([&] { return effectsAtFirstPaint.has_value(); })) << way;
        EXPECT_TRUE(*effectsAtFirstPaint) << way;
        EXPECT_FALSE(*musicBarAtFirstPaint) << way;
    }
}

// A double-click on a minimised window's bar restores it, whatever kind was
// active. Its first click activates the window, and the new kind's tool bars
// below the area change the area's height: the area keeps its minimised
// windows along its bottom, so the second click may find the bar gone from
// under the pointer, and the empty area (a wave's three rows give way to a
// factory's one) or a tool bar there (the other way round) in its place. The
// clicks go to the main window as the window system's.
TEST_F(MainFormTest, ADoubleClickOnAMinimisedBarRestoresItWhateverKindWasActive)
{
    LongDoubleClickTime doubleClickTime;
    const struct {
        const char* what;
        unsigned char active;
        unsigned char minimised;
    } cases[] = {
        {"a factory minimised, a wave active", documentKindWave, documentKindFactory},
        {"a wave minimised, a factory active", documentKindFactory, documentKindWave},
        {"a wave minimised, a wave active", documentKindWave, documentKindWave},
    };
    // No command may run: each only counts.
    int triggered = 0;
    for (const TActionInfo& info : ActionCatalogue())
        form.SetActionHandler(info.id, [&triggered] { ++triggered; });
    QWindow* main = form.windowHandle();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TStandInWindow* minimised = Open(c.minimised, "Minimised");
        minimised->showMinimized();
        TStandInWindow* active = Open(c.active, "Active");
        QApplication::processEvents();
        ASSERT_EQ(form.ActiveChild(), active);
        ASSERT_TRUE(minimised->isMinimized());
        const QPoint at = main->mapFromGlobal(minimised->mapToGlobal(QPoint(minimised->width() / 3, minimised->height() / 2)));
        triggered = 0;
        QTest::mousePress(main, Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseRelease(main, Qt::LeftButton, Qt::NoModifier, at);
        ASSERT_EQ(form.ActiveChild(), minimised);
        // The tool bars and the area take their new places before the second click.
        QApplication::processEvents();
        if (c.active != c.minimised) {
            ASSERT_FALSE(minimised->geometry().contains(minimised->parentWidget()->mapFrom(&form, at)))
                << "the bar stays under the pointer: nothing to try";
        }
        QTest::mousePress(main, Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseRelease(main, Qt::LeftButton, Qt::NoModifier, at);
        QApplication::processEvents();
        EXPECT_FALSE(minimised->isMinimized());
        EXPECT_EQ(form.ActiveChild(), minimised);
        EXPECT_EQ(triggered, 0) << "the second click ran a command";
        ASSERT_TRUE(active->close());
        ASSERT_TRUE(minimised->close());
        QApplication::processEvents();
    }
}

// One click on a title-bar button of an inactive window acts, wherever the
// pointer went before: across that window's title or its edge, then away
// from it, and straight onto the button, as a user goes back to a window
// after looking at it; or across its title and away, then left resting
// while Window > Tile Horizontally (F4) brings the button under it. The
// window is a factory, a wave active: the press on a minimised factory's bar
// activates it, and its kind's tool bars move the bar from under the pointer
// before the release. The pointer moves as the window system's does.
TEST_F(MainFormTest, ATitleBarButtonActsAtTheFirstClickWhereverThePointerCameFrom)
{
    enum class Start { Normal, Minimised };
    enum class Effect { Minimised, Maximised, Normal, Closed };
    const struct {
        const char* what;
        Start start;
        QStyle::SubControl button;
        Effect effect;
    } buttons[] = {
        {"minimise", Start::Normal, QStyle::SC_TitleBarMinButton, Effect::Minimised},
        {"maximise", Start::Normal, QStyle::SC_TitleBarMaxButton, Effect::Maximised},
        {"close", Start::Normal, QStyle::SC_TitleBarCloseButton, Effect::Closed},
        {"restore on a minimised bar", Start::Minimised, QStyle::SC_TitleBarNormalButton, Effect::Normal},
        {"close on a minimised bar", Start::Minimised, QStyle::SC_TitleBarCloseButton, Effect::Closed},
    };
    enum class Route { Straight, AcrossTheTitle, AcrossTheEdge, TiledUnder };
    const struct {
        const char* what;
        Route route;
    } routes[] = {
        {"straight from the empty area", Route::Straight},
        {"across its title, then away", Route::AcrossTheTitle},
        {"across its left edge, then away", Route::AcrossTheEdge},
        {"across its title, then away, resting while the windows are tiled", Route::TiledUnder},
    };
    QWindow* main = form.windowHandle();
    QMdiArea* area = form.MdiArea();
    for (const auto& b : buttons) {
        for (const auto& r : routes) {
            // A minimised bar has no edge to resize by, and tiling leaves it where it is.
            if (b.start == Start::Minimised && (r.route == Route::AcrossTheEdge || r.route == Route::TiledUnder))
                continue;
            SCOPED_TRACE(std::string(b.what) + ", the pointer " + r.what);
            QPointer<TStandInWindow> target = Open(documentKindFactory, "Target");
            target->setGeometry(10, 10, 300, 200);
            if (b.start == Start::Minimised)
                target->showMinimized();
            TStandInWindow* active = Open(documentKindWave, "Active");
            active->setGeometry(340, 10, 300, 200);
            QApplication::processEvents();
            ASSERT_EQ(form.ActiveChild(), active);
            const auto onMain = [&](const QWidget& widget, QPoint at) {
                return main->mapFromGlobal(widget.mapToGlobal(at));
            };
            QPoint away = onMain(*area->viewport(), QPoint(area->viewport()->width() - 20, 40));
            if (r.route == Route::TiledUnder) {
                // Rested where tiling puts the button; the windows put back.
                form.Execute(A::WindowTileHorizontal);
                QApplication::processEvents();
                away = onMain(*target, TitleBarPart(*target, b.button));
                target->setGeometry(10, 10, 300, 200);
                active->setGeometry(340, 10, 300, 200);
                QApplication::processEvents();
            }
            ASSERT_EQ(form.childAt(away), area->viewport()) << "the empty area is not empty";
            QTest::mouseMove(main, away);
            if (r.route == Route::AcrossTheTitle || r.route == Route::TiledUnder)
                QTest::mouseMove(main, onMain(*target, TitleBarPart(*target, QStyle::SC_TitleBarLabel)));
            if (r.route == Route::AcrossTheEdge)
                QTest::mouseMove(main, onMain(*target, QPoint(1, target->height() / 2)));
            QTest::mouseMove(main, away);
            if (r.route == Route::TiledUnder) {
                form.Execute(A::WindowTileHorizontal);
                QApplication::processEvents();
            } else {
                QTest::mouseMove(main, onMain(*target, TitleBarPart(*target, b.button)));
            }
            const QPoint button = onMain(*target, TitleBarPart(*target, b.button));
            ASSERT_TRUE(r.route != Route::TiledUnder || button == away) << "tiling put the button elsewhere";
            QTest::mouseClick(main, Qt::LeftButton, Qt::NoModifier, button);
            QApplication::processEvents();
            switch (b.effect) {
            case Effect::Minimised:
                EXPECT_TRUE(target->isMinimized());
                break;
            case Effect::Maximised:
                EXPECT_TRUE(target->isMaximized());
                break;
            case Effect::Normal:
                EXPECT_FALSE(target->isMinimized());
                EXPECT_FALSE(target->isMaximized());
                break;
            case Effect::Closed:
                EXPECT_TRUE(target.isNull() || target->IsClosing());
                break;
            }
            ASSERT_TRUE(active->close());
            if (target) {
                ASSERT_TRUE(target->close());
            }
            QApplication::processEvents();
        }
    }
}

// The widgets painted since the last clear, and what of them: as much as is
// not covered by their children.
struct Paints : QObject {
    Paints() { qApp->installEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (auto* widget = qobject_cast<QWidget*>(watched); widget && event->type() == QEvent::Paint)
            painted[widget] += static_cast<QPaintEvent*>(event)->region();
        return false;
    }
    bool Whole(QWidget* widget)
    {
        QRegion uncovered(widget->rect());
        for (QWidget* child : widget->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (child->isVisible())
                uncovered -= child->geometry();
        return painted.count(widget) && (uncovered - painted[widget]).isEmpty();
    }
    std::map<QWidget*, QRegion> painted;
};

// After an activation that changes the kind's menus and tool bars (and so
// the main window's least size), the whole window is painted once more, a
// moment later: a compositing window manager (mutter) redraws its frame for
// such a change, or for a new title, and the picture the program sends during
// that redraw may never reach the screen.
TEST_F(MainFormTest, TheWholeWindowIsPaintedAgainAfterAnActivationChangesTheKind)
{
    TStandInWindow* wave = Open(documentKindWave, "Wave 1");
    Open(documentKindMusic, "Music 1");
    QApplication::processEvents();
    Paints paints;
    form.MdiArea()->setActiveSubWindow(wave);
    QApplication::processEvents();
    ASSERT_TRUE(MenuShown("MenuEffects"));
    // The activation's own picture is painted by now; then the window and its
    // menu bar again, whole.
    paints.painted.clear();
    QWidget* again[] = {&form, form.menuBar()};
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return std::all_of(std::begin(again), std::end(again), [&](QWidget* w) { return paints.Whole(w); }); },
        5000));
}

TEST_F(MainFormTest, KindToolBarsStackInTheirOrderAtTheBottom)
{
    const std::vector<std::pair<unsigned char, std::vector<const char*>>> kinds = {
        {documentKindWave, {"ToolBarWave1", "ToolBarWave2", "ToolBarWave3"}},
        {documentKindMusic, {"ToolBarMusic1", "ToolBarMusic2", "ToolBarMusic3"}},
    };
    for (const auto& [kind, bars] : kinds) {
        Open(kind, "Document " + std::to_string(kind));
        QApplication::processEvents();
        form.layout()->activate();
        for (size_t i = 1; i < bars.size(); ++i)
            EXPECT_LT(form.ToolBar(bars[i - 1])->geometry().top(), form.ToolBar(bars[i])->geometry().top())
                << bars[i - 1] << " stands above " << bars[i];
        EXPECT_GT(form.ToolBar(bars[0])->geometry().top(), form.MdiArea()->geometry().bottom());
    }
}

TEST_F(MainFormTest, ClosingTheLastWindowLeavesNoWindowActive)
{
    Watch({A::Volume});
    TStandInWindow* wave = Open(documentKindWave, "Wave 1");
    EXPECT_FALSE(form.StatusBarWave()->isHidden());
    EXPECT_TRUE(wave->close());
    QApplication::processEvents();
    form.UpdateActions();
    EXPECT_TRUE(form.StatusBarWave()->isHidden());
    EXPECT_EQ(form.ActiveChild(), nullptr);
    EXPECT_FALSE(MenuShown("MenuEffects"));
    EXPECT_TRUE(form.ShortCuts().Get(A::Volume).IsEmpty());
    Press(Qt::Key_V);
    EXPECT_EQ(ran[A::Volume], 0);
}

TEST_F(MainFormTest, RegistryNamesAndWalkOrder)
{
    TStandInWindow* first = Open(documentKindWave, "Wave 1");
    TStandInWindow* third = Open(documentKindWave, "Wave 3");
    EXPECT_EQ(form.NewUnitName("Wave", ""), "Wave 2");
    TStandInWindow* second = Open(documentKindWave, "Wave 2");
    EXPECT_EQ(form.NewUnitName("Wave", ""), "Wave 4");

    // Least recently activated first.
    form.MdiArea()->setActiveSubWindow(first);
    std::vector<std::string> walk;
    for (TRegisteredWindow* window : form.Registry().Walk())
        walk.push_back(window->GetUnitName());
    EXPECT_EQ(walk, (std::vector<std::string>{"Wave 3", "Wave 2", "Wave 1"}));
    EXPECT_EQ(form.ActiveChild(), first);

    EXPECT_FALSE(form.CheckUnitName("Wave 3", first));
    EXPECT_EQ(messages.Last().text, "A window with name \"Wave 3\" already exists.");
    EXPECT_TRUE(form.CheckUnitName("Wave 1", first));

    // A window that is closing no longer holds its name.
    third->close();
    EXPECT_EQ(form.NewUnitName("Wave", ""), "Wave 3");
    EXPECT_EQ(form.Registry().FindByName("Wave 3"), nullptr);
    (void)second;
}

// A maximised document window shows its caption in the main window's, and
// the product title appears there once: the platform adds none of its own.
TEST_F(MainFormTest, AMaximisedWindowsCaptionShowsTheProductTitleOnce)
{
    SetApplicationIdentity();
    form.show();
    TStandInWindow* wave = Open(documentKindWave, "Wave 2", "/tmp/take.wav");
    wave->showMaximized();
    QApplication::processEvents();
    const QString caption = form.windowTitle();
    EXPECT_EQ(caption, "Quarbel 9.1 - [Wave 2 - /tmp/take.wav]");
    // What the platform appends to a title that does not end with it.
    const QString appended = QGuiApplication::applicationDisplayName();
    EXPECT_TRUE(appended == QGuiApplication::applicationName() || caption.endsWith(appended)) << appended.toStdString();
    EXPECT_EQ(caption.count("Quarbel 9.1"), 1);
    wave->showNormal();
    QApplication::processEvents();
    EXPECT_EQ(form.windowTitle(), "Quarbel 9.1");
}

TEST_F(MainFormTest, TheOpenDialogHasTitleAndCloseBoxOnly)
{
    Qt::WindowFlags flags = FlagsOfModalDialog([&] { form.Action(A::FileOpenWave)->trigger(); });
    EXPECT_TRUE(HasDialogWindowFlags(flags)) << flags.toInt();
}

TEST_F(MainFormTest, CaptionAndSaveQuestion)
{
    TStandInWindow* named = Open(documentKindWave, "Wave 1", "/tmp/a.wav");
    EXPECT_EQ(named->windowTitle(), "Wave 1 - /tmp/a.wav");
    named->Unit().SetName("");
    EXPECT_EQ(named->windowTitle(), "/tmp/a.wav");
    named->Unit().SetName("Bass");
    EXPECT_EQ(named->windowTitle(), "Bass - /tmp/a.wav");

    TStandInWindow* players = Open(documentKindPlayers, "", "");
    EXPECT_EQ(players->windowTitle(), "");
    EXPECT_EQ(players->GetSaveQuestion(), "Do you want to save the Player Set without name to a new file?");

    named->needsSaving = true;
    messages.Answer(MsgAnswer::Cancel);
    EXPECT_FALSE(named->close());
    ASSERT_EQ(messages.Count(), 1u);
    EXPECT_EQ(messages.Last().text, "Do you want to save the Wave with name \"Bass\" to current file \"/tmp/a.wav\"?");
    EXPECT_EQ(messages.Last().caption, "You have unsaved changes");
    EXPECT_EQ(messages.Last().buttons, MsgButtons::YesNoCancel);
    EXPECT_FALSE(named->IsClosing());

    messages.Answer(MsgAnswer::Yes); // the save fails: the window stays
    EXPECT_FALSE(named->close());
    EXPECT_EQ(named->saves, 1);

    messages.Answer(MsgAnswer::No);
    EXPECT_TRUE(named->close());
    EXPECT_EQ(form.Registry().FindByName("Bass"), nullptr);
}

TEST_F(MainFormTest, CursorsOfTheDocumentWindow)
{
    TStandInWindow* window = Open(documentKindWave, "Wave 1");
    window->SetZoomCursor();
    EXPECT_EQ(window->CurrentCursor(), 6);
    window->SetDrawCursor();
    EXPECT_EQ(window->CurrentCursor(), 1);
    window->SetDefaultCursor();
    EXPECT_EQ(window->cursor().shape(), Qt::ArrowCursor);
}

TEST_F(MainFormTest, BusyCursorNestsAndBoxesShowTheNormalCursor)
{
    struct CursorSeen : MessageService {
        MsgAnswer Show(const std::string&, const std::string&, MsgIcon, MsgButtons) override
        {
            shape = QApplication::overrideCursor() ? QApplication::overrideCursor()->shape() : Qt::ArrowCursor;
            return MsgAnswer::Ok;
        }
        Qt::CursorShape shape = Qt::WaitCursor;
    } seen;
    TNormalCursorMessages boxes(seen);
    form.BeginBusy();
    form.BeginBusy();
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    boxes.Show("text", "Error", MsgIcon::Information, MsgButtons::Ok);
    EXPECT_EQ(seen.shape, Qt::ArrowCursor);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    form.EndBusy();
    EXPECT_NE(QApplication::overrideCursor(), nullptr);
    form.EndBusy();
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// The always-on-top box starts below the toolbars, inside the screen's work
// area, and a place read from a project saved on a larger screen is brought
// back inside.
TEST_F(MainFormTest, TheEditNameBoxStaysInsideTheWorkAreaAndOffTheToolbars)
{
    QApplication::processEvents();
    auto* editName = form.findChild<QWidget*>("DlgEditName");
    ASSERT_NE(editName, nullptr);
    ASSERT_TRUE(editName->isVisible());
    const QRect area = editName->screen()->availableGeometry();
    EXPECT_TRUE(area.contains(editName->frameGeometry())) << editName->frameGeometry().x() << ","
                                                          << editName->frameGeometry().y();
    for (const TToolBarInfo& info : ToolBarLayout()) {
        const QToolBar* bar = form.ToolBar(info.name);
        if (bar->isVisible()) {
            EXPECT_FALSE(QRect(bar->mapToGlobal(QPoint()), bar->size()).intersects(editName->frameGeometry()))
                << info.name;
        }
    }
    form.ModelessDialogs().SetPlacement(modelessDialogEditName, {area.right() + 500, area.bottom() + 500, 400, 0});
    EXPECT_TRUE(area.contains(editName->frameGeometry()));
    EXPECT_EQ(editName->width(), 400);
}

// A window manager puts the main window in its place after it is shown and
// before it is exposed; the box, shown once the main window is on the screen,
// stands there below the toolbars.
TEST(MainFormStart, TheEditNameBoxIsPlacedWhereTheMainWindowEndsUp)
{
    RecordingMessageService messages;
    TMainForm form;
    form.show();
    form.move(form.pos() + QPoint(40, 60));
    auto* editName = form.findChild<QWidget*>("DlgEditName");
    ASSERT_NE(editName, nullptr);
    EXPECT_FALSE(editName->isVisible());
    EXPECT_TRUE(form.Action(A::EditNameAction)->isChecked());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    ASSERT_TRUE(QTest::qWaitFor([&] { return editName->isVisible(); }, 60000));
    const QPoint areaTop = form.MdiArea()->mapToGlobal(QPoint());
    EXPECT_GE(editName->frameGeometry().top(), areaTop.y());
    EXPECT_EQ(editName->windowHandle()->transientParent(), form.windowHandle());
}

// A project read before the main window is on the screen (a slow window
// manager) gives the waiting box its place; a project closed then saves that
// place, hidden or not, and the box shows there once the main window is up.
TEST(MainFormStart, TheEditNameBoxWaitingForTheMainWindowKeepsThePlaceItWasGiven)
{
    RecordingMessageService messages;
    TMainForm form;
    TModelessDialogs& dialogs = form.ModelessDialogs();
    auto* editName = form.findChild<QWidget*>("DlgEditName");
    ASSERT_NE(editName, nullptr);
    dialogs.SetPlacement(modelessDialogEditName, {120, 90, 250, 0});
    TDialogPlacement placement = dialogs.GetPlacement(modelessDialogEditName);
    EXPECT_EQ(QPoint(placement.Left, placement.Top), QPoint(120, 90));
    EXPECT_EQ(placement.Width, 250);

    dialogs.ShowDialog(modelessDialogEditName, false);
    placement = dialogs.GetPlacement(modelessDialogEditName);
    EXPECT_EQ(QPoint(placement.Left, placement.Top), QPoint(120, 90));

    dialogs.ShowDialog(modelessDialogEditName, true);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    ASSERT_TRUE(QTest::qWaitFor([&] { return editName->isVisible(); }, 60000));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(editName));
    // Waits for the place; the check below shows it if it never came.
    (void)QTest::qWaitFor([&] { return editName->frameGeometry().topLeft() == QPoint(120, 90); }, 60000);
    EXPECT_EQ(editName->frameGeometry().topLeft(), QPoint(120, 90));
    placement = dialogs.GetPlacement(modelessDialogEditName);
    EXPECT_EQ(QPoint(placement.Left, placement.Top), QPoint(120, 90));
}

TEST_F(MainFormTest, DialogTogglesFollowTheirDialogs)
{
    Open(documentKindWave, "Wave 1");
    form.Execute(A::SelectWave);
    form.UpdateActions();
    EXPECT_TRUE(form.Action(A::SelectWave)->isChecked());
    form.ModelessDialogs().ShowDialog(modelessDialogSelZoom, false);
    form.SelZoomDialogClosed();
    EXPECT_FALSE(form.Action(A::SelectWave)->isChecked());
    form.Execute(A::EditNameAction); // shown at start: now hidden
    form.UpdateActions();
    EXPECT_FALSE(form.Action(A::EditNameAction)->isChecked());
}

TEST_F(MainFormTest, UpdateIsCoalescedAfterCommands)
{
    Open(documentKindWave, "Wave 1");
    TStandInWindow* wave = static_cast<TStandInWindow*>(form.ActiveChild());
    wave->wave.values = 0;
    wave->wave.hasContent = false;
    form.Execute(A::FileStop); // disabled: does nothing, asks for nothing
    form.Execute(A::HelpContents);
    QTest::qWait(1);
    EXPECT_FALSE(form.Action(A::Volume)->isEnabled());
    EXPECT_TRUE(form.Action(A::MakeSinus)->isEnabled());
}

TEST_F(MainFormTest, TheCoreReachesTheMainWindow)
{
    TStandInWindow* wave = Open(documentKindWave, "Wave 1");
    Open(documentKindFactory, "Factory 1");
    EXPECT_EQ(MainForm().FindUnitWave("Wave 1"), wave->UnitWave());
    EXPECT_EQ(MainForm().FindUnitWave("Factory 1"), nullptr);
    WaveNameList names;
    EXPECT_EQ(MainForm().AddWaveNames(names, 0), 1);
    ASSERT_EQ(names.size(), 1u);
    EXPECT_EQ(names[0].unit, wave->UnitWave());

    MainForm().GetWaveStatusPanel(2)->SetText("0:01.000");
    EXPECT_EQ(form.StatusBarWave()->PanelText(2), "0:01.000");
    EXPECT_NE(MainForm().GetWaveStatusPanel(99), nullptr);

    EXPECT_EQ(WaveHost().ActiveWaveUnit(), nullptr); // the factory window is active
    form.MdiArea()->setActiveSubWindow(wave);
    EXPECT_EQ(WaveHost().ActiveWaveUnit(), wave->UnitWave());
    WaveHost().MakeUndo(wave->UnitWave());
    form.UpdateActions();
    EXPECT_TRUE(form.Action(A::Undo)->isEnabled());
    WaveHost().DeleteUndoOfUnit(wave->UnitWave());
    form.UpdateActions();
    EXPECT_FALSE(form.Action(A::Undo)->isEnabled());
}

TEST_F(MainFormTest, EnvelopeUsersRepaintWithTheirWave)
{
    TStandInWindow* source = Open(documentKindWave, "Wave 1");
    TStandInWindow* user = Open(documentKindWave, "Wave 2");
    TStandInWindow* closing = Open(documentKindWave, "Wave 3");
    user->envelopeOf = "Wave 1";
    closing->envelopeOf = "Wave 1";
    closing->close();
    form.RefreshEnvelopeUsers(source);
    EXPECT_EQ(user->repaints, 1);
    EXPECT_EQ(source->repaints, 0);
    form.RefreshEnvelopeUsersByName("");
    EXPECT_EQ(user->repaints, 1);

    // A broken call reports and returns.
    form.RefreshEnvelopeUsers(nullptr);
    ASSERT_EQ(messages.Count(), 1u);
    EXPECT_EQ(messages.Last().caption, "Assertion failed");
}

TEST_F(MainFormTest, AMenuShowsFreshStates)
{
    TStandInWindow* wave = Open(documentKindWave, "Wave 1");
    EXPECT_TRUE(form.Action(A::Reverse)->isEnabled());
    wave->wave.values = 0;
    emit form.Menu("MenuEffects")->aboutToShow();
    EXPECT_FALSE(form.Action(A::Reverse)->isEnabled());
}
