#include "ScriptedFileDialogs.h"
#include "support/TempFolder.h"
#include "support/gui/EventWatch.h"
#include "support/gui/QtPrinters.h"
#include "support/gui/UserHand.h"
#include "tests/shell/FaultyProjectDisk.h"

#include "factory/document/UnitSountory.h"
#include "music/UnitPlayers.h"
#include "music/document/UnitMuz.h"
#include "music/gui/MDIChildDlgPlayers.h"
#include "platform/RecordingMessageService.h"
#include "shell/DocumentKind.h"
#include "shell/FileDialogs.h"
#include "shell/ModelessDialogs.h"
#include "shell/ProjectDisk.h"
#include "shell/ProjectFile.h"
#include "shell/ProjectSave.h"
#include "shell/gui/MainForm.h"
#include "shell/gui/MainFormFiles.h"
#include "shell/gui/MainFormMusic.h"
#include "shell/gui/MainFormProjects.h"
#include "tests/shell/gui/OpenWindows.h"
#include "wave/StereoSound.h"
#include "wave/WaveFile.h"
#include "wave/document/UnitWave.h"
#include "wave/document/WaveFileProps.h"
#include "wave/gui/MDIChildWave.h"
#include "wave/gui/ViewWave.h"
#include "wave/gui/ViewWaveGroup.h"
#include "wave/gui/WaveWindowIcons.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMenu>
#include <QScrollBar>
#include <QScreen>
#include <QStyle>
#include <QTest>
#include <QWindow>

#include <algorithm>
#include <filesystem>
#include <limits>
#include <map>
#include <utility>
#include <vector>

#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

using A = ActionId;

std::shared_ptr<Sound> StereoRamp(int32_t values, int16_t start)
{
    StopFlag stop = 0;
    RefPtr<Wave> left = NewWave(&stop, values);
    RefPtr<Wave> right = NewWave(&stop, values);
    for (int32_t i = 0; i < values; ++i) {
        left->getData()[i] = static_cast<int16_t>(start + i);
        right->getData()[i] = static_cast<int16_t>(start - i);
    }
    return std::make_shared<StereoSound>(left, right, 44100, 2);
}

int16_t FirstSample(const TUnitWave& unit)
{
    return unit.GetValues() ? unit.GetSound()->GetLeftWave()->getData()[0] : int16_t(-1);
}

// Counts the times a window leaves or enters a maximised, minimised or normal state.
class StateChanges : public QObject {
public:
    explicit StateChanges(QWidget& widget) { widget.installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::WindowStateChange)
            ++count;
        return false;
    }
    int count = 0;
};

// What a wave window shows of its document, in the order of the project.
struct Shown {
    std::string name;
    std::string file;
    int32_t values;
    int16_t first;
    bool changed;
    QRect geometry;

    bool operator==(const Shown&) const = default;
};

void PrintTo(const Shown& s, std::ostream* out)
{
    *out << s.name << " [" << s.file << "] " << s.values << "/" << s.first << (s.changed ? " changed " : " saved ")
         << s.geometry.x() << "," << s.geometry.y() << " " << s.geometry.width() << "x" << s.geometry.height();
}

// A document window of a project: its document element, its normal place
// and its state, as the project file keeps them.
struct Stored {
    std::string element;
    QRect normal;
    std::string state;

    bool operator==(const Stored&) const = default;
};

void PrintTo(const Stored& s, std::ostream* out)
{
    *out << s.element << " " << s.normal.x() << "," << s.normal.y() << " " << s.normal.width() << "x"
         << s.normal.height() << " " << s.state;
}

// The text between <tag> and </tag> from the offset on; empty when there is none.
std::string Between(const std::string& text, const std::string& tag, size_t from = 0)
{
    const size_t start = text.find("<" + tag + ">", from);
    if (start == std::string::npos)
        return {};
    const size_t begin = start + tag.size() + 2;
    return text.substr(begin, text.find("</" + tag + ">", begin) - begin);
}

// The windows a project file keeps, in the file's order.
std::vector<Stored> StoredWindows(const std::string& text)
{
    std::vector<Stored> windows;
    for (size_t at = text.find("<Window>"); at != std::string::npos; at = text.find("<Window>", at + 1)) {
        const std::string window = Between(text, "Window", at);
        const size_t open = window.find('<') + 1;
        Stored stored{window.substr(open, window.find('>', open) - open), {}, {}};
        stored.normal = QRect(std::stoi(Between(window, "Left")), std::stoi(Between(window, "Top")),
                              std::stoi(Between(window, "Width")), std::stoi(Between(window, "Height")));
        for (const char* state : {"Normal", "Minimized", "Maximized"})
            if (window.find("<" + std::string(state) + " />") != std::string::npos)
                stored.state = state;
        windows.push_back(stored);
    }
    return windows;
}

std::vector<Stored> ByElement(std::vector<Stored> windows)
{
    std::ranges::sort(windows, {}, &Stored::element);
    return windows;
}

// The element a project keeps the window's document in.
std::string ElementOf(const TMDIChildQuarbel& window)
{
    const char* const elements[] = {"", "Wave", "Music", "Factory", "PlayerSet"};
    return window.GetKind() < std::size(elements) ? elements[window.GetKind()] : "";
}

struct Project : ::testing::Test {
    Project()
    {
        form.resize(900, 700);
        form.show();
        form.activateWindow();
        QApplication::setActiveWindow(&form);
    }

    std::vector<TMDIChildWave*> Windows() const { return WindowsOf(form); }

    static std::vector<TMDIChildWave*> WindowsOf(const TMainForm& of)
    {
        return OpenWindows<TMDIChildWave>(*of.MdiArea(), QMdiArea::ActivationHistoryOrder);
    }

    // Every document window, the first made first.
    std::vector<TMDIChildQuarbel*> DocumentWindows() const { return OpenWindows<TMDIChildQuarbel>(*form.MdiArea()); }

    std::vector<Shown> Show() const { return Show(form); }

    static std::vector<Shown> Show(const TMainForm& of)
    {
        std::vector<Shown> shown;
        for (TMDIChildWave* window : WindowsOf(of)) {
            const TUnitWave& unit = *window->GetUnitWave();
            shown.push_back({unit.GetName(), unit.GetFileName(), unit.GetValues(), FirstSample(unit),
                             unit.IsChanged(), window->geometry()});
        }
        return shown;
    }

    TMDIChildWave* OpenFile(const std::string& fileName, int32_t values, int16_t start)
    {
        StopFlag stop = 0;
        EXPECT_TRUE(WriteWaveFile(&stop, fileName, *StereoRamp(values, start), 0, values));
        TUnitWave* unit = form.OpenWaveFile(false, fileName, "");
        return dynamic_cast<TMDIChildWave*>(unit->GetChildWave());
    }

    // A project of three waves: one saved and renamed, one changed, one never saved.
    void MakeWorkspace()
    {
        TMDIChildWave* drums = OpenFile(folder.File("drums.wav"), 1000, 10);
        drums->GetUnitWave()->SetName("Drums");
        drums->setGeometry(10, 20, 400, 200);
        TMDIChildWave* bass = OpenFile(folder.File("bass.wav"), 2000, 20);
        bass->GetUnitWave()->Reverse();
        bass->GetUnitWave()->SetChanged();
        bass->setGeometry(30, 60, 420, 210);
        TMDIChildWave* fresh = form.CreateWaveFromSound(StereoRamp(3000, 30), "Wave", "");
        fresh->setGeometry(50, 90, 440, 220);
    }

    // Closes the windows as a project close does, and lets them go.
    void CloseAll()
    {
        ASSERT_TRUE(form.Projects().CloseAllWindows());
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_TRUE(Windows().empty());
    }

    void SaveAsProject(const std::string& fileName)
    {
        answer = fileName;
        form.Execute(A::ProjectNew);
        ASSERT_EQ(form.GetProjectWriteFile(), fileName);
    }

    // A file of a document of the element's kind, made once.
    std::string DocumentFile(const std::string& element)
    {
        const std::map<std::string, std::string> names = {
            {"Wave", "take.wav"}, {"Music", "tune.qbm"}, {"Factory", "tool.qbf"}, {"PlayerSet", "band.qby"}};
        const std::string file = folder.File(names.at(element));
        if (fs::exists(file))
            return file;
        if (element == "Wave") {
            StopFlag stop = 0;
            EXPECT_TRUE(WriteWaveFile(&stop, file, *StereoRamp(500, 5), 0, 500));
        } else if (element == "Music") {
            TUnitMuz unit("x", "");
            unit.NewMusic();
            EXPECT_TRUE(unit.SaveMusic(file));
        } else if (element == "Factory") {
            EXPECT_TRUE(TUnitSountory("x", "").SaveToFile(file));
        } else {
            TUnitPlayers set("x", "");
            set.InitNewSet();
            EXPECT_TRUE(set.SavePlayers(file));
        }
        return file;
    }

    // Writes the project of these windows in this order, as by hand: each
    // names its document's own file.
    void WriteProject(const std::vector<Stored>& windows)
    {
        std::vector<HandStored> numbers;
        for (const Stored& w : windows)
            numbers.push_back({w.element, w.normal.x(), w.normal.y(), w.normal.width(), w.normal.height(), w.state});
        WriteProject(numbers);
    }

    // A window as a file edited by hand may keep it, its place and size any
    // whole numbers.
    struct HandStored {
        std::string element;
        int32_t left, top, width, height;
        std::string state;
    };

    void WriteProject(const std::vector<HandStored>& windows)
    {
        auto number = [](const char* name, int32_t value) {
            return std::string("<") + name + ">" + std::to_string(value) + "</" + name + ">";
        };
        std::string text = "<?xml version=\"1.0\"?>\n<!DOCTYPE Project_v9_1>\n\n<Project><Version>9.1</Version>"
                           "<Frame><Left>0</Left><Top>0</Top><Width>900</Width><Height>700</Height><Normal/></Frame>"
                           "<ModelessDialogs/>";
        for (const HandStored& w : windows)
            text += "<Window><" + w.element + "><File>" + DocumentFile(w.element) + "</File></" + w.element + ">" +
                    number("Left", w.left) + number("Top", w.top) + number("Width", w.width) +
                    number("Height", w.height) + "<" + w.state + "/></Window>";
        WriteWholeFile(project, text + "</Project>");
    }

    // What the area shows of each window, the first opened first: a window
    // out of normal with the place it comes back to.
    std::vector<Stored> Showing() const
    {
        std::vector<Stored> shown;
        for (TMDIChildQuarbel* window : DocumentWindows())
            shown.push_back({ElementOf(*window), window->NormalGeometry(),
                             window->isMaximized() ? "Maximized"
                             : window->isMinimized() ? "Minimized"
                                                     : "Normal"});
        return shown;
    }

    // The windows the project file keeps.
    std::vector<Stored> Saved() const { return StoredWindows(ReadWholeFile(project)); }

    // Whether a click on the label of the window's title bar, brought into
    // the area's view by its scroll bars, lands on the window.
    ::testing::AssertionResult TitleBarTakesAClick(QMdiSubWindow& window)
    {
        QMdiArea& area = *form.MdiArea();
        QWidget& view = *area.viewport();
        const QPoint label = TitleBarPart(window, QStyle::SC_TitleBarLabel);
        const QPoint at = window.mapTo(&view, label);
        area.horizontalScrollBar()->setValue(area.horizontalScrollBar()->value() + at.x() - view.width() / 2);
        area.verticalScrollBar()->setValue(area.verticalScrollBar()->value() + at.y() - view.height() / 2);
        if (!view.rect().contains(window.mapTo(&view, label)))
            return ::testing::AssertionFailure() << "the scroll bars do not bring its title bar into the view";
        int presses = 0;
        TEventWatch pressed(window, QEvent::MouseButtonPress, [&presses](QObject*) { ++presses; });
        QWindow* top = form.windowHandle();
        const QPoint click = top->mapFromGlobal(window.mapToGlobal(label));
        QTest::mouseMove(top, click);
        QTest::mouseClick(top, Qt::LeftButton, {}, click);
        if (presses != 1)
            return ::testing::AssertionFailure() << "a click on its title bar lands elsewhere";
        return ::testing::AssertionSuccess();
    }

    static constexpr int FixedWidth = TMDIChildDlgPlayers::WindowWidth;
    static constexpr int FixedHeight = TMDIChildDlgPlayers::WindowHeight;

    RecordingMessageService messages;
    TempFolder folder;
    TMainForm form;
    std::string project = folder.File("Song.qbp");
    ScriptedFileDialogs dialogs;
    std::string& answer = dialogs.answer;
    std::vector<std::string>& asked = dialogs.asked;
};

} // namespace

TEST_F(Project, ANewEmptyWaveIsKeptAsItsSideFile)
{
    SaveAsProject(project);
    TUnitWave* unit = form.NewWave(TWaveFileProps(1, 22050, 1));
    EXPECT_EQ(form.windowTitle().toStdString(), "Quarbel 9.1 - " + project);
    unit->SetName("");
    ASSERT_TRUE(form.Projects().SaveProject(project, false));

    std::string text = ReadWholeFile(project);
    std::erase(text, '\r');
    const size_t frame = text.find("<Frame>");
    // The Edit Name dialog shows from the start.
    const size_t dialogs = text.find("<ModelessDialogs>\n    <DlgEditName>\n      <Left>");
    const size_t window = text.find("<Window>\n    <Wave>\n      <TempFile>0</TempFile>\n    </Wave>\n    <Left>");
    EXPECT_LT(text.find("<Version>9.1</Version>"), frame);
    EXPECT_LT(frame, dialogs);
    EXPECT_LT(dialogs, window);
    EXPECT_NE(window, std::string::npos) << text;
    EXPECT_EQ(text.find("<Name>"), std::string::npos);
    // Without values there is no .wav: the side file keeps the format.
    EXPECT_EQ(fs::exists(folder.File("SongTempSaveFiles/savedProjectWindowFile0.qbw")), true);
    EXPECT_EQ(fs::exists(folder.File("SongTempSaveFiles/savedProjectWindowFile0.wav")), false);

    CloseAll();
    form.Projects().OpenProject(project);
    ASSERT_EQ(Windows().size(), 1u);
    const TUnitWave& again = *Windows()[0]->GetUnitWave();
    EXPECT_EQ(Windows()[0]->GetIconNumber(), waveIconMono);
    EXPECT_EQ(again.GetValues(), 0);
    EXPECT_EQ(again.GetMonoStereo(), 1);
    EXPECT_EQ(again.GetSampleFreq(), 22050u);
    EXPECT_EQ(again.GetBytesPSample(), 1);
    EXPECT_EQ(again.GetName(), "");
    EXPECT_EQ(messages.Count(), 0u);
}

TEST_F(Project, ReopeningRestoresNamesPlacesContentsAndMarks)
{
    SaveAsProject(project);
    MakeWorkspace();
    const std::vector<Shown> before = Show();
    EXPECT_EQ(asked, std::vector<std::string>{"New Project"});

    // Closing the project asks nothing, changed documents and all.
    form.Execute(A::ProjectClose);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(messages.Count(), 0u);
    EXPECT_TRUE(Windows().empty());
    EXPECT_EQ(form.GetProjectWriteFile(), "");
    EXPECT_EQ(form.windowTitle().toStdString(), "Quarbel 9.1");
    EXPECT_EQ(fs::directory_iterator(folder.File("SongTempSaveFiles")) == fs::directory_iterator(), false);

    answer = project;
    form.Execute(A::ProjectOpen);
    EXPECT_EQ(messages.Count(), 0u);
    EXPECT_EQ(form.GetProjectWriteFile(), project);
    EXPECT_EQ(Show(), before);
    // The last window read is the active one, as it was.
    EXPECT_EQ(form.ActiveWaveWindow(), Windows().back());
}

TEST_F(Project, CopiesCarryTheSavedNamesAndOnlyTheLatestStay)
{
    SaveAsProject(project);
    MakeWorkspace();
    form.Execute(A::ProjectSave);
    const std::string copies = folder.File("SongTempSaveFiles");
    auto names = [&] {
        std::vector<std::string> list;
        for (const auto& entry : fs::directory_iterator(copies))
            list.push_back(entry.path().filename().string());
        std::sort(list.begin(), list.end());
        return list;
    };
    EXPECT_EQ(names(), (std::vector<std::string>{"savedProjectWindowFile0.qbw", "savedProjectWindowFile0.wav",
                                                 "savedProjectWindowFile1.qbw", "savedProjectWindowFile1.wav"}));
    // The windows keep their changes: only copies were written.
    EXPECT_TRUE(Windows()[1]->GetUnitWave()->IsChanged());

    Windows()[1]->GetUnitWave()->SetFileName(folder.File("bass.wav"));
    Windows()[1]->GetUnitWave()->SaveWaveAndShadow(folder.File("bass.wav"));
    Windows()[1]->GetUnitWave()->ClearChanged();
    form.Execute(A::ProjectSave);
    EXPECT_EQ(names(), (std::vector<std::string>{"savedProjectWindowFile0.qbw", "savedProjectWindowFile0.wav"}));
    EXPECT_EQ(messages.Count(), 0u);
}

TEST_F(Project, AProjectOfSavedWavesHasNoFolder)
{
    SaveAsProject(project);
    OpenFile(folder.File("a.wav"), 100, 1);
    OpenFile(folder.File("b.wav"), 200, 2);
    form.Execute(A::ProjectSave);
    EXPECT_TRUE(fs::exists(project));
    EXPECT_FALSE(fs::exists(folder.File("SongTempSaveFiles")));
}

TEST_F(Project, ClosingTheProgramSavesTheProjectWithoutAQuestion)
{
    SaveAsProject(project);
    MakeWorkspace();
    const std::vector<Shown> before = Show();
    EXPECT_TRUE(form.close());
    EXPECT_EQ(messages.Count(), 0u);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(Windows().empty());

    form.show();
    form.FormShow(project);
    EXPECT_EQ(Show(), before);
}

// Started in the project's folder with its bare name, as from a terminal:
// the project still knows its folder and saves there.
TEST_F(Project, AProjectNamedFromItsOwnFolderOnTheCommandLineSaves)
{
    SaveAsProject(project);
    MakeWorkspace();
    const std::vector<Shown> before = Show();
    EXPECT_TRUE(form.close());
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    const fs::path started = fs::current_path();
    fs::current_path(fs::path(project).parent_path());
    form.show();
    form.FormShow(fs::path(project).filename().string());
    fs::current_path(started);
    EXPECT_EQ(Show(), before);
    fs::remove(project);
    form.Execute(A::ProjectSave);
    EXPECT_EQ(messages.Count(), 0u) << (messages.Count() ? messages.Last().text : "");
    EXPECT_TRUE(fs::exists(project));
}

// A dotted name typed for a new project gets the project extension: the program
// saves the project there and opens it again from the command line.
TEST_F(Project, ANewProjectNamedWithADotIsAFileTheProgramOpens)
{
    const std::string saved = folder.File("my.proj.qbp");
    answer = folder.File("my.proj");
    form.Execute(A::ProjectNew);
    EXPECT_EQ(form.GetProjectWriteFile(), saved);
    EXPECT_EQ(form.windowTitle().toStdString(), "Quarbel 9.1 - " + saved);
    MakeWorkspace();
    const std::vector<Shown> before = Show();
    EXPECT_TRUE(form.close());
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(fs::exists(saved));
    EXPECT_FALSE(fs::exists(folder.File("my.proj")));

    form.show();
    form.FormShow(saved);
    EXPECT_EQ(Show(), before);
    EXPECT_EQ(messages.Count(), 0u) << (messages.Count() ? messages.Last().text : "");
}

// "." and ".." in a name given on the command line are not the file's name:
// the window title and a project show and keep its plain path.
TEST_F(Project, AFileNamedOnTheCommandLineIsKeptByItsPlainPath)
{
    fs::create_directories(folder.Path() / "a.b" / "c");
    const std::string file = folder.File("a.b/take.2.wav");
    StopFlag stop = 0;
    ASSERT_TRUE(WriteWaveFile(&stop, file, *StereoRamp(500, 5), 0, 500));
    const fs::path started = fs::current_path();
    fs::current_path(folder.Path() / "a.b" / "c");
    form.FormShow("../../a.b/./take.2.wav");
    fs::current_path(started);
    ASSERT_EQ(Windows().size(), 1u);
    EXPECT_EQ(Windows()[0]->GetUnitWave()->GetFileName(), file);
    EXPECT_EQ(Windows()[0]->windowTitle().toStdString(), "Wave 1 - " + file);

    ASSERT_TRUE(form.Projects().SaveProject(project, false));
    std::string text = ReadWholeFile(project);
    std::erase(text, '\r');
    EXPECT_NE(text.find("<File>" + file + "</File>"), std::string::npos) << text;
    EXPECT_EQ(text.find("/./"), std::string::npos) << text;
    EXPECT_EQ(text.find("/../"), std::string::npos) << text;
    EXPECT_EQ(messages.Count(), 0u);
}

TEST_F(Project, AProjectThatCannotBeSavedKeepsTheProgramOpen)
{
    SaveAsProject(project);
    MakeWorkspace();
    form.Execute(A::ProjectSave);
    fs::permissions(project, fs::perms::owner_read);

    EXPECT_FALSE(form.close());
    fs::permissions(project, fs::perms::owner_all);
    ASSERT_EQ(messages.Count(), 1u);
    EXPECT_EQ(messages.Last().text, "Cannot close Project: The project file \"" + project +
                                        "\" could not be written: Operating System cannot open file for writing, "
                                        "maybe the file is readonly.");
    EXPECT_EQ(messages.Last().caption, "Project Error");
    EXPECT_EQ(Windows().size(), 3u);
    EXPECT_TRUE(form.isVisible());
}

TEST_F(Project, ASaveThatFailsAtAnyStepLeavesTheProjectAsItWas)
{
    SaveAsProject(project);
    MakeWorkspace();
    form.Execute(A::ProjectSave);
    const std::vector<Shown> saved = Show(form);
    // Changes after that save, which a failing save must not half-write.
    Windows()[2]->GetUnitWave()->Reverse();
    Windows()[0]->GetUnitWave()->SetName("Kick");
    const std::vector<Shown> changed = Show(form);
    ASSERT_NE(changed, saved);
    TempFolder first;
    fs::copy(folder.Path(), first.Path(), fs::copy_options::recursive);
    for (int failAt = 0;; ++failAt) {
        fs::remove_all(folder.Path());
        fs::copy(first.Path(), folder.Path(), fs::copy_options::recursive);
        FaultyProjectDisk disk(failAt);
        const bool done = SaveProject(form.Projects(), project, false, disk);
        TMainForm other;
        other.show();
        other.Projects().OpenProject(project);
        EXPECT_EQ(Show(other), done ? changed : saved) << "failing operation " << failAt;
        if (!disk.Failed())
            break;
    }
}

TEST_F(Project, AReadOnlyProjectAsksWhereToSave)
{
    SaveAsProject(project);
    MakeWorkspace();
    form.Execute(A::ProjectClose);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    fs::permissions(project, fs::perms::owner_read);

    // Cancel: nothing is read.
    messages.Answer(MsgAnswer::Cancel);
    form.Projects().OpenProject(project);
    ASSERT_EQ(messages.Count(), 1u);
    EXPECT_EQ(messages.Last().caption, "Project is Readonly");
    EXPECT_EQ(messages.Last().buttons, MsgButtons::OkCancel);
    EXPECT_TRUE(Windows().empty());
    EXPECT_EQ(form.GetProjectWriteFile(), "");

    // OK and a new file: read, and the next save goes there.
    const std::string other = folder.File("Other.qbp");
    answer = other;
    messages.Answer(MsgAnswer::Ok);
    form.Projects().OpenProject(project);
    EXPECT_EQ(Windows().size(), 3u);
    EXPECT_EQ(form.GetProjectWriteFile(), other);
    EXPECT_EQ(form.windowTitle().toStdString(), "Quarbel 9.1 - " + other);
    form.Execute(A::ProjectSave);
    EXPECT_TRUE(fs::exists(other));
    EXPECT_TRUE(fs::exists(folder.File("OtherTempSaveFiles/savedProjectWindowFile0.wav")));
    fs::permissions(project, fs::perms::owner_all);
}

TEST_F(Project, ProjectsThatCannotBeReadSayWhy)
{
    struct Case {
        const char* what;
        std::string text;
        std::string reason;
    } cases[] = {
        {"missing", "", "The file does not exist."},
        {"version 9.2",
         "<Project><Version>9.2</Version><Frame><Left>0</Left><Top>0</Top><Width>9</Width><Height>9</Height>"
         "<Normal/></Frame><ModelessDialogs/></Project>",
         "Unknown version \"9.2\" found in project file."},
        {"a 9.0 player set",
         "<Project><Version>9.0</Version><Frame><Left>0</Left><Top>0</Top><Width>9</Width><Height>9</Height>"
         "<Normal/></Frame><Window><PlayerSet><File>/x.qby</File></PlayerSet><Left>0</Left><Top>0</Top>"
         "<Width>9</Width><Height>9</Height><Normal/></Window></Project>",
         "unexpected begin of element \"PlayerSet\""},
        {"a 9.1 player set that is gone",
         "<Project><Version>9.1</Version><Frame><Left>0</Left><Top>0</Top><Width>9</Width><Height>9</Height>"
         "<Normal/></Frame><ModelessDialogs/><Window><PlayerSet><File>/x.qby</File></PlayerSet><Left>0</Left>"
         "<Top>0</Top><Width>9</Width><Height>9</Height><Normal/></Window></Project>",
         "Cannot read file \"/x.qby\": cannot open file."},
        {"broken", "<Project><Version>9.1</Version><", "unexpected end-of-file"},
    };
    for (const Case& c : cases) {
        const std::string file = folder.File(std::string(c.what) + ".qbp");
        if (!c.text.empty())
            WriteWholeFile(file, "<?xml version=\"1.0\"?>\n<!DOCTYPE Project_v9_1>\n\n" + c.text);
        messages.Clear();
        form.Projects().OpenProject(file);
        ASSERT_EQ(messages.Count(), 1u) << c.what;
        const std::string prefix = "Cannot read the file: \"" + file + "\": ";
        EXPECT_EQ(messages.Last().text.rfind(prefix, 0), 0u) << messages.Last().text;
        EXPECT_GT(messages.Last().text.size(), prefix.size()) << c.what;
        EXPECT_NE(messages.Last().text.find(c.reason), std::string::npos) << messages.Last().text;
        EXPECT_EQ(messages.Last().caption, "File Error");
        EXPECT_EQ(form.GetProjectWriteFile(), "") << c.what;
        EXPECT_EQ(form.windowTitle().toStdString(), "Quarbel 9.1");
        EXPECT_TRUE(Windows().empty()) << c.what;
    }
}

// A wave that a project names but that cannot be opened is one message,
// naming the wave and why, as for the other kinds of document.
TEST_F(Project, AWaveThatCannotBeOpenedIsOneMessageNamingIt)
{
    const std::string pipe = folder.File("pipe.wav");
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    fs::create_directory(folder.File("folder.wav"));
    const std::pair<std::string, std::string> cases[] = {
        {folder.File("missing.wav"), "Cannot open File."},
        {"../quarbel-nothing-here/gone.wav", "Cannot open File."},
        {folder.File("folder.wav"), "it is not a regular file."},
        {pipe, "it is not a regular file."},
        {"/dev/zero", "it is not a regular file."},
    };
    const std::string file = folder.File("waves.qbp");
    for (const auto& [wave, reason] : cases) {
        WriteWholeFile(file, "<?xml version=\"1.0\"?>\n<!DOCTYPE Project_v9_1>\n\n<Project><Version>9.1</Version>"
                             "<Frame><Left>0</Left><Top>0</Top><Width>9</Width><Height>9</Height><Normal/></Frame>"
                             "<ModelessDialogs/><Window><Wave><File>" +
                                 wave +
                                 "</File></Wave><Left>0</Left><Top>0</Top><Width>9</Width><Height>9</Height>"
                                 "<Normal/></Window></Project>");
        messages.Clear();
        form.Projects().OpenProject(file);
        ASSERT_EQ(messages.Count(), 1u) << wave;
        const std::string& text = messages.Last().text;
        EXPECT_EQ(text.rfind("Cannot read the file: \"" + file + "\": At line 4, column ", 0), 0u) << text;
        EXPECT_NE(text.find("Cannot read the file: \"" + wave + "\""), std::string::npos) << text;
        EXPECT_EQ(text.substr(text.size() - reason.size()), reason) << text;
        EXPECT_TRUE(Windows().empty()) << wave;
    }
}

TEST_F(Project, AnExportWritesNoFileAndLeavesTheProjectAlone)
{
    SaveAsProject(project);
    MakeWorkspace();
    form.Execute(A::ProjectSave);
    const std::string before = ReadWholeFile(project);
    fs::create_directory(folder.File("out"));
    answer = folder.File("out/All.qbp");
    form.Execute(A::ProjectExport);
    EXPECT_EQ(asked.back(), "Export Project");
    const std::string exported = ReadWholeFile(answer);
    EXPECT_EQ(exported.find("<File>"), std::string::npos);
    for (int n = 0; n < 3; ++n)
        EXPECT_TRUE(fs::exists(folder.File("out/AllTempSaveFiles/savedProjectWindowFile" + std::to_string(n) + ".wav")));
    EXPECT_EQ(ReadWholeFile(project), before);
    EXPECT_EQ(form.GetProjectWriteFile(), project);

    // The export stands on its own.
    form.Execute(A::ProjectClose);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    fs::remove(folder.File("drums.wav"));
    form.Projects().OpenProject(answer);
    ASSERT_EQ(Windows().size(), 3u);
    EXPECT_EQ(Windows()[0]->GetUnitWave()->GetValues(), 1000);
    EXPECT_EQ(FirstSample(*Windows()[0]->GetUnitWave()), 10);
}

// A window manager told to restore the main window and maximise it again at
// once may see no change of size to report: the window then went on drawing at
// its normal size inside a maximised frame.
TEST_F(Project, AMaximisedMainWindowStaysMaximisedWhileItsProjectOpens)
{
    SaveAsProject(project);
    MakeWorkspace();
    form.showMaximized();
    QApplication::processEvents();
    ASSERT_TRUE(form.isMaximized());
    form.Execute(A::ProjectClose);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    StateChanges changes(form);
    form.Projects().OpenProject(project);
    ASSERT_EQ(Windows().size(), 3u);
    EXPECT_TRUE(form.isMaximized());
    EXPECT_EQ(changes.count, 0);

    // A main window that is not maximised becomes so.
    form.Execute(A::ProjectClose);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    form.showNormal();
    QApplication::processEvents();
    form.Projects().OpenProject(project);
    EXPECT_TRUE(form.isMaximized());
}

// Started on a project that keeps the main window maximised, the program
// shows it maximised, opens the project, and keeps the stored normal place
// to save and to come back to. (Here nothing is known of frames before the
// window shows: it is shown, then maximised once framed.)
TEST(ProjectAtStart, AMainWindowStoredMaximisedComesUpMaximisedWithItsNormalPlace)
{
    RecordingMessageService messages;
    TempFolder folder;
    const std::string project = folder.File("Start.qbp");
    const QRect normal(QGuiApplication::primaryScreen()->availableGeometry().topLeft() + QPoint(30, 40),
                       QSize(300, 200));
    const auto number = [](const char* tag, int value) {
        return "    <" + std::string(tag) + ">" + std::to_string(value) + "</" + tag + ">\n";
    };
    WriteWholeFile(project, "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n"
                            "<!DOCTYPE Project_v9_1 SYSTEM \"Project_v9_1.dtd\">\n\n<Project>\n"
                            "  <Version>9.1</Version>\n  <Frame>\n" +
                                number("Left", normal.x()) + number("Top", normal.y()) +
                                number("Width", normal.width()) + number("Height", normal.height()) +
                                "    <Maximized />\n  </Frame>\n  <ModelessDialogs />\n</Project>\n");
    TMainForm form;
    form.ShowAtStart(project);
    ASSERT_TRUE(QTest::qWaitFor([&] { return form.isMaximized() && form.GetProjectWriteFile() == project; }));
    const TWindowPlacement kept = form.Projects().GetFramePlacement();
    EXPECT_EQ(QRect(kept.Left, kept.Top, kept.Width, kept.Height), normal);
    EXPECT_EQ(kept.State, windowStateMaximized);
    form.showNormal();
    EXPECT_TRUE(QTest::qWaitFor([&] { return form.geometry() == normal; }));
    EXPECT_EQ(form.geometry(), normal);
    EXPECT_EQ(messages.Count(), 0u) << (messages.Count() ? messages.Last().text : "");
}

TEST_F(Project, AMaximisedWindowComesBackMaximised)
{
    SaveAsProject(project);
    MakeWorkspace();
    TMDIChildWave* last = Windows().back();
    last->showMaximized();
    ASSERT_TRUE(last->isMaximized());
    form.Execute(A::ProjectClose);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    form.Projects().OpenProject(project);
    ASSERT_EQ(Windows().size(), 3u);
    EXPECT_TRUE(Windows().back()->isMaximized());
    EXPECT_EQ(form.ActiveWaveWindow(), Windows().back());
    EXPECT_EQ(Windows()[0]->GetUnitName(), "Drums");
    EXPECT_FALSE(Windows()[0]->isMaximized());
}

namespace {

// The middle of a document window's title bar.
QPoint TitleBar(const QMdiSubWindow& window)
{
    return {window.width() / 2, window.widget()->y() / 2};
}

// Brings the mouse over the widget's point. Qt drops a move to where the
// mouse is already: it comes from next door.
void Hover(QWidget& widget, QPoint at)
{
    QTest::mouseMove(&widget, at + QPoint(1, 0));
    QTest::mouseMove(&widget, at);
}

// Presses the left button over the widget's point, drags it as far as by and
// lets go, as a user does; the widget moves or resizes itself on the way.
void Drag(QWidget& widget, QPoint from, QPoint by)
{
    Hover(widget, from);
    QTest::mousePress(&widget, Qt::LeftButton, {}, from);
    const QPoint corner = widget.pos();
    QTest::mouseMove(&widget, from + by);
    // Let go where the mouse is on the widget, which may have moved under it.
    QTest::mouseRelease(&widget, Qt::LeftButton, {}, from + by - (widget.pos() - corner));
}

} // namespace

// A document window maximised or minimised is saved with the place and size it
// comes back to, by every save of the project, whether the program or the
// user's mouse gave it that place.
TEST_F(Project, ADocumentWindowOutOfNormalComesBackToItsNormalPlace)
{
    enum Left { maximised, minimised };
    enum Saved { bySave, byExport, byExit };
    const struct {
        const char* what;
        uint8_t kind;
        bool byMouse; // moved and resized by the user
        Left left;
        Saved saved;
    } cases[] = {
        {"a wave maximised, saved", documentKindWave, false, maximised, bySave},
        {"a music maximised, saved", documentKindMusic, false, maximised, bySave},
        {"a wave moved and resized, maximised, saved at exit", documentKindWave, true, maximised, byExit},
        {"a music moved and resized, maximised, exported", documentKindMusic, true, maximised, byExport},
        {"a wave minimised, exported", documentKindWave, false, minimised, byExport},
        {"a music moved and resized, minimised, saved at exit", documentKindMusic, true, minimised, byExit},
    };
    for (const auto& c : cases) {
        const std::string saved = folder.File(std::string(c.what) + ".qbp");
        SaveAsProject(saved);
        TMDIChildQuarbel* window = c.kind == documentKindWave
                                       ? OpenFile(folder.File("take.wav"), 500, 5)
                                       : dynamic_cast<TMDIChildQuarbel*>(form.Music().NewMusic()->GetWindow());
        ASSERT_NE(window, nullptr) << c.what;
        window->setGeometry(40, 30, 400, 250);
        if (c.byMouse) {
            Drag(*window, TitleBar(*window), {30, 20});
            Drag(*window, {window->width() - 2, window->height() - 2}, {50, 40});
            ASSERT_EQ(window->geometry(), QRect(70, 50, 450, 290)) << c.what;
        }
        const QRect normal = window->geometry();
        if (c.left == maximised) {
            Hover(*window, TitleBar(*window));
            QTest::mouseDClick(window, Qt::LeftButton, {}, TitleBar(*window));
            // A double click ends with its button let go.
            QTest::mouseRelease(window, Qt::LeftButton, {}, TitleBar(*window));
            ASSERT_TRUE(window->isMaximized()) << c.what;
        } else {
            window->showMinimized();
        }
        // The area then changes size, as when the main window is maximised.
        form.resize(form.width() + 100, form.height() + 60);

        std::string reopened = saved;
        if (c.saved == byExit) {
            ASSERT_TRUE(form.close()) << c.what;
            form.show();
        } else if (c.saved == byExport) {
            answer = reopened = folder.File(std::string(c.what) + " exported.qbp");
            form.Execute(A::ProjectExport);
        } else {
            form.Execute(A::ProjectSave);
        }
        CloseAll();
        form.Projects().OpenProject(reopened);
        ASSERT_EQ(DocumentWindows().size(), 1u) << c.what;
        TMDIChildQuarbel* again = DocumentWindows()[0];
        EXPECT_EQ(again->GetKind(), c.kind) << c.what;
        EXPECT_EQ(again->isMaximized(), c.left == maximised) << c.what;
        EXPECT_EQ(again->isMinimized(), c.left == minimised) << c.what;
        again->showNormal();
        EXPECT_EQ(again->geometry(), normal) << c.what;
        form.Execute(A::ProjectClose);
        CloseAll();
    }
    EXPECT_EQ(messages.Count(), 0u) << (messages.Count() ? messages.Last().text : "");
}

// The normal places a project gives its maximised and minimised document
// windows stay through a save of what it opened; taken out of maximised or
// minimised, each window comes back there.
TEST_F(Project, StoredNormalPlacesOfDocumentWindowsStayThroughASave)
{
    const struct {
        const char* what;
        std::vector<Stored> windows;
    } cases[] = {
        {"a wave maximised", {{"Wave", {40, 30, 400, 250}, "Maximized"}}},
        {"a music minimised", {{"Music", {60, 50, 420, 260}, "Minimized"}}},
        {"a wave and a music maximised",
         {{"Wave", {40, 30, 400, 250}, "Maximized"}, {"Music", {60, 50, 420, 260}, "Maximized"}}},
    };
    for (const auto& c : cases) {
        WriteProject(c.windows);
        form.Projects().OpenProject(project);
        form.Execute(A::ProjectSave);
        form.Execute(A::ProjectClose);
        CloseAll();

        form.Projects().OpenProject(project);
        const std::vector<TMDIChildQuarbel*> windows = DocumentWindows();
        ASSERT_EQ(windows.size(), c.windows.size()) << c.what;
        // The area keeps its active window, the last, maximised.
        EXPECT_EQ(windows.back()->isMaximized(), c.windows.back().state == "Maximized") << c.what;
        for (size_t n = 0; n < windows.size(); ++n) {
            EXPECT_EQ(windows[n]->isMinimized(), c.windows[n].state == "Minimized") << c.what;
            windows[n]->showNormal();
            EXPECT_EQ(windows[n]->geometry(), c.windows[n].normal) << c.what << ", window " << n;
        }
        form.Execute(A::ProjectClose);
        CloseAll();
    }
    EXPECT_EQ(messages.Count(), 0u) << (messages.Count() ? messages.Last().text : "");
}

// A wave window stored far larger than the area, as a project made on a
// larger screen or by hand keeps it, comes back at its place and size, and
// each pane's picture holds the part of it that the area shows: in a normal
// window, and in one stored maximised once it is taken out of maximised.
// What Project > Save writes then opens the same way.
TEST_F(Project, AWaveWindowFarLargerThanTheAreaCostsWhatTheAreaShows)
{
    for (const char* state : {"Normal", "Maximized"}) {
        const std::vector<Stored> stored = {{"Wave", {-40, -30, 6000, 5000}, state}};
        WriteProject(stored);
        for (const char* opened : {"as written", "as saved"}) {
            form.Projects().OpenProject(project);
            ASSERT_EQ(Showing(), stored) << state << ", " << opened;
            TMDIChildWave* window = Windows().at(0);
            window->showNormal();
            const QWidget& area = *form.MdiArea()->viewport();
            for (int n : {1, 2}) {
                TViewWave& pane = *window->GetViewWaveGroup()->GetPane(n);
                pane.PaintPendingNow();
                const QRect client(0, 0, pane.width(), pane.GetHeight());
                const QRect seen = client & QRect(-pane.mapTo(&area, QPoint(0, 0)), area.size());
                const TPaneRect held = pane.GetCanvas().Bounds();
                EXPECT_EQ(QRect(held.left, held.top, held.Width(), held.Height()), seen)
                    << state << ", " << opened << ", pane " << n << " of " << client.width() << "x"
                    << client.height();
            }
            if (window->isMaximized() != (std::string(state) == "Maximized"))
                window->showMaximized();
            ASSERT_TRUE(form.Projects().SaveProject(project, false));
            EXPECT_EQ(Saved(), stored) << state << ", " << opened;
            form.Execute(A::ProjectClose);
            CloseAll();
        }
    }
    EXPECT_EQ(messages.Count(), 0u) << (messages.Count() ? messages.Last().text : "");
}

// A window stored of no size, or at a place no project of the program's own
// holds (a number edited by hand), opens where it can be seen and reached, of
// every kind: at least the size its kind allows, its title bar in the area's
// view, or brought there by the area's scroll bars, and a click there lands
// on it. Project > Save writes what opens the same way. Ordinary places, and
// places the scroll bars reach, left and above as well, stay as stored.
TEST_F(Project, AWindowOfNoSizeOrFarAwayOpensWhereItCanBeSeenAndReached)
{
    constexpr int32_t Largest = std::numeric_limits<int32_t>::max();
    constexpr int32_t Least = std::numeric_limits<int32_t>::min();
    enum Expected { stays, leastSize, inView };
    const struct {
        const char* what;
        int32_t left, top, width, height;
        Expected expected;
    } cases[] = {
        {"at an ordinary place", 60, 40, 420, 260, stays},
        {"far left and above", -5000, -4000, 420, 260, stays},
        {"of no size", 40, 30, 0, 0, leastSize},
        {"of size -1", 40, 30, -1, -1, leastSize},
        {"at the largest whole number", Largest, Largest, 420, 260, inView},
        {"at the least whole number, of no size", Least, Least, 0, 0, inView},
        {"far right and below", 100000, 100000, 420, 260, inView},
    };
    QMdiArea& area = *form.MdiArea();
    QWidget& view = *area.viewport();
    for (const char* element : {"Wave", "Music", "Factory", "PlayerSet"}) {
        for (const auto& c : cases) {
            const std::string what = std::string(element) + " " + c.what;
            WriteProject(std::vector<HandStored>{{element, c.left, c.top, c.width, c.height, "Normal"}});
            std::vector<Stored> first;
            std::string saved;
            for (const char* opened : {"as written", "as saved"}) {
                form.Projects().OpenProject(project);
                ASSERT_EQ(DocumentWindows().size(), 1u) << what << ", " << opened;
                TMDIChildQuarbel& window = *DocumentWindows()[0];
                const std::vector<Stored> shown = Showing();
                EXPECT_GE(window.width(), 50) << what << ", " << opened;
                EXPECT_GE(window.height(), 30) << what << ", " << opened;
                if (c.expected == stays) {
                    // A players window has its one size.
                    const QSize size = element == std::string("PlayerSet") ? QSize(FixedWidth, FixedHeight)
                                                                           : QSize(c.width, c.height);
                    EXPECT_EQ(window.geometry(), QRect(QPoint(c.left, c.top), size)) << what << ", " << opened;
                }
                if (c.expected == leastSize) {
                    // Its edge dragged in, it stays as it is: the least size a hand gives it.
                    const QRect before = window.geometry();
                    Drag(window, {window.width() - 2, window.height() - 2}, {-40, -40});
                    EXPECT_EQ(window.geometry(), before) << what << ", " << opened;
                }
                const QPoint label = TitleBarPart(window, QStyle::SC_TitleBarLabel);
                if (c.expected == inView) {
                    EXPECT_TRUE(view.rect().contains(window.mapTo(&view, label))) << what << ", " << opened;
                }

                ASSERT_TRUE(form.Projects().SaveProject(project, false)) << what;
                EXPECT_EQ(Saved(), shown) << what << ", " << opened;
                if (first.empty()) {
                    first = shown;
                    saved = ReadWholeFile(project);
                } else {
                    EXPECT_EQ(shown, first) << what;
                }

                EXPECT_TRUE(TitleBarTakesAClick(window)) << what << ", " << opened;

                form.Execute(A::ProjectClose);
                CloseAll();
                WriteWholeFile(project, saved);
            }
        }
    }
    EXPECT_EQ(messages.Count(), 0u) << (messages.Count() ? messages.Last().text : "");
}

// Several windows stored at one place out of reach, or of no size there, come
// into the view each where it hides the title bar of none before it, in
// either order of sizes: a click on each one's title bar, the topmost first,
// lands on it, and Project > Save writes places that open the same way.
TEST_F(Project, WindowsStoredFarAwayTogetherOpenWithEveryTitleBarShown)
{
    constexpr int32_t Largest = std::numeric_limits<int32_t>::max();
    constexpr int32_t Least = std::numeric_limits<int32_t>::min();
    const struct {
        const char* what;
        int32_t left, top, width, height;
    } places[] = {
        {"at the largest whole number", Largest, Largest, 420, 260},
        {"at the least whole number, of no size", Least, Least, 0, 0},
        {"far right and above, of size -1", 100000, -100000, -1, -1},
    };
    const std::vector<const char*> orders[] = {{"Wave", "Music", "Factory", "PlayerSet"},
                                               {"PlayerSet", "Factory", "Music", "Wave"}};
    for (const auto& place : places) {
        for (const std::vector<const char*>& order : orders) {
            const std::string what = std::string(place.what) + ", " + order.front() + " first";
            std::vector<HandStored> stored;
            for (const char* element : order)
                stored.push_back({element, place.left, place.top, place.width, place.height, "Normal"});
            WriteProject(stored);
            form.Projects().OpenProject(project);
            ASSERT_EQ(DocumentWindows().size(), order.size()) << what;
            const std::vector<Stored> shown = Showing();
            ASSERT_TRUE(form.Projects().SaveProject(project, false)) << what;
            const std::string saved = ReadWholeFile(project);
            // A click raises the window it lands on.
            const QList<QMdiSubWindow*> stacked = form.MdiArea()->subWindowList(QMdiArea::StackingOrder);
            for (qsizetype n = stacked.size(); n-- > 0;)
                EXPECT_TRUE(TitleBarTakesAClick(*stacked[n]))
                    << what << ": " << ElementOf(*qobject_cast<TMDIChildQuarbel*>(stacked[n]));
            form.Execute(A::ProjectClose);
            CloseAll();

            // Closed, the project keeps where the scroll bars moved the windows.
            WriteWholeFile(project, saved);
            form.Projects().OpenProject(project);
            EXPECT_EQ(ByElement(Showing()), ByElement(shown)) << what;
            form.Execute(A::ProjectClose);
            CloseAll();
        }
    }
    EXPECT_EQ(messages.Count(), 0u) << (messages.Count() ? messages.Last().text : "");
}

// A project opened after the area was scrolled to reach a window left of and
// above its view opens its windows at their places: the area, left without a
// window between the two, keeps nothing of that scroll.
TEST_F(Project, WindowsOpenAtTheirPlacesAfterTheAreaWasScrolledToOneLeftAndAbove)
{
    WriteProject({{"Music", {-600, -400, 420, 260}, "Normal"}});
    form.Projects().OpenProject(project);
    QMdiArea& area = *form.MdiArea();
    for (QScrollBar* bar : {area.horizontalScrollBar(), area.verticalScrollBar()})
        bar->triggerAction(QAbstractSlider::SliderToMinimum);
    ASSERT_EQ(Showing(), (std::vector<Stored>{{"Music", {0, 0, 420, 260}, "Normal"}}));
    form.Execute(A::ProjectClose);
    CloseAll();

    const std::vector<Stored> stored = {{"Wave", {60, 40, 420, 260}, "Normal"},
                                        {"Factory", {100, 80, 400, 240}, "Normal"}};
    WriteProject(stored);
    form.Projects().OpenProject(project);
    EXPECT_EQ(Showing(), stored);
    EXPECT_EQ(messages.Count(), 0u) << (messages.Count() ? messages.Last().text : "");
}

// The document area has one maximised window. A project's window stored
// maximised is maximised once every window stands, wherever it stands in the
// file (the last of several), and keeps its stored normal place; a players
// window, whose size is fixed, is never maximised and stays in front of it as
// the active window. Project Save then writes what is shown, and the saved
// project opens the same.
TEST_F(Project, TheWindowStoredMaximisedIsMaximisedWhereverItStands)
{
    const QRect wave(0, 0, 420, 260), music(440, 0, 420, 260), factory(20, 280, 400, 240),
        players(60, 40, FixedWidth, FixedHeight);
    const struct {
        const char* what;
        std::vector<Stored> windows;
        const char* maximised; // the element of the window shown maximised, or none
        const char* active;
    } cases[] = {
        {"a music maximised among others",
         {{"Wave", wave, "Normal"}, {"Music", music, "Maximized"}, {"Factory", factory, "Normal"},
          {"PlayerSet", players, "Normal"}},
         "Music", "PlayerSet"},
        {"the maximised music first",
         {{"Music", music, "Maximized"}, {"Wave", wave, "Normal"}, {"Factory", factory, "Normal"},
          {"PlayerSet", players, "Normal"}},
         "Music", "PlayerSet"},
        {"a wave and a music maximised",
         {{"Wave", wave, "Maximized"}, {"Music", music, "Maximized"}, {"Factory", factory, "Normal"},
          {"PlayerSet", players, "Normal"}},
         "Music", "PlayerSet"},
        // The players window stood in front of the music, the factory cannot.
        {"the maximised music first, a factory last",
         {{"Music", music, "Maximized"}, {"PlayerSet", players, "Normal"}, {"Factory", factory, "Normal"}},
         "Music", "PlayerSet"},
        {"the players maximised",
         {{"Wave", wave, "Normal"}, {"Music", music, "Normal"}, {"PlayerSet", players, "Maximized"}}, nullptr,
         "PlayerSet"},
        {"a music and the players after it maximised",
         {{"Wave", wave, "Normal"}, {"Music", music, "Maximized"}, {"PlayerSet", players, "Maximized"}}, "Music",
         "PlayerSet"},
    };
    for (const auto& c : cases) {
        WriteProject(c.windows);
        // As shown: one window maximised, at most, the others normal at their places.
        std::vector<Stored> shown = c.windows;
        for (Stored& each : shown)
            each.state = c.maximised && each.element == c.maximised ? "Maximized" : "Normal";
        for (const char* opened : {"opened", "saved and opened again"}) {
            form.Projects().OpenProject(project);
            EXPECT_EQ(messages.Count(), 0u) << c.what << (messages.Count() ? messages.Last().text : "");
            // The saved project lists the windows in the order they were active.
            EXPECT_EQ(ByElement(Showing()), ByElement(shown)) << c.what << ", " << opened;
            TMDIChildQuarbel* active = form.ActiveChild();
            ASSERT_NE(active, nullptr) << c.what;
            EXPECT_EQ(ElementOf(*active), c.active) << c.what << ", " << opened;
            EXPECT_EQ(form.MdiArea()->subWindowList(QMdiArea::StackingOrder).back(), active)
                << c.what << ", " << opened;

            form.Execute(A::ProjectSave);
            const std::vector<Stored> saved = Saved();
            // The active window is written last.
            ASSERT_EQ(saved.size(), shown.size()) << c.what;
            EXPECT_EQ(saved.back().element, c.active) << c.what << ", " << opened;
            EXPECT_EQ(ByElement(saved), ByElement(shown)) << c.what << ", " << opened;
            form.Execute(A::ProjectClose);
            CloseAll();
        }
    }
}

// A players window, whose size is fixed, is never maximised. Chosen from the
// Window menu while a music is maximised, it comes up normal, framed, at its
// place and in front, and the music stays maximised behind it, as the user
// left it; Project Save keeps both so. Back to the music, it is maximised.
TEST_F(Project, AFixedSizeWindowChosenOverAMaximisedOneComesUpNormalInFront)
{
    const std::vector<Stored> stored = {{"Wave", {0, 0, 420, 260}, "Normal"},
                                        {"Factory", {20, 280, 400, 240}, "Normal"},
                                        {"PlayerSet", {60, 40, FixedWidth, FixedHeight}, "Normal"},
                                        {"Music", {440, 0, 420, 260}, "Maximized"}};
    WriteProject(stored);
    form.Projects().OpenProject(project);
    ASSERT_EQ(Showing(), stored);
    TMDIChildQuarbel* music = form.ActiveChild();
    ASSERT_TRUE(music && ElementOf(*music) == "Music");
    // Window > 3, the players window (the list is in the order the windows were made).
    auto choose = [this](Qt::Key key) {
        QMenu* windows = form.Menu("MenuWindow");
        windows->popup(form.mapToGlobal(QPoint(10, 10)));
        ASSERT_TRUE(QTest::qWaitFor([windows] { return QApplication::activePopupWidget() == windows; }));
        QTest::keyClick(windows, key);
    };
    choose(Qt::Key_3);

    TMDIChildQuarbel* players = form.ActiveChild();
    ASSERT_TRUE(players && ElementOf(*players) == "PlayerSet");
    EXPECT_FALSE(players->isMaximized());
    EXPECT_EQ(players->geometry(), stored[2].normal);
    // Framed: its title bar stands above what it shows.
    EXPECT_GE(players->widget()->y(), players->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, players));
    EXPECT_EQ(form.MdiArea()->subWindowList(QMdiArea::StackingOrder).back(), players);
    EXPECT_TRUE(music->isMaximized());
    EXPECT_EQ(music->geometry(), form.MdiArea()->viewport()->rect());

    form.Execute(A::ProjectSave);
    EXPECT_EQ(Saved(), (std::vector<Stored>{stored[0], stored[1], stored[3], stored[2]}));

    choose(Qt::Key_4);
    EXPECT_EQ(form.ActiveChild(), music);
    EXPECT_TRUE(music->isMaximized());
    EXPECT_EQ(messages.Count(), 0u) << (messages.Count() ? messages.Last().text : "");
}

// A main window placed by a project saved on a larger screen lands inside the
// available area by the least move, its frame counted; one that fits stays
// where the project put it.
TEST_F(Project, TheMainWindowLandsInsideTheScreenFromAnyProject)
{
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    const QRect area = form.screen()->availableGeometry();
    const QSize client(500, 300);
    const QMargins frame = form.windowHandle()->frameMargins();
    const QSize framed = client.grownBy(frame);
    const int right = area.right() + 1 - framed.width(), bottom = area.bottom() + 1 - framed.height();
    const QPoint fits = area.topLeft() + QPoint(60, 50);
    const struct {
        const char* what;
        QPoint corner; // of the client area, as a project keeps it
        QSize size;
        QPoint frameCorner;
    } cases[] = {
        {"fits", fits, client, fits - QPoint(frame.left(), frame.top())},
        {"right", {area.right() - 100, area.top() + 50}, client, {right, area.top() + 50 - frame.top()}},
        {"below", {area.left() + 60, area.bottom() - 40}, client, {area.left() + 60 - frame.left(), bottom}},
        {"left", {area.left() - 300, area.top() + 50}, client, {area.left(), area.top() + 50 - frame.top()}},
        {"above", {area.left() + 60, area.top() - 200}, client, {area.left() + 60 - frame.left(), area.top()}},
        {"wider than the area", {area.left() + 30, area.top() + 50}, {area.width() * 2, 300},
         {area.left(), area.top() + 50 - frame.top()}},
        {"higher than the area, saved below it", {area.left() + 60, area.bottom() + 50}, {500, area.height() * 2},
         {area.left() + 60 - frame.left(), area.top()}},
        {"larger than the area", {area.left() + 30, area.top() + 20}, area.size() * 2, area.topLeft()},
    };
    // Cut to the area, less the frame, in each direction it is too large for.
    const QSize room = area.size().shrunkBy(frame);
    for (const auto& c : cases) {
        form.Projects().SetFramePlacement(
            {c.corner.x(), c.corner.y(), c.size.width(), c.size.height(), windowStateNormal});
        QCoreApplication::processEvents();
        EXPECT_EQ(form.frameGeometry().topLeft(), c.frameCorner) << c.what;
        EXPECT_EQ(form.size(), c.size.boundedTo(room)) << c.what;
        EXPECT_TRUE(area.contains(form.frameGeometry())) << c.what;
    }
}

// The dialogs a project keeps a size for, saved larger than the screen, are
// cut to the area less their frames, lie inside it off the buttons of the
// main window's title bar, and are saved so.
TEST_F(Project, AResizableDialogSavedLargerThanTheScreenIsCutToIt)
{
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    const QRect area = form.screen()->availableGeometry();
    TModelessDialogs& modeless = form.ModelessDialogs();
    const struct {
        TModelessDialogKind kind;
        const char* name;
        bool keepsHeight; // in the project
    } dialogs[] = {{modelessDialogMusTree, "DlgMusTree", true}, {modelessDialogEditName, "DlgEditName", false}};
    for (const auto& d : dialogs) {
        modeless.ShowDialog(d.kind, true);
        auto* dialog = form.findChild<QWidget*>(d.name);
        ASSERT_NE(dialog, nullptr) << d.name;
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog)) << d.name;
        QCoreApplication::processEvents();
        const QSize room = area.size().shrunkBy(dialog->windowHandle()->frameMargins());
        // As wide as the area, a dialog whose height is cut covers the
        // buttons of the main window's title bar at the area's top: it goes
        // below the bar.
        const int below = std::max(area.top(), form.geometry().top());
        const QSize cut(room.width(), d.keepsHeight ? room.height() - (below - area.top()) : dialog->height());
        const QPoint corner(area.left(), d.keepsHeight ? below : area.top() + 20);

        modeless.SetPlacement(d.kind, {area.left() + 30, area.top() + 20, area.width() * 2, area.height() * 2});
        QCoreApplication::processEvents();
        EXPECT_EQ(dialog->size(), cut) << d.name;
        EXPECT_EQ(dialog->frameGeometry().topLeft(), corner) << d.name;
        EXPECT_TRUE(area.contains(dialog->frameGeometry())) << d.name;
        const TDialogPlacement saved = modeless.GetPlacement(d.kind);
        EXPECT_EQ(QRect(saved.Left, saved.Top, saved.Width, saved.Height), QRect(corner, cut)) << d.name;
    }
}
