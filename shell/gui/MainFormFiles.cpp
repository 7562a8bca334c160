/*
 * Saves the active document, saves it under a new name, reverts it, and copies the active wave
 * into a new window; these are the handlers of the main window's file actions. Each document kind
 * has its own TDocumentKindFiles, found by kind number in kinds, which writes, reverts and clears
 * the changed marks. This class picks the file name, keeps the form busy and asks for an update
 * afterwards. Save goes on to Save As for a document without a file name.
 */
#include "shell/gui/MainFormFiles.h"

#include "foundation/commands/ActionId.h"
#include "foundation/gui/ExecDialog.h"
#include "foundation/gui/OKCancelDialogs.h"
#include "foundation/gui/SaveFileDialog.h"
#include "platform/Assertions.h"
#include "shell/DocumentKind.h"
#include "shell/gui/MainForm.h"
#include "shell/gui/WaveKindFiles.h"
#include "wave/Sound.h"
#include "wave/document/UnitWave.h"
#include "wave/gui/MDIChildWave.h"
#include "wave/gui/ViewWave.h"
#include "wave/gui/ViewWaveGroup.h"

#include <QFileDialog>

#include <algorithm>

namespace {

using A = ActionId;

// "Wave Files (*.wav)|*.wav|All files (*.*)|*.*" as the dialog's name filters;
// "*.*" would miss the files without a dot.
QStringList NameFilters(const char* filter)
{
    QStringList filters;
    const QStringList parts = QString::fromUtf8(filter).split('|');
    // Parts come in pairs, a description and then a pattern, and only the descriptions are kept; a
    // last part without a partner is dropped. For example, "Wave Files (*.wav)|*.wav|All files
    // (*.*)|*.*" splits into four parts and gives "Wave Files (*.wav)" and "All files (*)".
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString description = parts[i];
        // Qt takes the pattern from the parentheses of each description, so the description itself
        // must hold the changed pattern.
        description.replace("(*.*)", "(*)");
        filters.push_back(description);
    }
    return filters;
}

} // namespace

// Returns the chosen path, or an empty string when the dialog is not accepted; every caller here
// treats empty as no choice.
std::string TMainFormFiles::ChooseFile(const TFileDialogInfo& info)
{
    const QString title = QString::fromUtf8(info.title);
    if (info.save) {
        TSaveFileDialog dialog(&form, title, info.filter, info.defaultExtension);
        dialog.setObjectName(info.name);
        // A save dialog may ask before an existing file is replaced; the open dialog below has no
        // such question.
        dialog.SetAskBeforeReplacing(info.overwritePrompt);
        dialog.setNameFilters(NameFilters(info.filter));
        if (ExecDialog(dialog) != QDialog::Accepted)
            return {};
        return dialog.ChosenFile();
    }
    // Not the platform's own dialog: the same dialog everywhere.
    QFileDialog dialog(&form, title);
    SetDialogWindowFlags(&dialog);
    dialog.setObjectName(info.name);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters(NameFilters(info.filter));
    // The suffix is added to a typed name that has none.
    dialog.setDefaultSuffix(info.defaultExtension);
    // It opens without a file name: the document's own is not offered.
    dialog.selectFile(QString());
    // An accepted dialog with nothing selected also counts as no choice.
    if (ExecDialog(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().first().toStdString();
}

// Only the wave kind is set up here; the other kinds are added later through SetKindFiles.
TMainFormFiles::TMainFormFiles(TMainForm& form) : form(form)
{
    kinds[documentKindWave] = std::make_unique<TWaveKindFiles>(form);
}

TMainFormFiles::~TMainFormFiles() = default;

void TMainFormFiles::InstallHandlers()
{
    form.SetActionHandler(A::FileSave, [this] { FileSaveExecute(); });
    form.SetActionHandler(A::FileSaveAs, [this] { FileSaveAsExecute(); });
    form.SetActionHandler(A::FileRevert, [this] { FileRevertExecute(); });
    form.SetActionHandler(A::DuplicateWave, [this] { DuplicateWaveExecute(); });
}

TDocumentKindFiles* TMainFormFiles::KindFiles(uint8_t kind) const
{
    // A kind past the end of the table, or a slot that was never filled, gives null, and every
    // caller here checks for it.
    return kind < kinds.size() ? kinds[kind].get() : nullptr;
}

void TMainFormFiles::SetKindFiles(uint8_t kind, std::unique_ptr<TDocumentKindFiles> files)
{
    // Kind 0 is refused as well as a kind past the end; the slot is replaced only when the check
    // holds.
    if (QB_CHECK(kind > 0 && kind < kinds.size()))
        kinds[kind] = std::move(files);
}

bool TMainFormFiles::SaveUnit(TFileUnit& unit)
{
    TDocumentKindFiles* files = KindFiles(unit.GetKind());
    if (!files)
        return false;
    // With no file name there is nothing to overwrite, so the user is asked for one.
    if (unit.HasNoFileName())
        return SaveAsUnit(unit);
    TBusyGuard guard(form.Busy());
    // The writer has shown why; the window stays open with its changes.
    if (!files->SaveOwnFile(unit))
        return false;
    // The marks are cleared only after the write has succeeded.
    files->ClearChanged(unit);
    form.RequestUpdate();
    return true;
}

bool TMainFormFiles::SaveAsUnit(TFileUnit& unit)
{
    TDocumentKindFiles* files = KindFiles(unit.GetKind());
    // A kind without save dialog information cannot be saved under a new name.
    const TFileDialogInfo* dialog = SaveDialogOfKind(unit.GetKind());
    if (!files || !dialog)
        return false;
    const std::string fileName = ChooseFile(*dialog);
    if (fileName.empty())
        return false;
    TBusyGuard guard(form.Busy());
    // A failed write keeps the old file name and the marks: nothing was saved.
    if (!files->SaveToFile(unit, fileName))
        return false;
    unit.SetFileName(fileName);
    files->ClearChanged(unit);
    form.RequestUpdate();
    return true;
}

TFileUnit* TMainFormFiles::ActiveUnit() const
{
    TMDIChildQuarbel* child = form.ActiveChild();
    return child ? child->GetFileUnit() : nullptr;
}

void TMainFormFiles::FileSaveExecute()
{
    TFileUnit* unit = ActiveUnit();
    TDocumentKindFiles* files = unit ? KindFiles(unit->GetKind()) : nullptr;
    // CanSave is checked here, not in SaveUnit, which TMainForm::SaveUnit also calls.
    if (files && files->CanSave(*unit))
        SaveUnit(*unit);
}

void TMainFormFiles::FileSaveAsExecute()
{
    TFileUnit* unit = ActiveUnit();
    TDocumentKindFiles* files = unit ? KindFiles(unit->GetKind()) : nullptr;
    if (files && files->CanSaveAs(*unit))
        SaveAsUnit(*unit);
}

void TMainFormFiles::FileRevertExecute()
{
    TFileUnit* unit = ActiveUnit();
    TDocumentKindFiles* files = unit ? KindFiles(unit->GetKind()) : nullptr;
    // Revert reads the document's file again, so a document that has never been saved has nothing
    // to revert to.
    if (files && !unit->HasNoFileName()) {
        TBusyGuard guard(form.Busy());
        files->Revert(*unit);
        form.RequestUpdate();
    }
}

void TMainFormFiles::DuplicateWaveExecute()
{
    TMDIChildWave* source = form.ActiveWaveWindow();
    TUnitWave* unit = source ? source->GetUnitWave() : nullptr;
    if (!unit || !unit->GetSound())
        return;
    TBusyGuard guard(form.Busy());
    // The selection, or the whole wave without one.
    const int32_t begin = unit->GetOperationBegin();
    const int32_t end = unit->GetOperationEnd();
    // Extract is given the stop flag; a non-zero flag afterwards means the extraction did not
    // finish.
    StopFlag stop = 0;
    SoundPtr sound = unit->GetSound()->Extract(&stop, begin, end);
    // Out of memory: the engine has said so.
    if (stop || !sound)
        return;

    TViewWaveGroup* sourceGroup = source->GetViewWaveGroup();
    // The split is read from the source group before the new window exists.
    const double split = sourceGroup->GetSplitPosition();
    // The copy has an empty file name, so saving it goes to Save As.
    auto copy = std::make_unique<TUnitWave>(sound, form.NewUnitName("Copy", "of " + unit->GetName()), "");
    form.CopyEffectSettingsTo(*copy);
    TMDIChildWave* window =
        form.CreateWaveWindow(std::move(copy), source->GetWaveViewProps(), source->GetVoldViewProps());
    TViewWaveGroup* group = window->GetViewWaveGroup();
    group->SetSplitPosition(split);
    // Each zoomed pane shows the same samples as its source pane does.
    const int32_t values = window->GetUnitWave()->GetValues();
    for (int pane = 1; pane <= 2; ++pane) {
        const TViewWave* from = sourceGroup->GetPane(pane);
        if (!from || !from->IsZoomed())
            continue;
        // The copy starts at begin, so source positions are shifted by begin and clamped to
        // 0..values. For example, with begin 1000, a pane showing 1500..3000 and 1200 values, the
        // range is 500..1200.
        const int32_t first = std::clamp(static_cast<int32_t>(from->FirstVisibleWavePos()) - begin, 0, values);
        const int32_t last = std::clamp(static_cast<int32_t>(from->LastVisibleWavePos()) - begin, 0, values);
        // A pane that showed only samples outside the copied part keeps its default zoom.
        if (last > first)
            group->GetPane(pane)->ZoomToRange(first, last, false);
    }
    form.SetActionChecked(A::ViewVold, false);
    form.SetActionChecked(A::ViewWave, false);
    // ViewWave is set to false first, so that its state changes even when it was already checked.
    form.SetActionChecked(A::ViewWave, true);
    window->SoundChanged();
}
