// Runs under a Wayland compositor (tests/desktop/wayland_windows_come_up_at_their_sizes.sh
// starts one, and tells its process in DESKTOP_COMPOSITOR_PID); skipped
// elsewhere. A Wayland program cannot place its windows and is told no frame
// of a window manager: the windows of a project come up at their stored sizes
// all the same, nothing waits for a frame, and leaving the program stores the
// sizes shown. A compositor late with its frames, as a busy one is, changes
// none of that.
#include "support/TempFolder.h"
#include "support/gui/QtPrinters.h"

#include "platform/RecordingMessageService.h"
#include "shell/ModelessDialogs.h"
#include "shell/gui/MainForm.h"
#include "shell/gui/MainFormProjects.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QTest>
#include <QWidget>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace {

// Long enough for a sanitized program on a loaded machine; a wait that never
// ends fails the test here.
constexpr int Bound = 60000;

void Write(const std::string& fileName, const std::string& text)
{
    std::ofstream(fileName) << text;
}

std::string Read(const std::string& fileName)
{
    std::ifstream in(fileName);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The text between <Tag> and </Tag> of the element named, in the project's order.
std::string Element(const std::string& text, const std::string& tag)
{
    const size_t begin = text.find("<" + tag + ">");
    const size_t end = text.find("</" + tag + ">", begin);
    return begin == std::string::npos || end == std::string::npos ? std::string() : text.substr(begin, end - begin);
}

std::string Number(const std::string& element, const std::string& tag)
{
    const std::string open = "<" + tag + ">";
    const size_t begin = element.find(open);
    if (begin == std::string::npos)
        return {};
    const size_t from = begin + open.size();
    return element.substr(from, element.find('<', from) - from);
}

std::string Project(const char* frameState, bool dialogs = true)
{
    return std::string("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n"
                       "<!DOCTYPE Project_v9_1 SYSTEM \"Project_v9_1.dtd\">\n"
                       "<Project>\n  <Version>9.1</Version>\n"
                       "  <Frame><Left>300</Left><Top>200</Top><Width>700</Width><Height>500</Height><") +
           frameState + " /></Frame>\n" +
           "  <ModelessDialogs>\n" +
           (dialogs ? "    <DlgMusTree><Left>100</Left><Top>100</Top><Width>760</Width><Height>400</Height></DlgMusTree>\n"
                      "    <DlgEditName><Left>800</Left><Top>100</Top><Width>300</Width></DlgEditName>\n"
                    : "") +
           "  </ModelessDialogs>\n"
           "</Project>\n";
}

struct Wayland : ::testing::TestWithParam<const char*> {
    void SetUp() override
    {
        if (QGuiApplication::platformName() != "wayland")
            GTEST_SKIP() << "runs under a Wayland compositor only";
    }

    RecordingMessageService messages;
    TempFolder folder;
    std::string project = folder.File("windows.qbp");
};

QWidget* Dialog(TMainForm& form, const char* name)
{
    return form.findChild<QWidget*>(name);
}

// The compositor the test runs on, held as a busy one is: it answers nothing
// until let go. Let go by the test once the toolkit has given up on a frame,
// and at the end of the test whatever its outcome; and by a watch of its own
// after a while in any case. A window of the toolkit that has run out of
// buffers the compositor has not given back waits for it, the test's thread
// with it: only the watch can let the compositor go then.
class THeldCompositor {
public:
    THeldCompositor()
    {
        const char* pid = std::getenv("DESKTOP_COMPOSITOR_PID");
        Pid = pid ? std::atoi(pid) : 0;
    }
    ~THeldCompositor() { Release(); }
    THeldCompositor(const THeldCompositor&) = delete;
    THeldCompositor& operator=(const THeldCompositor&) = delete;

    bool Known() const { return Pid > 0; }
    void Hold()
    {
        if (::kill(Pid, SIGSTOP) != 0)
            return;
        Watch = std::thread([this] {
            std::unique_lock<std::mutex> lock(Mutex);
            if (!Released.wait_for(lock, MostHeld, [this] { return LetGo; }))
                ReleasedByWatch.store(true);
            ::kill(Pid, SIGCONT);
        });
    }
    void Release()
    {
        if (!Watch.joinable())
            return;
        {
            const std::lock_guard<std::mutex> lock(Mutex);
            LetGo = true;
        }
        Released.notify_one();
        Watch.join();
    }
    // Whether the watch let the compositor go before the test did.
    std::atomic<bool> ReleasedByWatch{false};

private:
    static constexpr std::chrono::seconds MostHeld{20};
    pid_t Pid = 0;
    std::thread Watch;
    std::mutex Mutex;
    std::condition_variable Released;
    bool LetGo = false;
};

// A window of the test's own that the toolkit takes for hidden once a frame
// of it has gone unanswered for 0.3 s: three times as long as the toolkit
// waits for one of a window of its own choosing.
std::unique_ptr<QWidget> SlowToGiveUpWindow()
{
    constexpr const char* Wait = "QT_WAYLAND_FRAME_CALLBACK_TIMEOUT";
    const bool had = qEnvironmentVariableIsSet(Wait);
    const QByteArray kept = qgetenv(Wait);
    qputenv(Wait, "300");
    auto window = std::make_unique<QWidget>();
    window->resize(200, 100);
    // Its window reads the wait as it is made.
    window->winId();
    if (had)
        qputenv(Wait, kept);
    else
        qunsetenv(Wait);
    return window;
}

} // namespace

TEST_P(Wayland, AProjectsWindowsComeUpAtTheirStoredSizesAndLeavingStoresThem)
{
    const std::string state = GetParam();
    Write(project, Project(state.c_str()));
    TMainForm form;
    // As the program starts on it.
    form.ShowAtStart(project);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form, Bound));
    if (state == "Maximized") {
        ASSERT_TRUE(QTest::qWaitFor([&] { return form.isMaximized(); }, Bound)) << "not maximised";
    } else {
        ASSERT_TRUE(QTest::qWaitFor([&] { return form.size() == QSize(700, 500); }, Bound))
            << "the main window is " << form.size().width() << " x " << form.size().height();
    }
    QWidget* parts = Dialog(form, "DlgMusTree");
    QWidget* name = Dialog(form, "DlgEditName");
    ASSERT_NE(parts, nullptr);
    ASSERT_NE(name, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(parts, Bound));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(name, Bound));
    EXPECT_TRUE(QTest::qWaitFor([&] { return parts->size() == QSize(760, 400); }, Bound));
    EXPECT_TRUE(QTest::qWaitFor([&] { return name->width() == 300; }, Bound));
    // Nothing is left waiting for a frame.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            return form.findChildren<QObject*>("DialogFramePlacer").isEmpty() &&
                   parts->findChildren<QObject*>("DialogFramePlacer").isEmpty() &&
                   name->findChildren<QObject*>("DialogFramePlacer").isEmpty();
        },
        Bound));

    ASSERT_TRUE(form.close());
    EXPECT_EQ(messages.Count(), 0u);
    const std::string saved = Read(project);
    const std::string frame = Element(saved, "Frame");
    EXPECT_EQ(Number(frame, "Width") + " " + Number(frame, "Height"), "700 500") << frame;
    EXPECT_NE(frame.find("<" + state + " />"), std::string::npos) << frame;
    const std::string tree = Element(saved, "DlgMusTree");
    EXPECT_EQ(Number(tree, "Width") + " " + Number(tree, "Height"), "760 400") << tree;
    EXPECT_EQ(Number(Element(saved, "DlgEditName"), "Width"), "300");
}

INSTANTIATE_TEST_SUITE_P(States, Wayland, ::testing::Values("Normal", "Maximized"));

// A busy compositor leaves the frames of the program unanswered for a while.
// The main window, a frame of it unanswered, is asked to maximise as a
// project opens; the compositor, let go only after the toolkit's own wait for
// that frame is over, grants it: the window comes up maximised, and leaving
// the program stores it so, with its normal size.
TEST(WaylandLateCompositor, AProjectOpenedMaximisedWhileFramesGoUnansweredComesUpMaximised)
{
    if (QGuiApplication::platformName() != "wayland")
        GTEST_SKIP() << "runs under a Wayland compositor only";
    RecordingMessageService messages;
    TempFolder folder;
    const std::string project = folder.File("late.qbp");
    Write(project, Project("Maximized", false));
    TMainForm form;
    form.ShowAtStart("");
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form, Bound));
    const std::unique_ptr<QWidget> slow = SlowToGiveUpWindow();
    slow->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(slow.get(), Bound));
    // Let go before the windows go, whatever the outcome.
    THeldCompositor compositor;
    ASSERT_TRUE(compositor.Known()) << "DESKTOP_COMPOSITOR_PID does not tell the compositor's process";

    compositor.Hold();
    // A frame of each, the main window's first, that the compositor leaves unanswered.
    form.repaint();
    slow->repaint();
    // And no more of the main window: each holds a buffer until the compositor
    // answers, and the toolkit waits for the compositor when it has run out.
    form.setUpdatesEnabled(false);
    form.Openers().openProject(project);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return !slow->windowHandle()->isExposed() || compositor.ReleasedByWatch; }, Bound));
    ASSERT_FALSE(compositor.ReleasedByWatch) << "the program waited on the held compositor";
    // Taken for hidden, a window that the toolkit then maximises keeps its
    // normal geometry for the compositor, and the compositor ends the program
    // at its next frame.
    EXPECT_TRUE(form.windowHandle()->isExposed()) << "the main window was taken for hidden";
    compositor.Release();
    form.setUpdatesEnabled(true);

    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return form.isMaximized() && form.windowHandle()->isExposed() && form.width() > 700 && form.height() > 500; },
        Bound))
        << "the main window is " << form.width() << " x " << form.height();
    // The compositor has taken the maximised frame: it answers a window shown after it.
    QWidget after;
    after.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&after, Bound));
    ASSERT_TRUE(form.close());
    EXPECT_EQ(messages.Count(), 0u);
    const std::string frame = Element(Read(project), "Frame");
    EXPECT_EQ(Number(frame, "Width") + " " + Number(frame, "Height"), "700 500") << frame;
    EXPECT_NE(frame.find("<Maximized />"), std::string::npos) << frame;
}
