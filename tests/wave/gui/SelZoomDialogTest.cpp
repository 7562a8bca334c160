/*
 * Drives TDlgSelZoom against a ViewFixture holding one second of a 44100 Hz mono wave, with
 * DialogHosts answering for the main window through the global MainFormAccess and WaveDocumentHost
 * setters. Tests type times into the dialog's value fields and press Apply (the OK button) or
 * Return. They then check the unit's selection, cursor and pane zoom, the error messages the view
 * collects, and the host callbacks the dialog makes. In SelZoomTest the hosts are declared first,
 * so they are installed before the view and dialog are built and restored only after both are
 * destroyed.
 */
#include "ViewWaveTestSupport.h"

#include "foundation/gui/ValueLineEdit.h"
#include "support/gui/OkPressedBoxes.h"
#include "wave/MainFormAccess.h"
#include "wave/document/WaveDocumentHost.h"
#include "wave/gui/DlgSelZoom.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTest>

#include <string>
#include <utility>
#include <vector>

namespace {

// The main window as the dialog sees it: one active wave, its placement and
// what the dialog tells it.
class DialogHosts : public MainFormAccess, public WaveDocumentHost {
public:
    // Installs itself as both global hosts and remembers what was installed before; the destructor
    // restores the two in reverse order.
    DialogHosts() : previousAccess(SetMainFormAccess(this)), previousHost(SetWaveDocumentHost(this)) {}
    ~DialogHosts() override
    {
        SetWaveDocumentHost(previousHost);
        SetMainFormAccess(previousAccess);
    }
    // Null until a test points it at a unit.
    TUnitWave* ActiveWaveUnit() override { return active; }
    MainFormRect GetMainFormRect() override { return mainRect; }
    // Counted, so tests can tell that Close and close() each report exactly once.
    void SelZoomDialogClosed() override { ++closed; }
    void SetModelessDialogActive(bool value) override { dialogActive = value; }
    void RefreshEnvelopeUsers(TMDIChildWave*) override { ++envelopeRefreshes; }

    TUnitWave* active = nullptr;
    MainFormRect mainRect{0, 0, 10, 10};
    int closed = 0;
    bool dialogActive = false;
    int envelopeRefreshes = 0;

private:
    MainFormAccess* previousAccess;
    WaveDocumentHost* previousHost;
};

// One second of sound at 44100 Hz in a window with two panes of 300 pixels.
struct SelZoomTest : ::testing::Test {
    // The active unit must be set before UpdateAll fills the fields from it.
    SelZoomTest()
    {
        hosts.active = &view.unit;
        dialog.UpdateAll(&view.unit);
    }

    // Selecting all first makes the typed text replace the field's contents instead of being added
    // to them.
    void Set(TValueLineEdit* edit, const char* text)
    {
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }
    // The OK button carries the text "Apply" and leaves the dialog open.
    void Apply() { QTest::mouseClick(dialog.OKButton(), Qt::LeftButton); }

    DialogHosts hosts;
    ViewFixture view{ViewMono(44100, ViewSine), 300, 300};
    // Built with no owner.
    TDlgSelZoom dialog{nullptr};
};

} // namespace

TEST_F(SelZoomTest, TimesBecomeTheNearestValueIndices)
{
    EXPECT_EQ(dialog.windowTitle(), "Select and Zoom");
    EXPECT_EQ(dialog.OKButton()->text(), "Apply");
    EXPECT_EQ(dialog.CancelButton()->text(), "Close");
    EXPECT_EQ(dialog.GetHelpContext(), 40);
    EXPECT_FALSE(dialog.isModal());
    // Above the main window as its dialog, not above all: modal dialogs must not be covered.
    EXPECT_EQ(dialog.windowType(), Qt::Dialog);
    EXPECT_FALSE(dialog.windowFlags() & Qt::WindowStaysOnTopHint);

    // Typing in the part fields checks optPart.
    Set(dialog.editPartBegin, "0.25 s");
    Set(dialog.editPartEnd, "0.5 s");
    EXPECT_TRUE(dialog.optPart->isChecked());
    Apply();
    EXPECT_EQ(view.unit.GetSelectBegin(), 11025);
    EXPECT_EQ(view.unit.GetSelectEnd(), 22050);
    EXPECT_EQ(hosts.envelopeRefreshes, 1);

    // Times are rounded to the nearest index at 44100 Hz. 0.00001 s gives 0.441, so 0; 0.00002 s
    // gives 0.882, so 1; 10 ms gives 441.
    struct Case {
        const char* text;
        int32_t index;
    } cases[] = {{"0.00001 s", 0}, {"0.00002 s", 1}, {"10 ms", 441}};
    for (const Case& c : cases) {
        Set(dialog.editCursorAt, c.text);
        EXPECT_TRUE(dialog.optCursor->isChecked());
        Apply();
        EXPECT_EQ(view.unit.GetCursorPos(), c.index) << c.text;
        EXPECT_EQ(view.unit.GetAnchorPos(), c.index) << c.text;
    }
    EXPECT_EQ(view.messages.Count(), 0u) << view.messages.Last().text;
    // Apply leaves the dialog as it was.
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
}

TEST_F(SelZoomTest, TheEndOfTheWaveIsAcceptedForCursorAndEndsButNotForABegin)
{
    // A null cursor makes the case a part case; a null message means the values are accepted.
    struct Case {
        const char* cursor; // or the part's begin and end
        const char* begin;
        const char* end;
        const char* message; // none: accepted
        int32_t selectBegin, selectEnd;
    } cases[] = {
        {"1 s", nullptr, nullptr, nullptr, 44100, 44100},
        {"1.01 s", nullptr, nullptr, "In Selected Cursor: Must be prior before the end of the wave.", 0, 0},
        {nullptr, "0.5 s", "1 s", nullptr, 22050, 44100},
        {nullptr, "0.5 s", "1.2 s", "In Part End: Must be prior before the end of the wave.", 0, 0},
        {nullptr, "1 s", "1.5 s", "In Part Begin: Must be prior before the end of the wave.", 0, 0},
        {nullptr, "0.5 s", "0.5 s", "Part Begin must be prior before Part End.", 0, 0},
        {nullptr, "0.6 s", "0.5 s", "Part Begin must be prior before Part End.", 0, 0},
    };
    for (const Case& c : cases) {
        // Resetting the selection and messages lets each case expect 0..0 on refusal and exactly
        // one message.
        view.unit.SetSelection(0, 0);
        view.messages.Clear();
        // Reloads the fields, so text from the previous case does not linger.
        dialog.UpdateAll(&view.unit);
        if (c.cursor) {
            Set(dialog.editCursorAt, c.cursor);
        } else {
            Set(dialog.editPartBegin, c.begin);
            Set(dialog.editPartEnd, c.end);
        }
        Apply();
        const std::string what = c.cursor ? c.cursor : std::string(c.begin) + ".." + c.end;
        if (c.message) {
            ASSERT_EQ(view.messages.Count(), 1u) << what;
            EXPECT_EQ(view.messages.Last().text, c.message);
            EXPECT_EQ(view.messages.Last().caption, "Input Error");
        } else {
            EXPECT_EQ(view.messages.Count(), 0u) << what;
        }
        EXPECT_EQ(view.unit.GetSelectBegin(), c.selectBegin) << what;
        EXPECT_EQ(view.unit.GetSelectEnd(), c.selectEnd) << what;
    }
}

TEST_F(SelZoomTest, EachPaneZoomsToItsOwnRangeOrShowsTheWholeWave)
{
    // Only pane 2 is zoomed, so only chkZoomed2 is checked and only its fields are filled.
    view.Pane(2).ZoomToRange(100, 200, true);
    dialog.UpdateAll(&view.unit);
    EXPECT_FALSE(dialog.chkZoomed1->isChecked());
    EXPECT_TRUE(dialog.editZoom1Begin->text().isEmpty());
    EXPECT_TRUE(dialog.chkZoomed2->isChecked());
    EXPECT_FALSE(dialog.editZoom2Begin->text().isEmpty());

    Set(dialog.editZoom1Begin, "0.5 s");
    Set(dialog.editZoom1End, "1 s");
    // Typing in pane 1's fields checks its box.
    EXPECT_TRUE(dialog.chkZoomed1->isChecked());
    dialog.chkZoomed2->setChecked(false);
    Apply();
    EXPECT_EQ(view.messages.Count(), 0u);
    ASSERT_TRUE(view.Pane(1).IsZoomed());
    // 0.5 s and 1 s are 22050 and 44100; the visible range is compared within 150 values.
    EXPECT_NEAR(view.Pane(1).FirstVisibleWavePos(), 22050, 150);
    EXPECT_NEAR(view.Pane(1).LastVisibleWavePos(), 44100, 150);
    EXPECT_FALSE(view.Pane(2).IsZoomed());

    dialog.UpdateAll(&view.unit);
    Set(dialog.editZoom2Begin, "0.3 s");
    Set(dialog.editZoom2End, "0.3 s");
    // An empty range is refused, and so is a begin past the end; both leave pane 2 unzoomed.
    Apply();
    ASSERT_EQ(view.messages.Count(), 1u);
    EXPECT_EQ(view.messages.Last().text, "Zoom Second: Begin must be prior before End.");
    view.messages.Clear();
    Set(dialog.editZoom2Begin, "2 s");
    Set(dialog.editZoom2End, "3 s");
    Apply();
    ASSERT_EQ(view.messages.Count(), 1u);
    EXPECT_EQ(view.messages.Last().text, "In Zoom Second Begin: Must be prior before the end of the wave.");
    EXPECT_FALSE(view.Pane(2).IsZoomed());
}

// An unreadable cursor refuses the whole Apply: the selection and pane 1's zoom stay as they were,
// yet pane 2, unchecked, is still unzoomed.
TEST_F(SelZoomTest, ATextThatDoesNotReadStopsEverythingButUnzooming)
{
    view.unit.SetSelection(100, 200);
    view.Pane(1).ZoomToRange(1000, 2000, true);
    view.Pane(2).ZoomToRange(3000, 4000, true);
    dialog.UpdateAll(&view.unit);
    const double first1 = view.Pane(1).FirstVisibleWavePos();
    Set(dialog.editCursorAt, "soon");
    Set(dialog.editZoom1Begin, "0.1 s");
    dialog.chkZoomed2->setChecked(false);
    Apply();
    ASSERT_EQ(view.messages.Count(), 1u);
    // rfind with position 0 checks only that the message starts with the field's prefix.
    EXPECT_EQ(view.messages.Last().text.rfind("In Cursor At: ", 0), 0u) << view.messages.Last().text;
    EXPECT_EQ(view.unit.GetSelectBegin(), 100);
    EXPECT_EQ(view.unit.GetSelectEnd(), 200);
    EXPECT_TRUE(view.Pane(1).IsZoomed());
    EXPECT_EQ(view.Pane(1).FirstVisibleWavePos(), first1);
    EXPECT_FALSE(view.Pane(2).IsZoomed());
}

// A value Apply refuses, by Return in a field or a click on Apply: once the
// box is answered, whatever window the desktop makes active then (the box's
// owner, the main window, as most do), the dialog is the active window and
// the field refused has the focus, so that the next keys go there.
TEST_F(SelZoomTest, ARefusedValueBringsTheUserBackToItsField)
{
    // A separate owner for the message boxes.
    QWidget main;
    main.show();
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    OkPressedBoxes boxes(&main);
    // The boxes leave main active after they are answered, the case the comment above the test
    // describes.
    boxes.activeAfter = &main;
    const struct {
        const char* what;
        std::vector<std::pair<TValueLineEdit*, const char*>> typed;
        bool byReturn;
        TValueLineEdit* refused;
        std::string message;
    } cases[] = {
        {"a cursor that does not read", {{dialog.editCursorAt, "loud"}}, true, dialog.editCursorAt, "In Cursor At: "},
        {"a cursor past the end", {{dialog.editCursorAt, "2 s"}}, false, dialog.editCursorAt,
         "In Selected Cursor: Must be prior before the end of the wave."},
        {"a zoom beginning past the end, typed before its end",
         {{dialog.editZoom2Begin, "2 s"}, {dialog.editZoom2End, "3 s"}}, false, dialog.editZoom2Begin,
         "In Zoom Second Begin: Must be prior before the end of the wave."},
        {"a part ending before it begins", {{dialog.editPartBegin, "0.6 s"}, {dialog.editPartEnd, "0.5 s"}}, true,
         dialog.editPartBegin, "Part Begin must be prior before Part End."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        dialog.UpdateAll(&view.unit);
        // Each case must add exactly one box.
        const size_t told = boxes.texts.size();
        for (const auto& [field, text] : c.typed) {
            // Clicking first moves the focus. In the zoom case, the refused field is not the last
            // one typed in.
            QTest::mouseClick(field, Qt::LeftButton);
            Set(field, text);
        }
        // Return goes to the last field typed in.
        if (c.byReturn)
            QTest::keyClick(c.typed.back().first, Qt::Key_Return);
        else
            Apply();
        ASSERT_EQ(boxes.texts.size(), told + 1);
        EXPECT_EQ(boxes.texts.back().rfind(c.message, 0), 0u) << boxes.texts.back();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
        EXPECT_TRUE(QTest::qWaitFor([&c] { return c.refused->hasFocus(); }));
    }
}

TEST_F(SelZoomTest, TheDialogFollowsTheWaveAndOnlyTypingChoosesAnOption)
{
    // 4410..8820 is 0.1..0.2 s. A selection checks optPart and empties the cursor field, and the
    // cursor at 22050 (0.5 s) does the reverse.
    view.unit.SetSelection(4410, 8820);
    dialog.UpdateSelection(&view.unit);
    EXPECT_TRUE(dialog.optPart->isChecked());
    EXPECT_EQ(dialog.editPartBegin->text(), "0.1 s");
    EXPECT_EQ(dialog.editPartEnd->text(), "0.2 s");
    EXPECT_TRUE(dialog.editCursorAt->text().isEmpty());
    view.unit.SetCursor(22050);
    dialog.UpdateSelection(&view.unit);
    EXPECT_TRUE(dialog.optCursor->isChecked());
    EXPECT_EQ(dialog.editCursorAt->text(), "0.5 s");
    EXPECT_TRUE(dialog.editPartBegin->text().isEmpty());

    view.Pane(2).ZoomToRange(100, 200, true);
    // Following the pane's zoom sets chkZoomed2 either way. Only typing in its fields checks it as
    // a choice, and only for that pane.
    dialog.UpdateZoom(&view.unit, 2);
    EXPECT_TRUE(dialog.chkZoomed2->isChecked());
    view.Pane(2).UnZoom();
    dialog.UpdateZoom(&view.unit, 2);
    EXPECT_FALSE(dialog.chkZoomed2->isChecked());
    QTest::keyClicks(dialog.editZoom2Begin, "0");
    EXPECT_TRUE(dialog.chkZoomed2->isChecked());
    EXPECT_FALSE(dialog.chkZoomed1->isChecked());
}

TEST_F(SelZoomTest, WithoutAWaveEverythingIsEmptyAndDisabled)
{
    // Without a unit, every option and field is disabled and emptied.
    dialog.UpdateAll(nullptr);
    EXPECT_FALSE(dialog.OKButton()->isEnabled());
    for (QAbstractButton* option : {static_cast<QAbstractButton*>(dialog.optCursor), static_cast<QAbstractButton*>(dialog.optPart),
                                    static_cast<QAbstractButton*>(dialog.chkZoomed1), static_cast<QAbstractButton*>(dialog.chkZoomed2)}) {
        EXPECT_FALSE(option->isEnabled());
        EXPECT_FALSE(option->isChecked());
    }
    for (TValueLineEdit* edit : {dialog.editCursorAt, dialog.editPartBegin, dialog.editPartEnd, dialog.editZoom1Begin,
                                 dialog.editZoom1End, dialog.editZoom2Begin, dialog.editZoom2End}) {
        EXPECT_FALSE(edit->isEnabled());
        EXPECT_TRUE(edit->text().isEmpty());
    }
    dialog.UpdateAll(&view.unit);
    EXPECT_TRUE(dialog.OKButton()->isEnabled());
    // With the unit back, optCursor is the option checked.
    EXPECT_TRUE(dialog.optCursor->isChecked());
}

TEST_F(SelZoomTest, ShownAtTheMainWindowsCornerOnTheScreenAndClosingIsTold)
{
    // With this main rectangle, the dialog's top-left lands at (40, 30).
    hosts.mainRect = {0, 0, 40, 30};
    dialog.show();
    EXPECT_EQ(dialog.pos(), QPoint(40, 30));
    dialog.hide();

    // A main rectangle far off the screen puts the dialog's frame against the screen's
    // bottom-right corner.
    hosts.mainRect = {0, 0, 100000, 100000};
    dialog.show();
    const QRect screen = dialog.screen()->geometry();
    EXPECT_EQ(dialog.frameGeometry().right(), screen.right());
    EXPECT_EQ(dialog.frameGeometry().bottom(), screen.bottom());

    // Sends the activation directly, so the check does not depend on the window system.
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(&dialog, &activate);
    EXPECT_TRUE(hosts.dialogActive);

    EXPECT_EQ(hosts.closed, 0);
    // Close hides the dialog and reports once; close() after a new show reports again.
    QTest::mouseClick(dialog.CancelButton(), Qt::LeftButton);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(hosts.closed, 1);
    dialog.show();
    dialog.close();
    EXPECT_EQ(hosts.closed, 2);
}

TEST(SelZoomLongWave, TheEndAsTheDialogShowsItIsTheEnd)
{
    // 1000.006 seconds at 5000 Hz: the text of the end is rounded up past it.
    DialogHosts hosts;
    StopFlag stop = 0;
    // 5000030 values at 5000 Hz last 1000.006 s.
    const int32_t values = 5000030;
    RefPtr<Wave> wave = NewWave(&stop, values);
    ViewFixture view(std::make_shared<MonoSound>(wave, 5000, 2), 300, 300, 60, false);
    hosts.active = &view.unit;
    // Selects from 2500015 to the last value, so the part's end field shows the wave's end as
    // text.
    view.unit.SetSelection(values / 2, values);
    TDlgSelZoom dialog(nullptr);
    dialog.UpdateAll(&view.unit);
    QTest::mouseClick(dialog.OKButton(), Qt::LeftButton);
    EXPECT_EQ(view.messages.Count(), 0u) << dialog.editPartEnd->text().toStdString();
    // Applying the text it showed must give back the exact end, not a refusal.
    EXPECT_EQ(view.unit.GetSelectEnd(), values) << dialog.editPartEnd->text().toStdString();
}
