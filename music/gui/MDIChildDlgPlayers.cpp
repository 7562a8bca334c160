/*
 * Edits a set of note players: the list of players, each player's parts, the kind page and values
 * of the current part, and the player's name. The controls are built once. Each user action goes
 * to the presenter, which returns a TPlayersRefresh level, and Apply redraws the controls down to
 * that level from one presenter.View(). A typed field value is committed only when the field is
 * left (FieldLeft through presenter.FieldExit); a refused value puts the user back in the field.
 * The window owns its TUnitPlayers through a unique_ptr and registers itself as that set's window;
 * SetUnitPlayers swaps the set and hands back the old one.
 */
#include "music/gui/MDIChildDlgPlayers.h"

#include "foundation/commands/ActionCatalogue.h"
#include "foundation/commands/CommandSnapshot.h"
#include "foundation/gui/EditHelpers.h"
#include "foundation/gui/FieldReturn.h"
#include "foundation/gui/NameCombo.h"
#include "foundation/gui/RadioGroup.h"
#include "foundation/gui/ToolBarIcons.h"
#include "foundation/gui/ValueLineEdit.h"
#include "music/NotePlayerKind.h"
#include "music/UnitPlayers.h"
#include "music/gui/PlayersNavigator.h"
#include "platform/HelpService.h"
#include "wave/window/gui/MainFormGuiAccess.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

using F = TPlayersField;
using Refresh = TPlayersRefresh;
using Nav = TPlayersNavigator;

// The fields of each page, with their labels and control names.
struct TPageField {
    // The NotePlayerKind whose page holds the field; BuildPage matches it against the page's kind
    // and Apply against view.Page.
    int page;
    TPlayersField field;
    const char* label;
    // For a combo this names the combo, and its line edit gets the same name plus "Edit", e.g.
    // "cboFactoryEdit".
    const char* name;
    bool combo; // an editable list of names
};

// Each field appears here once, so fields[] gets exactly one widget for each listed field; a kind
// with no rows gets an empty form page.
constexpr TPageField PageFields[] = {
    {notePlayerFactory, F::Factory, "Name Factory", "cboFactory", true},
    {notePlayerSimpleSampler, F::SOSSampleWave, "Sample Wave", "cboPlaySOSSampleWave", true},
    {notePlayerSimpleSampler, F::SOSBasicFreq, "Basic Frequency:", "editPlaySOSBasicFreq", false},
    {notePlayerResonantSampler, F::RSSampleWave, "Sample Wave", "cboPlayRSSampleWave", true},
    {notePlayerResonantSampler, F::RSResonantFactor, "Resonant Factor", "editPlayRSResonantFactor", false},
    {notePlayerRepeatWaveForm, F::RWFSampleWave, "Sample Wave", "cboPlayRWFSampleWave", true},
    {notePlayerRollOutSampler, F::ROSSampleWave, "Sample Wave", "cboPlayROSSampleWave", true},
    {notePlayerRollOutSampler, F::ROSBasicFreq, "Basic Frequency:", "editPlayROSBasicFreq", false},
    {notePlayerRollOutWaveForm, F::ROWFSampleWave, "Sample Wave", "cboPlayROWFSampleWave", true},
};

// What each button of a navigator does, for the players and for the parts.
struct TNavigation {
    // Called through presenter.*, so both members must be TPlayersPresenter methods with no
    // arguments that return a refresh level.
    TPlayersRefresh (TPlayersPresenter::*players)();
    TPlayersRefresh (TPlayersPresenter::*parts)();
};

// Indexed by button - Nav::Insert, so the rows must follow the navigator's button order from
// Insert onwards: the first row is Insert, the last MoveNext.
constexpr TNavigation ListEdits[] = {
    {&TPlayersPresenter::InsertPlayer, &TPlayersPresenter::InsertPart},
    {&TPlayersPresenter::AppendPlayer, &TPlayersPresenter::AppendPart},
    {&TPlayersPresenter::DeletePlayer, &TPlayersPresenter::DeletePart},
    {&TPlayersPresenter::MovePlayerPrev, &TPlayersPresenter::MovePartPrev},
    {&TPlayersPresenter::MovePlayerNext, &TPlayersPresenter::MovePartNext},
};

TValueLineEdit* ValueEdit(const char* name, QWidget* parent)
{
    auto* edit = new TValueLineEdit(parent);
    edit->setObjectName(name);
    return edit;
}

QComboBox* NameCombo(const char* name, QWidget* parent)
{
    QComboBox* combo = MakeNameCombo(name, parent);
    combo->lineEdit()->setObjectName(QString(name) + "Edit");
    return combo;
}

} // namespace

// The presenter is built from UnitPlayers.get() after the set has been moved in, which needs
// UnitPlayers to be declared before presenter. A null set is allowed: the file unit becomes null
// and no window is registered.
TMDIChildDlgPlayers::TMDIChildDlgPlayers(MainFormGuiAccess& mainForm, std::unique_ptr<TUnitPlayers> set)
    : TMDIChildQuarbel(mainForm), UnitPlayers(std::move(set)), presenter(UnitPlayers.get())
{
    setObjectName("DlgPlayers");
    setWindowFlags(Qt::SubWindow | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    // The picture of the players' actions marks the window's kind.
    setWindowIcon(ToolBarIcon(ActionInfo(ActionId::FileNewPlay).image));
    // The controls must exist before UpdateControls fills them and before the fixed size is set
    // around them.
    BuildControls();
    setFixedSize(WindowWidth, WindowHeight);
    SetFileUnit(UnitPlayers.get());
    if (UnitPlayers)
        UnitPlayers->SetWindow(this);
    UpdateControls();
}

TMDIChildDlgPlayers::~TMDIChildDlgPlayers()
{
    // Fields that lose the focus while the window goes commit nothing.
    for (int i = 0; i < PlayersFieldCount; ++i) {
        if (!fields[i])
            continue;
        fields[i]->removeEventFilter(this);
        // For a combo this is its inner line edit; AddField installed the filter on both the
        // widget and its edit.
        FieldEdit(static_cast<F>(i))->removeEventFilter(this);
    }
    // The presenter lets go of the set first, then the set forgets this window, and only then is
    // the set destroyed, while the window's members are still alive.
    presenter.SetUnitPlayers(nullptr);
    if (UnitPlayers)
        UnitPlayers->SetWindow(static_cast<TPlayersWindowAccess*>(nullptr));
    UnitPlayers.reset();
}

// ---------------------------------------------------------------- controls

void TMDIChildDlgPlayers::BuildControls()
{
    auto* form = new QWidget(this);
    form->setObjectName("PlayersForm");
    // The filter on the form lets eventFilter see clicks on the window's own background.
    form->installEventFilter(this);
    auto* layout = new QVBoxLayout(form);

    grpPlay = new QGroupBox("Player", form);
    grpPlay->setObjectName("grpPlay");
    auto* playLayout = new QVBoxLayout(grpPlay);

    grpSub = new QGroupBox("Player Part", grpPlay);
    grpSub->setObjectName("grpSub");
    auto* subLayout = new QVBoxLayout(grpSub);
    // The kind's page, chosen by buttons in two rows of three.
    auto* tabs = new QGridLayout;
    tabs->setSpacing(2);
    // The button ids are the kinds, so idClicked hands the kind straight to ChangeKind.
    pageButtons = new QButtonGroup(grpSub);
    for (const TNotePlayerKindInfo& info : NotePlayerKinds) {
        auto* tab = new QToolButton(grpSub);
        tab->setObjectName(QString("tab") + info.xmlElement);
        tab->setText(info.caption);
        tab->setCheckable(true);
        tab->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        // The page in force stands out, as a tab in front would.
        connect(tab, &QToolButton::toggled, tab, [tab](bool checked) {
            QFont font = tab->font();
            font.setBold(checked);
            tab->setFont(font);
        });
        pageButtons->addButton(tab, info.kind);
        // Kind 4 goes to row 4/3 = 1, column 4%3 = 1.
        tabs->addWidget(tab, info.kind / 3, info.kind % 3);
    }
    subLayout->addLayout(tabs);
    pcPlay = new QStackedWidget(grpSub);
    pcPlay->setObjectName("pcPlay");
    pcPlay->setFrameShape(QFrame::StyledPanel);
    // The page index equals the kind; the extra page added next has index NotePlayerKindCount,
    // which Apply shows when view.Page is negative.
    for (int kind = 0; kind < NotePlayerKindCount; ++kind)
        pcPlay->addWidget(BuildPage(kind));
    // No part: no page.
    pcPlay->addWidget(new QWidget(pcPlay));
    subLayout->addWidget(pcPlay);

    auto* values = new QFormLayout;
    AddField(F::FreqFactor, ValueEdit("editPlayFreqFactor", grpSub));
    AddField(F::FreqUp, ValueEdit("editPlayFreqUp", grpSub));
    AddField(F::VolumeFactor, ValueEdit("editPlayVolumeFactor", grpSub));
    values->addRow("Frequency Factor", FieldWidget(F::FreqFactor));
    values->addRow("Frequency Add", FieldWidget(F::FreqUp));
    values->addRow("Volume Factor", FieldWidget(F::VolumeFactor));
    auto* valuesAndBalance = new QHBoxLayout;
    valuesAndBalance->addLayout(values, 1);

    auto* grpBalance = new QGroupBox(grpSub);
    grpBalance->setObjectName("grpBalance");
    auto* balanceLayout = new QGridLayout(grpBalance);
    chkPlayBalance = new QCheckBox("Balance", grpBalance);
    chkPlayBalance->setObjectName("chkPlayBalance");
    AddField(F::Balance, ValueEdit("editPlayBalance", grpBalance));
    chkPlayBalTimeDiff = new QCheckBox("Time Difference", grpBalance);
    chkPlayBalTimeDiff->setObjectName("chkPlayBalTimeDiff");
    // MakeRadioGroup fills volDiffButtons; its ids are the items passed to VolDiffClicked and
    // looked up in ShowBalance.
    QGroupBox* volDiff = MakeRadioGroup("Volume Difference", {"None", "Volume", "Filter"}, volDiffButtons, grpBalance);
    volDiff->setObjectName("rgrPlayBalVolDiff");
    balanceLayout->addWidget(chkPlayBalance, 0, 0);
    balanceLayout->addWidget(FieldWidget(F::Balance), 0, 1);
    balanceLayout->addWidget(chkPlayBalTimeDiff, 1, 0, 1, 2);
    // The radio group spans both rows in column 2, to the right of the check boxes.
    balanceLayout->addWidget(volDiff, 0, 2, 2, 1);
    valuesAndBalance->addWidget(grpBalance);
    subLayout->addLayout(valuesAndBalance);
    playLayout->addWidget(grpSub);

    navSub = new TPlayersNavigator("Sub", grpPlay);
    playLayout->addWidget(navSub);
    auto* nameRow = new QHBoxLayout;
    nameRow->addWidget(new QLabel("Name Player", grpPlay));
    auto* name = new QLineEdit(grpPlay);
    name->setObjectName("editNamePlayer");
    AddField(F::NamePlayer, name);
    nameRow->addWidget(name, 1);
    playLayout->addLayout(nameRow);
    layout->addWidget(grpPlay);

    navPlay = new TPlayersNavigator("Play", form);
    layout->addWidget(navPlay);
    auto* help = new QPushButton("Help", form);
    help->setObjectName("HelpBtn");
    help->setAutoDefault(false);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(help);
    layout->addLayout(bottom);
    setWidget(form);

    connect(help, &QPushButton::clicked, this, [] { Help().ShowContext(HelpContext); });
    connect(pageButtons, &QButtonGroup::idClicked, this, [this](int page) { Apply(presenter.ChangeKind(page)); });
    connect(chkPlayBalance, &QCheckBox::clicked, this,
            [this](bool checked) { Apply(presenter.BalanceClicked(checked)); });
    connect(chkPlayBalTimeDiff, &QCheckBox::clicked, this,
            [this](bool checked) { Apply(presenter.TimeDiffClicked(checked)); });
    connect(volDiffButtons, &QButtonGroup::idClicked, this, [this](int item) { Apply(presenter.VolDiffClicked(item)); });
    // Builds one handler per navigator: players is true for navPlay and false for navSub.
    auto navigate = [this](bool players) {
        return [this, players](Nav::Button button) {
            using M = TPlayersPresenter::TMove;
            // Buttons up to Nav::Last are cursor moves cast to TMove, so that part of the
            // navigator's order must match TMove; later buttons are list edits taken from
            // ListEdits.
            if (button <= Nav::Last) {
                const M move = static_cast<M>(button);
                Apply(players ? presenter.MovePlayerCursor(move) : presenter.MovePartCursor(move));
                return;
            }
            const TNavigation& edit = ListEdits[button - Nav::Insert];
            Apply((presenter.*(players ? edit.players : edit.parts))());
        };
    };
    navPlay->OnClick(navigate(true));
    navSub->OnClick(navigate(false));
}

QWidget* TMDIChildDlgPlayers::BuildPage(int kind)
{
    auto* page = new QWidget(pcPlay);
    page->setObjectName(QString("page") + NotePlayerKinds[kind].xmlElement);
    auto* layout = new QFormLayout(page);
    // Only the rows whose page is this kind are built here, so every field has its widget on its
    // own kind's page.
    for (const TPageField& each : PageFields) {
        if (each.page != kind)
            continue;
        QWidget* widget = each.combo ? static_cast<QWidget*>(NameCombo(each.name, page)) : ValueEdit(each.name, page);
        AddField(each.field, widget);
        layout->addRow(each.label, widget);
    }
    return page;
}

void TMDIChildDlgPlayers::AddField(TPlayersField field, QWidget* widget)
{
    // Recorded by field index, so FieldWidget and FieldEdit find it later; a field never passed
    // here stays null and is skipped by the loops over fields.
    fields[static_cast<int>(field)] = widget;
    QLineEdit* edit = FieldEdit(field);
    // A combo box takes the focus for its line edit.
    widget->installEventFilter(this);
    edit->installEventFilter(this);
    // textEdited fires only for typing, not for setText, so ShowFieldText filling a field does not
    // count as an edit.
    connect(edit, &QLineEdit::textEdited, this, [this, field] { Apply(presenter.FieldEdited(field)); });
    // A name picked from the list counts as typed.
    if (auto* combo = qobject_cast<QComboBox*>(widget))
        connect(combo, &QComboBox::activated, this, [this, field] { Apply(presenter.FieldEdited(field)); });
}

QLineEdit* TMDIChildDlgPlayers::FieldEdit(TPlayersField field) const
{
    QWidget* widget = FieldWidget(field);
    // Yields null for a widget that is neither a combo nor a line edit.
    if (auto* combo = qobject_cast<QComboBox*>(widget))
        return combo->lineEdit();
    return qobject_cast<QLineEdit*>(widget);
}

bool TMDIChildDlgPlayers::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut) {
        // A list or a message box opening, or another program, is no leaving.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason) {
            // Both the widget and its edit are watched, so the lookup matches either one; repeated
            // leavings are stopped in FieldLeft.
            for (int i = 0; i < PlayersFieldCount; ++i)
                if (fields[i] && (fields[i] == watched || FieldEdit(static_cast<F>(i)) == watched))
                    FieldLeft(static_cast<F>(i));
        }
    } else if (event->type() == QEvent::MouseButtonPress && watched == widget()) {
        // A click on the window itself shows the open waves and factories anew.
        FillNameLists();
        UpdateControls();
    }
    // The base filter still sees every event, including the ones handled above.
    return TMDIChildQuarbel::eventFilter(watched, event);
}

// Returns true only when the presenter took the typed text.
bool TMDIChildDlgPlayers::FieldLeft(TPlayersField field)
{
    QLineEdit* edit = FieldEdit(field);
    // The box of the refusal being told takes the focus, and what else the
    // way out sets off while the user is taken back is the same leaving: told once.
    if (taking || ReturningTo(edit))
        return false;
    // While the presenter checks the text, any message box it raises moves the focus; taking makes
    // that a no-op here and marks an edit as pending in PendingEditUnit.
    taking = true;
    const bool taken = presenter.FieldExit(field, edit->text().toStdString());
    taking = false;
    if (taken)
        return true;
    // Refused: the old value stays and the field takes the focus back.
    ReturnToField(edit);
    return false;
}

void TMDIChildDlgPlayers::ShowFieldText(TPlayersField field, const std::string& text)
{
    const QString value = QString::fromStdString(text);
    // Combos show the text through ShowName, so the list stays as it is; plain edits just take the
    // text.
    if (auto* combo = qobject_cast<QComboBox*>(FieldWidget(field)))
        ShowName(combo, value);
    else
        FieldEdit(field)->setText(value);
}

// ---------------------------------------------------------------- refilling

void TMDIChildDlgPlayers::UpdateControls()
{
    // Asks for the player level, the first and widest level Apply tests.
    Apply(Refresh::PlayerControls);
}

void TMDIChildDlgPlayers::Apply(TPlayersRefresh refresh)
{
    // Nothing leaves every control as it is.
    if (refresh == Refresh::Nothing)
        return;
    // The view is read once, so every control below shows the same state.
    const TPlayersView view = presenter.View();
    presenter.BeginUpdate();
    if (refresh >= Refresh::PlayerControls) {
        navPlay->Show(view.Players);
        QLineEdit* name = FieldEdit(F::NamePlayer);
        if (view.NameEnabled) {
            EnableEdit(name);
            ShowFieldText(F::NamePlayer, view.Text(F::NamePlayer));
        } else {
            DisableEdit(name, true);
        }
    }
    // A level below PartControls leaves both navigators and the name untouched.
    if (refresh >= Refresh::PartControls)
        navSub->Show(view.Parts);
    if (refresh >= Refresh::PartFields) {
        // Without a part only the part's own fields go off.
        grpSub->setEnabled(view.PartEnabled);
        pcPlay->setCurrentIndex(view.Page >= 0 ? view.Page : NotePlayerKindCount);
        // button(-1) gives null, so no page means no tab is checked; an exclusive group cannot
        // uncheck its checked button, hence the exclusivity is lifted while they are cleared.
        if (QAbstractButton* tab = pageButtons->button(view.Page)) {
            tab->setChecked(true);
        } else {
            pageButtons->setExclusive(false);
            for (QAbstractButton* each : pageButtons->buttons())
                each->setChecked(false);
            pageButtons->setExclusive(true);
        }
        // Balance is enabled here with the others, but its text is shown only by ShowBalance at
        // the BalanceGroup level.
        for (F field : {F::FreqFactor, F::FreqUp, F::VolumeFactor, F::Balance}) {
            if (view.PartEnabled)
                EnableEdit(FieldWidget(field));
            else
                DisableEdit(FieldWidget(field), true);
        }
        for (F field : {F::FreqFactor, F::FreqUp, F::VolumeFactor})
            ShowFieldText(field, view.Text(field));
        // Only the shown page's fields get fresh text; the other pages keep what they last showed.
        for (const TPageField& each : PageFields)
            if (each.page == view.Page)
                ShowFieldText(each.field, view.Text(each.field));
    }
    if (refresh >= Refresh::BalanceSwitches)
        ShowBalance(view, refresh >= Refresh::BalanceGroup);
    // The presenter is told which level was drawn before the update ends.
    presenter.FieldsShown(refresh);
    presenter.EndUpdate();
}

void TMDIChildDlgPlayers::ShowBalance(const TPlayersView& view, bool withText)
{
    chkPlayBalance->setChecked(view.BalanceChecked);
    chkPlayBalTimeDiff->setChecked(view.TimeDiffChecked);
    // The same unchecking as for the tabs, for a VolDiff with no matching button.
    if (QAbstractButton* item = volDiffButtons->button(view.VolDiff)) {
        item->setChecked(true);
    } else {
        volDiffButtons->setExclusive(false);
        for (QAbstractButton* each : volDiffButtons->buttons())
            each->setChecked(false);
        volDiffButtons->setExclusive(true);
    }
    if (withText)
        ShowFieldText(F::Balance, view.Text(F::Balance));
}

void TMDIChildDlgPlayers::FillNameLists()
{
    // The refill runs between BeginUpdate and EndUpdate, as Apply's filling does.
    presenter.BeginUpdate();
    QStringList waves;
    for (const WaveNameItem& item : presenter.WaveNames())
        waves.push_back(QString::fromStdString(item.name));
    QStringList factories;
    for (const std::string& name : presenter.FactoryNames())
        factories.push_back(QString::fromStdString(name));
    // The typed name stays whatever the list holds.
    for (const TPageField& each : PageFields)
        if (auto* combo = qobject_cast<QComboBox*>(FieldWidget(each.field)))
            RefillNames(combo, each.field == F::Factory ? factories : waves);
    presenter.EndUpdate();
}

// ---------------------------------------------------------------- the set

std::unique_ptr<TUnitPlayers> TMDIChildDlgPlayers::SetUnitPlayers(std::unique_ptr<TUnitPlayers> set)
{
    // The old set stops pointing at this window before it is handed back, so the caller owns a set
    // that is no longer tied to it.
    std::unique_ptr<TUnitPlayers> old = std::move(UnitPlayers);
    if (old)
        old->SetWindow(static_cast<TPlayersWindowAccess*>(nullptr));
    UnitPlayers = std::move(set);
    SetFileUnit(UnitPlayers.get());
    if (UnitPlayers)
        UnitPlayers->SetWindow(this);
    // The presenter switches over only after the window link is set, then everything is redrawn
    // for the new set, or for none when it is null.
    presenter.SetUnitPlayers(UnitPlayers.get());
    UpdateControls();
    return old;
}

void TMDIChildDlgPlayers::GoToPlayer(TCompoundPlayer* player)
{
    Apply(presenter.GoToPlayer(player));
}

const TFileUnit* TMDIChildDlgPlayers::PendingEditUnit() const
{
    // F::Count from FieldToTake means no field is waiting; a refusal being told also counts as
    // pending.
    return taking || presenter.FieldToTake() != F::Count ? UnitPlayers.get() : nullptr;
}

bool TMDIChildDlgPlayers::TakePendingEdit()
{
    // A field refused and still showing what was refused is refused again, as
    // leaving it again would; one whose refusal is being told is refused.
    const F field = presenter.FieldToTake();
    // No waiting field gives true; a waiting field gives whatever leaving it gives; while taking
    // it always gives false.
    return !taking && (field == F::Count || FieldLeft(field));
}

void TMDIChildDlgPlayers::CloseWithoutQuestion()
{
    // The flag makes FormCloseQuery accept without the base class's question.
    CloseWithoutQuestionFlag = true;
    close();
}

// ---------------------------------------------------------------- the window base

void TMDIChildDlgPlayers::FillCommandState(TCommandSnapshot& snapshot) const
{
    // Without a set the snapshot is left unchanged.
    if (!UnitPlayers)
        return;
    snapshot.players.modifiedOrNew = UnitPlayers->IsModifiedOrNew();
    snapshot.players.hasFileName = !UnitPlayers->HasNoFileName();
}

bool TMDIChildDlgPlayers::NeedsSaving() const
{
    return UnitPlayers && UnitPlayers->IsModifiedOrNew();
}

bool TMDIChildDlgPlayers::SaveDocument()
{
    // Without a set nothing is saved and false is returned.
    return UnitPlayers && Main.SaveUnit(*UnitPlayers);
}

void TMDIChildDlgPlayers::EvFormOnActivate()
{
    // Waves and factories opened meanwhile join the lists.
    FillNameLists();
    // The lists are refilled before the base class's activation, and the controls are redrawn
    // after it.
    TMDIChildQuarbel::EvFormOnActivate();
    UpdateControls();
}

bool TMDIChildDlgPlayers::FormCloseQuery()
{
    // Set only by CloseWithoutQuestion; otherwise the base class decides.
    if (CloseWithoutQuestionFlag)
        return true;
    return TMDIChildQuarbel::FormCloseQuery();
}
