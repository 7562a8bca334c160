// Every dialog the program shows, opened as the user opens it, on the GUI
// tests' screen of 1024 x 768 beside a maximised main window.
#include "factory/document/UnitSountory.h"
#include "factory/graph/SountoryInput.h"
#include "factory/gui/FactoryDialogsQt.h"
#include "factory/gui/FactoryValuesAskerQt.h"
#include "factory/gui/MDIChildFact.h"
#include "factory/nodes/SountoryNodeBuiltin.h"
#include "factory/nodes/SountoryNodeUser.h"
#include "factory/view/FactoryDialogs.h"
#include "foundation/gui/ColorBox.h"
#include "foundation/gui/DialogScrollArea.h"
#include "foundation/gui/ExecDialog.h"
#include "platform/qt/QtMessageService.h"
#include "shell/gui/MainForm.h"
#include "shell/gui/MainFormFactories.h"
#include "shell/gui/MainFormMusic.h"
#include "wave/MonoSound.h"
#include "wave/StereoSound.h"
#include "wave/document/UnitWave.h"
#include "wave/gui/DlgColorPalette1D.h"
#include "wave/gui/MDIChildWave.h"
#include "wave/window/gui/DialogFramePlacing.h"

#include "support/gui/QtPrinters.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QMdiArea>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using A = ActionId;

// What a desktop takes of a screen 768 pixels high beside a dialog's client
// area: a panel, the title bar of a maximised main window, which dialogs
// leave free for its close button, and the dialog's own title bar and
// borders; the bars and borders the largest the seven window managers of the
// desktop tests draw (metacity: a title bar of 42 and 47 pixels in all,
// xfwm4: 10 across).
constexpr int Panel = 40;
constexpr int MainTitleBar = 42;
const QMargins Frame(5, 42, 5, 5);
const QSize Screen(1024, 768);

std::shared_ptr<Sound> Silence(int channels)
{
    StopFlag stop = 0;
    if (channels == 1)
        return std::make_shared<MonoSound>(NewWave(&stop, 4000), 44100, 2);
    return std::make_shared<StereoSound>(NewWave(&stop, 4000), NewWave(&stop, 4000), 44100, 2);
}

// Whether the widget is in view whole: not cut by a box that scrolls, nor by
// the dialog's edge.
bool WholeInView(const QWidget& widget)
{
    return widget.visibleRegion() == QRegion(widget.rect());
}

// The dialog's buttons: those outside the part that scrolls.
std::vector<QAbstractButton*> Buttons(QWidget& dialog)
{
    std::vector<QAbstractButton*> buttons;
    for (QAbstractButton* button : dialog.findChildren<QAbstractButton*>()) {
        bool scrolled = false;
        for (const QWidget* up = button->parentWidget(); up && up != &dialog; up = up->parentWidget())
            scrolled = scrolled || qobject_cast<const QAbstractScrollArea*>(up);
        if (!scrolled && button->isVisibleTo(&dialog) && qobject_cast<QPushButton*>(button))
            buttons.push_back(button);
    }
    return buttons;
}

struct DialogsFit : ::testing::Test {
    DialogsFit()
    {
        form.showMaximized();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&form));
        QApplication::setActiveWindow(&form);
        monoWindow = form.CreateWaveFromSound(Silence(1), "Wave", "");
        stereoWindow = form.CreateWaveFromSound(Silence(2), "Wave", "");
        // A selection, copied: Mix has something to mix, Split asks how.
        stereoWindow->GetUnitWave()->SetSelection(100, 2000);
        form.UpdateActions();
        form.Execute(A::EditCopy);
    }
    ~DialogsFit() override { SetDialogScript(nullptr); }

    // Checks the dialog as shown, then cut to its least size.
    void Check(QWidget& dialog)
    {
        const std::string title = dialog.windowTitle().toStdString();
        SCOPED_TRACE(title);
        ++checked;
        const QScopedValueRollback<bool> busy(checking, true);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        const QRect area = dialog.screen()->availableGeometry();
        ASSERT_EQ(area.size(), Screen) << "the GUI tests' screen";
        // Placed: no placing waits for its frame.
        ASSERT_TRUE(QTest::qWaitFor([&] {
            return dialog.findChildren<QObject*>("DialogFramePlacer", Qt::FindDirectChildrenOnly).isEmpty();
        }));
        QApplication::processEvents();
        const QMargins margins = form.windowHandle()->frameMargins();
        const QRect buttons = TitleBarButtons(form.geometry().marginsAdded(margins), margins);
        EXPECT_TRUE(area.contains(dialog.frameGeometry()))
            << ::testing::PrintToString(dialog.frameGeometry()) << " in " << ::testing::PrintToString(area);
        EXPECT_FALSE(dialog.frameGeometry().intersects(buttons)) << "over the main window's close button";

        // Its least size, framed as the largest frame, fits the room a small
        // screen leaves; so cut, its buttons are whole in view, and every
        // control the keyboard reaches comes into view whole when it does.
        const QSize least = dialog.minimumSize().grownBy(Frame);
        EXPECT_LE(least.width(), Screen.width()) << "least width " << dialog.minimumSize().width();
        EXPECT_LE(least.height(), Screen.height() - Panel - MainTitleBar)
            << "least height " << dialog.minimumSize().height();
        dialog.resize(dialog.minimumSize());
        QApplication::setActiveWindow(&dialog);
        ASSERT_TRUE(QTest::qWaitFor([&] { return dialog.size() == dialog.minimumSize(); }));
        QApplication::processEvents();
        const std::vector<QAbstractButton*> row = Buttons(dialog);
        EXPECT_FALSE(row.empty());
        for (QAbstractButton* button : row)
            EXPECT_TRUE(WholeInView(*button)) << button->text().toStdString();
        for (QWidget* control : dialog.findChildren<QWidget*>()) {
            if (!control->isVisibleTo(&dialog) || !control->isEnabled() ||
                (control->focusPolicy() & Qt::TabFocus) == 0 || control->focusProxy() ||
                qobject_cast<QAbstractScrollArea*>(control))
                continue;
            control->setFocus(Qt::TabFocusReason);
            QApplication::processEvents();
            EXPECT_TRUE(WholeInView(*control))
                << control->metaObject()->className() << " " << control->objectName().toStdString();
        }
    }

    // Opens a modal dialog, checks it and closes it.
    void Modal(const std::function<void()>& open)
    {
        const int before = checked;
        // The dialogs run through the program's script hook, and those run by
        // their own modal loop.
        SetDialogScript([this](QDialog& dialog) {
            Check(dialog);
            return static_cast<int>(QDialog::Rejected);
        });
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (dialog && !checking) {
                poll.stop();
                Check(*dialog);
                dialog->reject();
            }
        });
        poll.start(0);
        open();
        poll.stop();
        SetDialogScript(nullptr);
        EXPECT_EQ(checked, before + 1) << "no dialog came";
    }

    void Run(ActionId id)
    {
        form.UpdateActions();
        form.Execute(id);
    }

    static QWidget* Shown(const char* title)
    {
        for (QWidget* each : QApplication::topLevelWidgets())
            if (each->isVisible() && each->windowTitle() == title)
                return each;
        return nullptr;
    }

    // Shows a modeless dialog by its command, unless it is shown, and checks it.
    void Modeless(ActionId id, const char* title)
    {
        if (!Shown(title))
            Run(id);
        QWidget* shown = Shown(title);
        ASSERT_NE(shown, nullptr) << title;
        Check(*shown);
    }

    TMainForm form;
    TMDIChildWave* monoWindow = nullptr;
    TMDIChildWave* stereoWindow = nullptr;
    int checked = 0;
    // A dialog is being checked: the waits inside run the event loop.
    bool checking = false;
};

} // namespace

// Every dialog shown on a screen of 1024 x 768 lies inside its available area
// and off the main window's close button. Each could be cut to fit the room a
// small screen leaves it beside a panel and a maximised main window, as the
// largest frame of the window managers frames it: so cut, its buttons are in
// view and every control the keyboard reaches comes into view.
TEST_F(DialogsFit, EveryDialogFitsAScreenOf1024By768)
{
    // A factory with a node of each kind and an input, for its window's dialogs and for runs.
    TUnitSountory* factory = NewUnitSountory(form, 4, nullptr);
    TMDIChildFact* factoryWindow = ActiveFactWindow(form);
    auto& builtin = factory->InsertNode(
        std::make_unique<TSountoryNodeBuiltin>("Volume", 0, *factory, TCanvasRect{60, 20, 220, 145}, true));
    auto& user =
        factory->InsertNode(std::make_unique<TSountoryNodeUser>("Echo", "X", *factory, TCanvasRect{20, 160, 120, 210}));
    TSountoryInput& input = factory->CreateInput("X", 0.2, 0, ValueDomType::Factor, ValueDomain::AllValues);

    // The wave commands and what the wave windows show, on the stereo wave but
    // for those of a mono one.
    for (A id : {A::FileNewWave, A::FileProperties, A::FileOpenWave, A::FileSaveAs, A::MakeSilence, A::MakeLine, A::MakeBlock,
                 A::MakeTriangle, A::MakeSinus, A::MakeNoise, A::MakeMFreq, A::EditMix, A::Volume, A::MoveV,
                 A::Block, A::RollOut, A::Rotate, A::RollIn, A::Length, A::Distort, A::MoveH, A::Balance,
                 A::MixLeftRight, A::PerEcho, A::RndEcho, A::TempoPitch, A::WaveRunSountory, A::FilterBlock,
                 A::FilterLow, A::FilterHigh, A::FilterRes, A::FilterNotch, A::SplitH, A::MergeH, A::MergeV,
                 A::ViewWave, A::ViewVold, A::HelpAbout, A::FileNewFactory}) {
        SCOPED_TRACE(ActionInfo(id).name);
        form.MdiArea()->setActiveSubWindow(id == A::Balance ? monoWindow : stereoWindow);
        Modal([&] { Run(id); });
    }
    Modeless(A::SelectWave, "Select and Zoom");

    // A colour box's own colour, and the palette of a volume diagram.
    TColorBox colours(&form);
    Modal([&] { emit colours.activated(0); });
    Modal([&] {
        TDlgColorPalette1D palette(&form, TColorPalette1DItem(0x000000, 0xFFFFFF));
        palette.exec();
    });

    // The factory window's dialogs, and the values a run asks for.
    TFactoryDialogsQt dialogs(*factoryWindow, form);
    bool useIO = false;
    Modal([&] { dialogs.FactoryProperties(*factory); });
    Modal([&] { dialogs.BuiltinNodeProperties(builtin); });
    Modal([&] { dialogs.UserNodeProperties(user, useIO); });
    Modal([&] { dialogs.PinProperties({sntSountoryObjectInput, &input, nullptr}); });
    Modal([&] { dialogs.NodeValues(builtin, false); });
    Modal([&] { dialogs.OutputValues(*factory, true); });
    Modal([&] { dialogs.SequenceDialog(*factory, sntSountoryObjectInput); });
    TFactoryValuesAskerQt asker(&form);
    Modal([&] { asker.AskValues({&input}, *factory); });

    // The music dialogs, beside a music window, and Edit Name.
    form.Music().NewMusic();
    Modeless(A::MusicDialogStaves, "Music Staves");
    Modeless(A::MusicDialogParts, "Music Parts");
    Modeless(A::EditNameAction, "Edit Name");

    // A message box.
    QtMessageService boxes(&form);
    Modal([&] {
        boxes.Show("Cannot read file \"/home/user/music/a long name.qbm\": In Tempo: a value above 0 is needed. "
                   "At line 12, column 5.",
                   "File Error", MsgIcon::Stop, MsgButtons::Ok);
    });
}
