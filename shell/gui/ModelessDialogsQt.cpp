/*
 * Keeps the main window's four modeless dialogs. Each dialog is made on its first show, only
 * hidden afterwards, and told by the main window which document window is active and what changed
 * in it. A show asked for while the main window is not yet visible is only marked as waiting. One
 * watch on the main window then shows every waiting dialog once the main window is exposed,
 * without taking the focus, and moves it to any corner a project gave it meanwhile. Change notices
 * reach a dialog only while it counts as visible, waiting included.
 */
#include "shell/gui/ModelessDialogsQt.h"

#include "music/gui/DlgMusTree.h"
#include "music/gui/DlgMusic.h"
#include "music/gui/MDIChildMuz.h"
#include "shell/gui/DlgEditName.h"
#include "shell/gui/MainForm.h"
#include "wave/document/UnitWave.h"
#include "wave/gui/DlgSelZoom.h"
#include "wave/window/gui/DialogFramePlacing.h"
#include "wave/window/gui/MDIChildQuarbel.h"

#include <QApplication>
#include <QEvent>
#include <QWindow>

#include <functional>
#include <utility>

namespace {

TUnitWave* WaveOf(TMDIChildQuarbel* window)
{
    // Null for a null window, and for a window whose file unit is not a TUnitWave.
    return window ? dynamic_cast<TUnitWave*>(window->GetFileUnit()) : nullptr;
}

// Calls back once the watched window is on the screen: shown, and exposed
// where the window manager put it.
class TModelessDialogsMainFormWatch : public QObject {
public:
    // As a child of the watched window it goes with that window; the native handle is watched at
    // once only if the window already has one.
    TModelessDialogsMainFormWatch(QWidget& window, std::function<void()> onScreen)
        : QObject(&window), Window(window), OnScreen(std::move(onScreen))
    {
        window.installEventFilter(this);
        WatchExposure();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // A widget may get its native handle only when first shown, so the handle is watched again
        // from each Show.
        if (watched == &Window && event->type() == QEvent::Show) {
            WatchExposure();
        } else if (watched == Window.windowHandle() && event->type() == QEvent::Expose &&
                   Window.windowHandle()->isExposed()) {
            // Both filters go before the callback runs, so it is called once; the callback ends
            // the watch with deleteLater, so this object still exists until the filter returns.
            Window.removeEventFilter(this);
            Window.windowHandle()->removeEventFilter(this);
            // The call ends this watch.
            OnScreen();
        }
        // Events are never consumed; the main window still handles each one.
        return QObject::eventFilter(watched, event);
    }

private:
    void WatchExposure()
    {
        if (QWindow* handle = Window.windowHandle())
            handle->installEventFilter(this);
    }

    QWidget& Window;
    std::function<void()> OnScreen;
};

} // namespace

TModelessDialogsQt::TModelessDialogsQt(TMainForm& mainForm) : Main(mainForm) {}

TModelessDialogsQt::~TModelessDialogsQt()
{
    // The QPointer is null once the watch has gone with the main window or through deleteLater, so
    // only a live watch is deleted here.
    delete MainFormWatch;
}

void TModelessDialogsQt::ShowWaitingDialogs()
{
    // deleteLater, because this runs inside the watch's own event filter.
    if (MainFormWatch)
        MainFormWatch->deleteLater();
    MainFormWatch = nullptr;
    for (int n = 0; n < ModelessDialogKindCount; ++n) {
        const auto kind = static_cast<TModelessDialogKind>(n);
        QWidget* dialog = Dialog(kind);
        // Skips kinds that were hidden again during the wait, or that never got a dialog.
        if (!WaitingForMainForm[n] || !dialog)
            continue;
        WaitingForMainForm[n] = false;
        // The window that has the focus keeps it.
        QWidget* active = QApplication::activeWindow();
        // The attribute is set only for this one show and then put back as it was, so later shows
        // activate the dialog as before.
        const bool quiet = dialog->testAttribute(Qt::WA_ShowWithoutActivating);
        dialog->setAttribute(Qt::WA_ShowWithoutActivating);
        dialog->show();
        dialog->setAttribute(Qt::WA_ShowWithoutActivating, quiet);
        // Gives the focus back if the show still took it from the window that had it.
        if (active && active != dialog)
            active->activateWindow();
        // The project's place wins over the one the dialog takes when shown.
        if (const std::optional<QPoint> corner = std::exchange(WaitingCorner[n], std::nullopt))
            PlaceDialogFrameAt(*dialog, *corner);
    }
}

// Null for a kind whose dialog is not made yet, and for an unknown kind.
QWidget* TModelessDialogsQt::Dialog(TModelessDialogKind kind) const
{
    switch (kind) {
    case modelessDialogSelZoom: return SelZoomDialog;
    case modelessDialogMusStave: return MusicDialog;
    case modelessDialogMusTree: return MusTreeDialog;
    case modelessDialogEditName: return EditNameDialog;
    default: return nullptr;
    }
}

QWidget* TModelessDialogsQt::CreateDialog(TModelessDialogKind kind)
{
    // Returns an existing dialog as it is, so only the first call of a kind constructs one.
    if (QWidget* dialog = Dialog(kind))
        return dialog;
    switch (kind) {
    case modelessDialogSelZoom: SelZoomDialog = new TDlgSelZoom(&Main); break;
    case modelessDialogMusStave: MusicDialog = new TDlgMusic(Main); break;
    case modelessDialogMusTree: MusTreeDialog = new TDlgMusTree(Main); break;
    case modelessDialogEditName: EditNameDialog = new TDlgEditName(Main); break;
    default: return nullptr;
    }
    // Tool boxes beside the documents: a maximised one would cover them and
    // be kept so in the project.
    QWidget* dialog = Dialog(kind);
    KeepDialogNormal(*dialog);
    return dialog;
}

bool TModelessDialogsQt::IsDialogVisible(TModelessDialogKind kind) const
{
    const QWidget* dialog = Dialog(kind);
    // A waiting dialog counts as shown, so a second show request during the wait returns early and
    // notices still reach it.
    return dialog && (dialog->isVisible() || WaitingForMainForm[kind]);
}

void TModelessDialogsQt::ShowDialog(TModelessDialogKind kind, bool show)
{
    // Asking for the state a dialog already has does nothing; hiding a dialog that was never made
    // is also a no-op.
    if (show == IsDialogVisible(kind))
        return;
    // Each dialog's own show handler places it and fetches what it shows.
    if (show) {
        QWidget* dialog = CreateDialog(kind);
        if (!dialog)
            return;
        // Once the main window is shown, it reaches the window manager first.
        if (Main.isVisible()) {
            dialog->show();
            return;
        }
        // One watch serves every kind that waits; later waiting kinds only set their flag.
        WaitingForMainForm[kind] = true;
        if (!MainFormWatch)
            MainFormWatch = new TModelessDialogsMainFormWatch(Main, [this] { ShowWaitingDialogs(); });
    } else if (QWidget* dialog = Dialog(kind)) {
        // Hiding during the wait cancels both the pending show and the pending corner, so
        // ShowWaitingDialogs skips this kind.
        WaitingForMainForm[kind] = false;
        WaitingCorner[kind].reset();
        dialog->hide();
    }
}

TDialogPlacement TModelessDialogsQt::GetPlacement(TModelessDialogKind kind) const
{
    // Without a dialog the base class answers; otherwise the size is always the widget's present
    // size.
    const QWidget* dialog = Dialog(kind);
    if (!dialog)
        return TModelessDialogs::GetPlacement(kind);
    // The Edit Name box reports the corner it keeps itself. A waiting dialog reports the corner a
    // project gave it, so one set to (100, 50) reads back as (100, 50) before it is ever placed.
    const QPoint corner = kind == modelessDialogEditName ? EditNameDialog->FrameCorner()
                                                         : WaitingCorner[kind].value_or(DialogFrameCorner(*dialog));
    return {corner.x(), corner.y(), dialog->width(), dialog->height()};
}

void TModelessDialogsQt::SetPlacement(TModelessDialogKind kind, const TDialogPlacement& placement)
{
    QWidget* dialog = Dialog(kind);
    if (!dialog) {
        TModelessDialogs::SetPlacement(kind, placement);
        return;
    }
    // With 3 or more numbers the width is taken; with 4 or more the height too. For example, 3
    // numbers with 300×200 resize the dialog to 300 wide at its present height, and fewer numbers
    // keep its size.
    const int numbers = ModelessDialogInfo(kind).numbers;
    if (numbers >= 3)
        dialog->resize(placement.Width, numbers >= 4 ? placement.Height : dialog->height());
    const QPoint corner(placement.Left, placement.Top);
    // Every place is kept inside the available area of the screen it falls
    // on, whatever screen the project was saved on, and a size too large for
    // it is cut to it. The Edit Name box keeps its place while hidden.
    if (kind == modelessDialogEditName)
        EditNameDialog->SetFrameCorner(corner);
    else if (WaitingForMainForm[kind])
        WaitingCorner[kind] = corner;
    else
        PlaceDialogFrameAt(*dialog, corner);
}

// ---------------------------------------------------------------- activation notices

namespace {

// Null for any window that is not a music window, so the music dialogs then show nothing.
TMDIChildMuz* MusicWindowOf(TMDIChildQuarbel* window)
{
    return dynamic_cast<TMDIChildMuz*>(window);
}

} // namespace

// Dialogs not made yet are skipped; each one made is told the same window.
void TModelessDialogsQt::TellMusicDialogs(TMDIChildMuz* window)
{
    if (MusicDialog)
        MusicDialog->SetUnitMuz(window);
    if (MusTreeDialog)
        MusTreeDialog->SetUnitMuz(window);
}

void TModelessDialogsQt::WaveWindowActivated(TMDIChildQuarbel* window)
{
    // The music dialogs hear first, with nothing to show.
    TellMusicDialogs(nullptr);
    // A non-wave window, or none, reaches the dialog as null.
    if (SelZoomDialog)
        SelZoomDialog->UpdateAll(WaveOf(window));
    // Edit Name follows every kind of document window.
    if (EditNameDialog)
        EditNameDialog->SetWindow(window);
}

void TModelessDialogsQt::MusicWindowActivated(TMDIChildQuarbel* window)
{
    if (SelZoomDialog)
        SelZoomDialog->UpdateAll(nullptr);
    TellMusicDialogs(MusicWindowOf(window));
    if (EditNameDialog)
        EditNameDialog->SetWindow(window);
}

// Factory and players windows clear the selection-zoom and music dialogs alike; only Edit Name
// follows them.
void TModelessDialogsQt::FactoryWindowActivated(TMDIChildQuarbel* window)
{
    if (SelZoomDialog)
        SelZoomDialog->UpdateAll(nullptr);
    TellMusicDialogs(nullptr);
    if (EditNameDialog)
        EditNameDialog->SetWindow(window);
}

void TModelessDialogsQt::PlayersWindowActivated(TMDIChildQuarbel* window)
{
    if (SelZoomDialog)
        SelZoomDialog->UpdateAll(nullptr);
    TellMusicDialogs(nullptr);
    if (EditNameDialog)
        EditNameDialog->SetWindow(window);
}

void TModelessDialogsQt::NoWindowActivated()
{
    if (SelZoomDialog)
        SelZoomDialog->UpdateAll(nullptr);
    TellMusicDialogs(nullptr);
    if (EditNameDialog)
        EditNameDialog->SetWindow(nullptr);
}

// ---------------------------------------------------------------- change notices

void TModelessDialogsQt::UnitNameChanged(const std::string& name)
{
    // The visibility check also ensures the dialog exists, because IsDialogVisible is false
    // without it.
    if (IsDialogVisible(modelessDialogEditName))
        EditNameDialog->ShowName(name);
}

void TModelessDialogsQt::WaveSelectionChanged(TMDIChildQuarbel* window)
{
    if (IsDialogVisible(modelessDialogSelZoom))
        SelZoomDialog->UpdateSelection(WaveOf(window));
}

void TModelessDialogsQt::WaveZoomChanged(TMDIChildQuarbel* window, int pane)
{
    if (IsDialogVisible(modelessDialogSelZoom))
        SelZoomDialog->UpdateZoom(WaveOf(window), pane);
}

void TModelessDialogsQt::MusicStaveChanged(TNoteStave* stave)
{
    if (IsDialogVisible(modelessDialogMusStave))
        MusicDialog->StaveChanged(stave);
}

void TModelessDialogsQt::MusicPartsChanged(TUnitMuz* unit)
{
    if (IsDialogVisible(modelessDialogMusTree))
        MusTreeDialog->MusicPartsChanged(unit);
}

std::vector<TPendingEditHolder*> TModelessDialogsQt::PendingEditHolders() const
{
    // Hidden ones too: what was typed into one before it hid is still its music's.
    std::vector<TPendingEditHolder*> holders;
    // Only dialogs already made are listed, the stave dialog before the tree.
    if (MusicDialog)
        holders.push_back(MusicDialog);
    if (MusTreeDialog)
        holders.push_back(MusTreeDialog);
    return holders;
}
