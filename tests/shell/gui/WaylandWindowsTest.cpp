// Runs under a Wayland compositor (tests/desktop/wayland_windows_come_up_at_their_sizes.sh
// starts one); skipped elsewhere. A Wayland program cannot place its windows
// and is told no frame of a window manager: the windows of a project come up
// at their stored sizes all the same, nothing waits for a frame, and leaving
// the program stores the sizes shown.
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

#include <fstream>
#include <iterator>
#include <string>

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

std::string Project(const char* frameState)
{
    return std::string("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n"
                       "<!DOCTYPE Project_v9_1 SYSTEM \"Project_v9_1.dtd\">\n"
                       "<Project>\n  <Version>9.1</Version>\n"
                       "  <Frame><Left>300</Left><Top>200</Top><Width>700</Width><Height>500</Height><") +
           frameState +
           " /></Frame>\n"
           "  <ModelessDialogs>\n"
           "    <DlgMusTree><Left>100</Left><Top>100</Top><Width>760</Width><Height>400</Height></DlgMusTree>\n"
           "    <DlgEditName><Left>800</Left><Top>100</Top><Width>300</Width></DlgEditName>\n"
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
