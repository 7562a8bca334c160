#include "platform/Assertions.h"
#include "platform/qt/PaintScope.h"
#include "platform/qt/QtMessageService.h"
#include "support/gui/InstalledBoxes.h"
#include "support/gui/ModalDialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QScreen>
#include <QTest>
#include <QTextBoundaryFinder>
#include <QTextLayout>
#include <QTimer>
#include <QWindow>

#include <cstdlib>
#include <vector>

namespace {

// The text of a box as its label holds and lays it out.
struct ShownBox {
    QString text;
    QFont font;
    int lineWidth = 0;
    int boxWidth = 0;
};

// Shows the text as Show puts it up and closes the box at once.
ShownBox Show(const std::string& text)
{
    ShownBox shown;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            // The label that holds the box's text, found by that text.
            for (const QLabel* label : box->findChildren<QLabel*>())
                if (label->text() == box->text())
                    shown = {label->text(), label->font(), label->contentsRect().width(), box->frameGeometry().width()};
            poll.stop();
            box->done(QMessageBox::Cancel);
        }
    });
    poll.start(0);
    QtMessageService().Show(text, "Quarbel", MsgIcon::Question, MsgButtons::YesNoCancel);
    return shown;
}

// Every line as the label wraps the text is as wide as the label at most: nothing is cut off.
void ExpectNothingCut(const ShownBox& shown)
{
    QTextLayout layout(shown.text, shown.font);
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(shown.lineWidth);
        EXPECT_LE(line.naturalTextWidth(), shown.lineWidth + 1)
            << shown.text.mid(line.textStart(), line.textLength()).toStdString();
    }
    layout.endLayout();
}

// A window whose paint meets what it reports, as the program's drawing may:
// a failing check, or a question.
class ReportingPaint : public QWidget {
public:
    bool asks = false; // a question instead of a failing check
    bool failing = true;
    bool painting = false;
    int paintsEnded = 0;
    std::vector<MsgAnswer> answers;

protected:
    void paintEvent(QPaintEvent*) override
    {
        TPaintScope scope;
        painting = true;
        QPainter painter(this);
        if (asks)
            answers.push_back(Messages().Show("Keep the changes?", "Quarbel", MsgIcon::Question, MsgButtons::YesNoCancel));
        else
            QB_CHECK(!failing);
        painter.fillRect(rect(), Qt::white);
        painting = false;
        ++paintsEnded;
    }
};

} // namespace

TEST(QtMessageService, ABoxIsADialogWithTitleAndCloseBoxOnly)
{
    QtMessageService boxes;
    Qt::WindowFlags flags = FlagsOfModalDialog(
        [&] { boxes.Show("Cannot read the file.", "File Error", MsgIcon::Information, MsgButtons::Ok); });
    EXPECT_TRUE(HasDialogWindowFlags(flags)) << flags.toInt();
}

// Return presses the default button: Yes, but No where Yes would lose something.
TEST(QtMessageService, ReturnAnswersWithTheDefaultButton)
{
    const struct {
        MsgButtons buttons;
        MsgAnswer answer;
    } cases[] = {
        {MsgButtons::Ok, MsgAnswer::Ok},
        {MsgButtons::YesNo, MsgAnswer::Yes},
        {MsgButtons::YesNoDefaultNo, MsgAnswer::No},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.buttons));
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                poll.stop();
                QTest::keyClick(box, Qt::Key_Return);
            }
        });
        poll.start(0);
        EXPECT_EQ(QtMessageService().Show("x.wav already exists.", "Save Wave", MsgIcon::Exclamation, c.buttons),
                  c.answer);
    }
}

TEST(QtMessageService, ALineBreaksOnlyAtABlankNeverInsideAFileName)
{
    const std::string texts[] = {
        "Do you want to save the Wave with name \"Wave 1\" to current file "
        "\"/tmp/a_rather/deep/folder/with/several-levels/to/the/wave-file-name.wav\"?",
        "Cannot open C:\\Sounds\\Takes (old)\\take-2.wav: the file is in use! Close the program that uses it.",
    };
    for (const std::string& text : texts) {
        const ShownBox shown = Show(text);
        ASSERT_FALSE(shown.text.isEmpty()) << text;
        // Shown as written: what keeps a word whole takes no room.
        QString visible = shown.text;
        visible.remove(QChar(0x2060));
        EXPECT_EQ(visible.toStdString(), text);
        QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, shown.text);
        for (qsizetype at = breaks.toNextBoundary(); at > 0 && at < shown.text.size(); at = breaks.toNextBoundary())
            EXPECT_TRUE(shown.text[at - 1].isSpace()) << "breaks before \"" << shown.text.mid(at, 12).toStdString();
        ExpectNothingCut(shown);
    }
}

TEST(QtMessageService, ANameWiderThanTheScreenIsBrokenRatherThanCutOff)
{
    std::string path = "/tmp";
    for (int i = 0; i < 8; ++i)
        path += "/an_extremely_long_folder_name_number_" + std::to_string(i);
    const ShownBox shown = Show("Do you want to save the Wave with name \"Wave 1\" to current file \"" + path + "/w.wav\"?");
    ASSERT_FALSE(shown.text.isEmpty());
    ExpectNothingCut(shown);
    EXPECT_LE(shown.boxWidth, QApplication::primaryScreen()->availableGeometry().width());
}

// A box is centred on its owner as it is shown, and again whenever the owner
// moves or changes its size while it is up: a main window that the window
// manager places after a start-up message came up takes the box along. The
// owner moves only once the box is exposed and has centred itself again as
// framed: where the box goes then is the owner's doing alone.
TEST(QtMessageService, ABoxStaysCentredOnItsOwner)
{
    // The owner's frame corner and size: as shown, moved, resized, both. Each
    // change is the move or the resize alone, as a user's drag is.
    const QRect places[] = {{60, 50, 700, 500}, {300, 240, 700, 500}, {300, 240, 500, 300}, {200, 100, 900, 640}};
    QWidget owner;
    const auto place = [&](const QRect& at) {
        owner.move(at.topLeft());
        owner.resize(at.size());
    };
    place(places[0]);
    owner.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&owner));
    std::vector<std::pair<QRect, QRect>> seen; // the owner's frame and the box's
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->windowHandle() || !box->windowHandle()->isExposed() ||
            QRect(owner.pos(), owner.size()) != places[seen.size()])
            return;
        seen.emplace_back(owner.frameGeometry(), box->frameGeometry());
        if (seen.size() == std::size(places)) {
            poll.stop();
            box->done(QMessageBox::Ok);
        } else {
            // The centring that the box's expose queued is done first.
            QCoreApplication::sendPostedEvents();
            place(places[seen.size()]);
        }
    });
    poll.start(0);
    QtMessageService(&owner).Show("Cannot read the file: \"song.qbp\"", "File Error", MsgIcon::Information,
                                  MsgButtons::Ok);
    ASSERT_EQ(seen.size(), std::size(places));
    // Twice the centres, which may differ by the odd pixel of the sizes.
    const auto doubleCentre = [](const QRect& r) { return QPoint(2 * r.x() + r.width(), 2 * r.y() + r.height()); };
    for (const auto& [main, box] : seen) {
        const QPoint off = doubleCentre(box) - doubleCentre(main);
        EXPECT_TRUE(std::abs(off.x()) <= 1 && std::abs(off.y()) <= 1)
            << "the box's frame at " << box.x() << "," << box.y() << " (" << box.width() << "x" << box.height()
            << ") on the owner's at " << main.x() << "," << main.y() << " (" << main.width() << "x" << main.height()
            << ")";
    }
}

// A check that fails while a window paints opens no box inside the paint,
// where the box's event loop would paint the other widgets on the backing
// store the waiting painter draws on and leave that painter broken. The paint
// ends, the box shows once after it, and a paint that meets the check again
// adds none.
TEST(QtMessageService, ACheckFailingWhileAWindowPaintsShowsItsBoxOnceAfterThePaint)
{
    TInstalledBoxes installed;
    ReportingPaint window;
    window.resize(200, 100);
    TMessageBoxWatch boxes([&] { return window.painting; });
    window.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !boxes.All().empty(); }));
    EXPECT_FALSE(boxes.All()[0].during);
    EXPECT_EQ(boxes.All()[0].caption, "Assertion failed");
    EXPECT_NE(boxes.All()[0].text.find(": Condition \"!failing\"failed!"), std::string::npos) << boxes.All()[0].text;
    EXPECT_GE(window.paintsEnded, 1);

    const int paints = window.paintsEnded;
    window.repaint();
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(window.paintsEnded, paints + 1);
    EXPECT_EQ(boxes.All().size(), 1u);
}

// A question met while painting cannot wait for the paint's end: it is not
// asked, and gets the answer that leaves things as they are.
TEST(QtMessageService, AQuestionMetWhileAWindowPaintsIsNotAsked)
{
    TInstalledBoxes installed;
    ReportingPaint window;
    window.asks = true;
    window.resize(200, 100);
    TMessageBoxWatch boxes([] { return true; });
    window.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.paintsEnded > 0; }));
    QCoreApplication::sendPostedEvents();
    EXPECT_TRUE(boxes.All().empty());
    ASSERT_FALSE(window.answers.empty());
    EXPECT_EQ(window.answers[0], MsgAnswer::Cancel);
}
