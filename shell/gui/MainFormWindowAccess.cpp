// The main window as its document windows and their dialogs see it: what they
// ask that the main window's other parts do not already answer.
#include "shell/AudioPlayer.h"
#include "shell/ModelessDialogs.h"
#include "shell/gui/MainForm.h"
#include "shell/gui/MainFormFactories.h"
#include "shell/gui/MainFormFiles.h"
#include "shell/gui/MainFormMusic.h"
#include "shell/gui/MainFormPlayers.h"
#include "wave/window/PendingEditHolder.h"
#include "wave/window/gui/MDIChildQuarbel.h"

#include <QMdiArea>
#include <QWidget>

void TMainForm::ActivateChild(TMDIChildQuarbel* window)
{
    mdiArea->setActiveSubWindow(window);
}

bool TMainForm::SaveUnit(TFileUnit& unit)
{
    return files->SaveUnit(unit);
}

std::vector<TPendingEditHolder*> TMainForm::PendingEditHolders(const TFileUnit* unit) const
{
    // Only holders that have a pending unit are collected. A null unit collects all of them;
    // otherwise only holders for that unit are kept.
    std::vector<TPendingEditHolder*> holders;
    const auto add = [&](TPendingEditHolder* holder) {
        if (const TFileUnit* pending = holder->PendingEditUnit(); pending && (!unit || pending == unit))
            holders.push_back(holder);
    };
    for (TRegisteredWindow* each : Registry().Walk())
        if (auto* holder = dynamic_cast<TPendingEditHolder*>(each))
            add(holder);
    // The modeless dialogs are searched only when they exist.
    if (TheModelessDialogs)
        for (TPendingEditHolder* dialog : TheModelessDialogs->PendingEditHolders())
            add(dialog);
    return holders;
}

bool TMainForm::HasPendingEdit(const TFileUnit* unit) const
{
    return !PendingEditHolders(unit).empty();
}

bool TMainForm::TakePendingEdits(const TFileUnit* unit)
{
    // The first refusal is said and ends it: the user is back in that field.
    for (TPendingEditHolder* holder : PendingEditHolders(unit))
        if (!holder->TakePendingEdit())
            return false;
    return true;
}

// Holders whose widget belongs to the given top-level window keep their edits. Holders that are
// not widgets always take theirs.
bool TMainForm::TakePendingEditsOutside(const QWidget& window)
{
    for (TPendingEditHolder* holder : PendingEditHolders(nullptr)) {
        const auto* widget = dynamic_cast<const QWidget*>(holder);
        if ((!widget || widget->window() != &window) && !holder->TakePendingEdit())
            return false;
    }
    return true;
}

bool TMainForm::TakePendingEditsBesides(const TFileUnit* unit)
{
    // Every collected holder has a non-null pending unit, so a null unit takes all of their edits.
    for (TPendingEditHolder* holder : PendingEditHolders(nullptr))
        if (holder->PendingEditUnit() != unit && !holder->TakePendingEdit())
            return false;
    return true;
}

void TMainForm::AudioUnitClosing(const TFileUnit* unit)
{
    TheAudioPlayer->UnitClosing(unit);
}

void TMainForm::NewFactoryForNode(int createKind, const TSountoryNode& node)
{
    NewUnitSountory(*this, createKind, &node);
}

TMDIChildMuz* TMainForm::ActiveMuzWindow() const
{
    return music->ActiveMuzWindow();
}

TMDIChildDlgPlayers* TMainForm::PlayersWindowOf(const TUnitPlayers& set) const
{
    return players->WindowOf(set);
}
