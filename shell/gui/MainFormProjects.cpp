#include "shell/gui/MainFormProjects.h"

#include "foundation/commands/ActionId.h"
#include "platform/MessageService.h"
#include "shell/CommandLine.h"
#include "shell/DocumentKindFiles.h"
#include "shell/FileDialogs.h"
#include "shell/ProjectDisk.h"
#include "shell/ProjectFile.h"
#include "shell/ProjectSave.h"
#include "shell/gui/CascadeWindows.h"
#include "shell/gui/MainForm.h"
#include "shell/gui/MainFormFiles.h"
#include "shell/gui/ProjectWindowPlace.h"
#include "wave/document/FileUnit.h"
#include "wave/window/gui/MDIChildQuarbel.h"
#include "wave/window/gui/NormalGeometryKeeper.h"
#include "wave/window/gui/WindowFramePlacing.h"
#include "wave/window/gui/WindowStartShowing.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStyle>
#include <QTimer>

#include <algorithm>
#include <filesystem>

namespace {

using A = ActionId;

TMDIChildQuarbel* WindowOf(const TFileUnit& unit)
{
    return dynamic_cast<TMDIChildQuarbel*>(unit.GetWindow());
}

// A hand-made file may hold any number; the main window is then placed
// inside the screen by its frame.
QRect Bounds(const TWindowPlacement& placement)
{
    constexpr int32_t Far = FarthestProjectPlace;
    return QRect(std::clamp(placement.Left, -Far, Far), std::clamp(placement.Top, -Far, Far),
                 std::clamp(placement.Width, 1, Far), std::clamp(placement.Height, 1, Far));
}

TWindowPlacement PlacementOf(const QRect& rect, const QWidget& widget)
{
    TWindowPlacement placement{rect.x(), rect.y(), rect.width(), rect.height(), windowStateNormal};
    if (widget.isMinimized())
        placement.State = windowStateMinimized;
    else if (widget.isMaximized())
        placement.State = windowStateMaximized;
    return placement;
}

// The main window (onScreen) is kept inside the screen's available area, cut
// to it when larger; a document window stands at its normal rectangle in the
// area (ProjectWindowRect).
void Place(QWidget& widget, const TWindowPlacement& placement, const QRect& normal, bool onScreen)
{
    // A window that is maximised already stays so: restored and maximised again
    // at once, a window manager may see no change of size to report, and the
    // window went on drawing at its normal size inside the maximised frame. A
    // document window that the area maximised as it opened (the active one
    // was) still takes its normal place.
    if (onScreen && placement.State == windowStateMaximized && widget.isMaximized())
        return;
    widget.showNormal();
    if (onScreen && placement.State == windowStateMaximized) {
        PlaceWindowMaximised(widget, normal);
        return;
    }
    if (onScreen)
        PlaceWindowOnScreen(widget, normal);
    else
        widget.setGeometry(normal);
    // A document window is maximised once all stand (MaximiseWindow).
    if (placement.State == windowStateMinimized)
        widget.showMinimized();
}

// The title bars of the other windows the area shows, in its view's coordinates.
std::vector<QRect> TitleBarsBeside(const QMdiArea& area, const QMdiSubWindow& window)
{
    std::vector<QRect> bars;
    for (const QMdiSubWindow* each : area.subWindowList()) {
        if (each == &window || each->isHidden())
            continue;
        const int height = each->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, each);
        bars.emplace_back(each->pos(), QSize(each->width(), height));
    }
    return bars;
}

bool FileExists(const std::string& fileName)
{
    std::error_code error;
    return std::filesystem::exists(fileName, error);
}

} // namespace

void TMainFormProjects::InstallHandlers()
{
    form.SetActionHandler(A::ProjectNew, [this] { ProjectNewExecute(); });
    form.SetActionHandler(A::ProjectOpen, [this] { ProjectOpenExecute(); });
    form.SetActionHandler(A::ProjectClose, [this] { ProjectCloseExecute(); });
    form.SetActionHandler(A::ProjectSave, [this] { ProjectSaveExecute(); });
    form.SetActionHandler(A::ProjectExport, [this] { ProjectExportExecute(); });
    form.Openers().openProject = [this](const std::string& fileName) { OpenProject(fileName); };
    // A project keeps where the main window comes back to when maximised.
    KeepNormalGeometry(form);
}

// ---------------------------------------------------------------- commands

void TMainFormProjects::ProjectNewExecute()
{
    const std::string fileName = form.Files().ChooseFile(SaveDialogProject);
    if (fileName.empty())
        return;
    // Nothing is written to the new file until the project is saved or closed.
    if (SaveProject(form.GetProjectWriteFile(), false) && CloseAllWindows()) {
        form.SetProjectFiles(form.GetProjectReadFile(), fileName);
        SetMainCaption();
    }
}

void TMainFormProjects::ProjectOpenExecute()
{
    const std::string fileName = form.Files().ChooseFile(OpenDialogProject);
    if (fileName.empty())
        return;
    if (SaveProject(form.GetProjectWriteFile(), false) && CloseAllWindows())
        OpenProject(fileName);
}

void TMainFormProjects::ProjectCloseExecute()
{
    if (form.GetProjectWriteFile().empty())
        return;
    if (SaveProject(form.GetProjectWriteFile(), false) && CloseAllWindows())
        ForgetProject();
}

void TMainFormProjects::ProjectSaveExecute()
{
    // Only copies are written: the documents keep their changes.
    SaveProject(form.GetProjectWriteFile(), false);
}

void TMainFormProjects::ProjectExportExecute()
{
    if (form.GetProjectWriteFile().empty())
        return;
    const std::string fileName = form.Files().ChooseFile(ExportDialogProject);
    if (!fileName.empty())
        SaveProject(fileName, true);
}

// ---------------------------------------------------------------- open, save, close

void TMainFormProjects::ShowMainForm(const std::string& commandLineFile, std::function<void()> shown)
{
    // Only looked at: the project is opened, and what is wrong with the name
    // or the file said, once the window shows.
    std::optional<TWindowPlacement> frame;
    if (CommandLineKindOf(commandLineFile) == CommandLineKind::Project) {
        std::error_code error;
        const std::filesystem::path whole = std::filesystem::absolute(commandLineFile, error);
        if (!error)
            frame = ReadProjectFramePlacement(*this, whole.lexically_normal().string());
    }
    // Shown at the project's place from its first frame on: the project's
    // placing finds it there.
    if (frame && frame->State == windowStateMaximized) {
        ShowWindowMaximised(form, Bounds(*frame), std::move(shown));
        return;
    }
    if (frame && frame->State == windowStateNormal) {
        ShowWindowAt(form, Bounds(*frame), std::move(shown));
        return;
    }
    form.show();
    QTimer::singleShot(0, &form, std::move(shown));
}

void TMainFormProjects::ForgetProject()
{
    form.SetProjectFiles("", "");
    SetMainCaption();
}

void TMainFormProjects::OpenProject(const std::string& fileName)
{
    form.SetProjectFiles(fileName, form.GetProjectWriteFile());
    // A save cut off in the middle is finished, or undone, first.
    RecoverProjectSave(fileName, RealProjectDisk());
    if (!FileExists(fileName)) {
        ShowMessage("Cannot read the file: \"" + fileName + "\": The file does not exist.", "File Error",
                    MsgIcon::Information);
        ForgetProject();
        return;
    }
    std::string writeFile = fileName;
    if (!IsWritableFile(fileName)) {
        const MsgAnswer answer =
            Messages().Show("Changes cannot be saved into the opened project, create a new project to save new changes",
                            "Project is Readonly", MsgIcon::Information, MsgButtons::OkCancel);
        writeFile = answer == MsgAnswer::Ok ? form.Files().ChooseFile(SaveDialogProject) : std::string();
        // Without a file to save into, the project is not opened at all.
        if (writeFile.empty()) {
            ForgetProject();
            return;
        }
    }
    form.SetProjectFiles(fileName, writeFile);
    SetMainCaption();
    std::string error;
    TBusyGuard guard(form.Busy());
    if (ReadProjectFile(*this, fileName, error) != projectRead) {
        ShowMessage("Cannot read the file: \"" + fileName + "\": " + error, "File Error", MsgIcon::Information);
        ForgetProject();
        return;
    }
    SetMainCaption();
    form.RequestUpdate();
}

bool TMainFormProjects::SaveProject(const std::string& fileName, bool exportProject)
{
    if (fileName.empty())
        return true;
    TBusyGuard guard(form.Busy());
    return ::SaveProject(*this, fileName, exportProject);
}

bool TMainFormProjects::CloseAllWindows()
{
    const bool projectOpen = !form.GetProjectWriteFile().empty();
    // The least recently activated first.
    for (TRegisteredWindow* each : form.Registry().Walk()) {
        auto* window = dynamic_cast<TMDIChildQuarbel*>(each);
        TFileUnit* unit = window ? window->GetFileUnit() : nullptr;
        if (!unit)
            continue;
        if (!projectOpen) {
            if (!window->FormCloseQuery())
                return false;
        } else if (unit->GetTempFileNumber() != -1) {
            // Its copy holds its changes: it closes without a question.
            if (TDocumentKindFiles* files = KindFiles(unit->GetKind()))
                files->ProjectCopyTaken(*unit);
        }
        CloseWindowQuietly(window);
    }
    form.NoWindowActivated();
    return true;
}

void TMainFormProjects::CloseWindowQuietly(TMDIChildQuarbel* window)
{
    if (!window || window->IsClosing())
        return;
    if (TFileUnit* unit = window->GetFileUnit())
        unit->SetName("");
    window->FormClose();
    window->close();
}

bool TMainFormProjects::CloseQuery()
{
    const std::string& project = form.GetProjectWriteFile();
    if (!project.empty())
        return SaveProject(project, false) && CloseAllWindows();
    return CloseAllWindows();
}

void TMainFormProjects::SetMainCaption()
{
    std::string caption = "Quarbel " + std::string(ProjectVersion);
    if (!form.GetProjectWriteFile().empty())
        caption += " - " + form.GetProjectWriteFile();
    form.setWindowTitle(QString::fromStdString(caption));
}

// ---------------------------------------------------------------- workspace

TWindowPlacement TMainFormProjects::GetFramePlacement() const
{
    // A maximised or minimised main window comes back from where it was normal.
    return PlacementOf(NormalGeometry(form), form);
}

void TMainFormProjects::SetFramePlacement(const TWindowPlacement& placement)
{
    Place(form, placement, Bounds(placement), true);
}

TModelessDialogs& TMainFormProjects::GetModelessDialogs()
{
    return form.ModelessDialogs();
}

std::vector<TFileUnit*> TMainFormProjects::ProjectDocuments() const
{
    std::vector<TFileUnit*> units;
    for (TRegisteredWindow* each : form.Registry().Walk())
        if (auto* window = dynamic_cast<TMDIChildQuarbel*>(each); window && window->GetFileUnit())
            units.push_back(window->GetFileUnit());
    return units;
}

TWindowPlacement TMainFormProjects::GetWindowPlacement(const TFileUnit& unit) const
{
    TMDIChildQuarbel* window = WindowOf(unit);
    // Maximised or minimised, it comes back to its normal place.
    return window ? PlacementOf(window->NormalGeometry(), *window) : TWindowPlacement{};
}

void TMainFormProjects::SetWindowPlacement(TFileUnit& unit, const TWindowPlacement& placement)
{
    TMDIChildQuarbel* window = WindowOf(unit);
    if (!window)
        return;
    QMdiArea& area = *form.MdiArea();
    const QRect normal = ProjectWindowRect(placement, window->LeastSize(), area.viewport()->rect(),
                                           TitleBarsBeside(area, *window), CascadeStep(area));
    Place(*window, placement, normal, false);
}

bool TMainFormProjects::MaximiseWindow(TFileUnit& unit)
{
    TMDIChildQuarbel* window = WindowOf(unit);
    if (!window || !window->CanMaximise())
        return false;
    // Maximised, it becomes the active window. The windows activated after it
    // that cannot be maximised stood in front of it, and stay there.
    QMdiArea& area = *form.MdiArea();
    const QList<QMdiSubWindow*> history = area.subWindowList(QMdiArea::ActivationHistoryOrder);
    window->showMaximized();
    for (qsizetype n = history.indexOf(window) + 1; n < history.size(); ++n)
        if (auto* later = qobject_cast<TMDIChildQuarbel*>(history[n]); later && !later->CanMaximise())
            area.setActiveSubWindow(later);
    return true;
}

TDocumentKindFiles* TMainFormProjects::KindFiles(uint8_t kind)
{
    return form.Files().KindFiles(kind);
}

void TMainFormProjects::CloseAllWindowsQuietly()
{
    for (TFileUnit* unit : ProjectDocuments())
        CloseWindowQuietly(WindowOf(*unit));
    form.NoWindowActivated();
}

void TMainFormProjects::UnitNameChanged(const std::string& name)
{
    form.UnitNameChanged(name);
}
