/*
 * Shows and edits the current staff and note group of the active music through a
 * TMusicStavesPresenter, which holds the music, the cursors and the rules. The constructor builds
 * the controls inside a scroll area, Connect routes every user action to a presenter call, and
 * ShowAll, ShowStave and ShowNoteGroup copy presenter.View() back into the controls. Every refill
 * runs under a TUpdating guard, so signals raised by the dialog's own writes are not taken as user
 * input. A typed field is taken when focus leaves it, and a refused one gets the focus back. A
 * field still waiting to be taken is taken before the dialog follows another music or the main
 * window runs a command.
 */
#include "music/gui/DlgMusic.h"

#include "foundation/gui/ColorBox.h"
#include "foundation/gui/DialogScrollArea.h"
#include "foundation/gui/EditHelpers.h"
#include "foundation/gui/FieldReturn.h"
#include "foundation/gui/NameCombo.h"
#include "foundation/gui/OKCancelDialogs.h"
#include "foundation/gui/ProgressWindow.h"
#include "foundation/gui/RadioGroup.h"
#include "music/UnitPlayers.h"
#include "music/document/UnitMuz.h"
#include "music/gui/MDIChildDlgPlayers.h"
#include "music/gui/MDIChildMuz.h"
#include "music/gui/PlayersNavigator.h"
#include "platform/HelpService.h"
#include "wave/MainFormAccess.h"
#include "wave/window/gui/DialogFramePlacing.h"
#include "wave/window/gui/MainFormGuiAccess.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// Auto-default is off so a focused button does not become the default; Enter in a field then
// presses only Apply, the one button made default in the constructor.
QPushButton* MakeButton(const QString& name, const QString& caption, QWidget* parent)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setAutoDefault(false);
    return button;
}

QCheckBox* MakeCheck(const QString& name, const QString& caption, QWidget* parent)
{
    auto* check = new QCheckBox(caption, parent);
    check->setObjectName(name);
    return check;
}

// Built by MakeNameCombo and kept at least 140 pixels wide.
QComboBox* MakeCombo(const QString& name, QWidget* parent)
{
    QComboBox* combo = MakeNameCombo(name, parent);
    combo->setMinimumWidth(140);
    return combo;
}

QLineEdit* MakeEdit(const QString& name, QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setMaximumWidth(110);
    return edit;
}

void ShowComboText(QComboBox* combo, const std::string& text)
{
    ShowName(combo, QString::fromStdString(text));
}

// Converts the names in order and hands the whole list to RefillNames; an empty vector gives an
// empty list.
void FillCombo(QComboBox* combo, const std::vector<std::string>& names)
{
    QStringList list;
    for (const std::string& name : names)
        list.push_back(QString::fromStdString(name));
    RefillNames(combo, list);
}

void EnableAll(std::initializer_list<QWidget*> widgets, bool enabled)
{
    for (QWidget* widget : widgets)
        widget->setEnabled(enabled);
}

// The presenter ignores every event while the dialog fills its controls.
class TUpdating {
public:
    // Pairs BeginUpdate with EndUpdate on every way out of the scope. Guards nest here: FillNames
    // holds one while FillPlayerNames opens another.
    explicit TUpdating(TMusicStavesPresenter& presenter) : presenter(presenter) { presenter.BeginUpdate(); }
    ~TUpdating() { presenter.EndUpdate(); }
    // A copy would call EndUpdate twice for one BeginUpdate.
    TUpdating(const TUpdating&) = delete;
    TUpdating& operator=(const TUpdating&) = delete;

private:
    TMusicStavesPresenter& presenter;
};

} // namespace

// Widgets are built first, then Connect wires them, which dereferences every control pointer.
// ShowAll fills the controls last.
TDlgMusic::TDlgMusic(MainFormGuiAccess& mainForm) : QDialog(mainForm.Widget()), Main(mainForm)
{
    setObjectName("DlgMusic");
    setWindowTitle("Music Staves");
    SetDialogWindowFlags(this);
    setModal(false);
    // Placed at the main window's edges at every show.
    LeaveFirstPlaceToRule(*this);

    auto* layout = new QVBoxLayout(this);
    // Taller than a screen 768 pixels high holds with a panel and a title bar:
    // cut down there, the staff scrolls above the buttons.
    auto* scroll = new TDialogScrollArea(this);
    layout->addWidget(scroll);
    QWidget* controls = scroll->Controls();
    auto* controlsLayout = new QVBoxLayout(controls);
    controlsLayout->setContentsMargins(0, 0, 0, 0);
    // The staff box holds the note group, then the group navigator, then the staff grid. The staff
    // navigator sits below the box.
    grpStave = new QGroupBox("Staff", controls);
    grpStave->setObjectName("grpStave");
    controlsLayout->addWidget(grpStave);
    // BuildStave reaches this layout through grpStave->layout(), so the layout must exist before
    // that call.
    auto* staveLayout = new QVBoxLayout(grpStave);
    grpNoteGroup = new QGroupBox("Note Group", grpStave);
    grpNoteGroup->setObjectName("grpNoteGroup");
    staveLayout->addWidget(grpNoteGroup);
    BuildNoteGroup(grpNoteGroup);
    navGroup = new TPlayersNavigator("Group", grpStave);
    staveLayout->addWidget(navGroup);
    // Appends the staff grid below the note group and its navigator, so it must run after both are
    // added.
    BuildStave(grpStave);
    navStave = new TPlayersNavigator("Stave", controls);
    controlsLayout->addWidget(navStave);

    // The buttons sit outside the scroll area and stay visible when the controls scroll.
    auto* buttons = new QHBoxLayout;
    btnApply = MakeButton("btnApply", "Apply", this);
    // Enter in a field presses Apply, whose handler takes the field being typed in.
    btnApply->setDefault(true);
    btnApply->setAutoDefault(true);
    btnClose = MakeButton("btnClose", "Close", this);
    HelpBtn = MakeButton("HelpBtn", "&Help", this);
    buttons->addStretch(1);
    for (QPushButton* button : {btnApply, btnClose, HelpBtn})
        buttons->addWidget(button);
    layout->addLayout(buttons);
    // The size its controls need where the screen holds it, never larger.
    layout->setSizeConstraint(QLayout::SetMinAndMaxSize);
    Connect();
    // Whole, where the toolkit would give a window that may be cut two thirds
    // of the screen at most; its placing cuts it where the screen is smaller.
    layout->activate();
    resize(sizeHint());
    ShowAll();
}

// Four-column grid. Each row's last widget uses row++ to move on. The shape group spans rows 5 and
// 6, so row 6 is skipped before the play and generate rows 7 and 8.
void TDlgMusic::BuildNoteGroup(QWidget* parent)
{
    auto* grid = new QGridLayout(parent);
    chkPlayEnablePlay = MakeCheck("chkPlayEnablePlay", "Enable Play", parent);
    chkNoteGroupFactory = MakeCheck("chkNoteGroupFactory", "Process by Factory", parent);
    cboNoteGroupFactory = MakeCombo("cboNoteGroupFactory", parent);
    cboPlayerSet = MakeCombo("cboPlayerSet", parent);
    cboPlayer = MakeCombo("cboPlayer", parent);
    btnGoToPlayer = MakeButton("btnGoToPlayer", "Go To", parent);
    editPlayFreqFactor = MakeEdit("editPlayFreqFactor", parent);
    editPlayVolumeFactor = MakeEdit("editPlayVolumeFactor", parent);
    chkGroupDrawSticksUp = MakeCheck("chkGroupDrawSticksUp", "Stem Facing Up", parent);
    chkGroupDrawSticksDown = MakeCheck("chkGroupDrawSticksDown", "Stem Facing Down", parent);
    // MakeRadioGroup also fills grpGroupNoteShapeButtons. Its button ids are what ShowNoteGroup
    // compares with view.Shape and what idClicked passes to ShapeClicked.
    grpGroupNoteShape = MakeRadioGroup("Note Head Shape", {"Normal", "Rectangle", "Triangle", "Diagonal Cross"},
                                       grpGroupNoteShapeButtons, parent);
    grpGroupNoteShape->setObjectName("grpGroupNoteShape");
    colbGroupNoteColor = new TColorBox(parent);
    colbGroupNoteColor->setObjectName("colbGroupNoteColor");
    btnGroupPlayBeforeFact = MakeButton("btnGroupPlayBeforeFact", "Play", parent);
    btnGroupGenBeforeFact = MakeButton("btnGroupGenBeforeFact", "Generate", parent);
    btnGroupPlayAfterFact = MakeButton("btnGroupPlayAfterFact", "Play", parent);
    btnGroupGenAfterFact = MakeButton("btnGroupGenAfterFact", "Generate", parent);

    int row = 0;
    grid->addWidget(chkPlayEnablePlay, row, 0);
    grid->addWidget(chkNoteGroupFactory, row, 1);
    grid->addWidget(cboNoteGroupFactory, row++, 2, 1, 2);
    grid->addWidget(new QLabel("Name Player Set", parent), row, 0);
    grid->addWidget(cboPlayerSet, row++, 1, 1, 2);
    grid->addWidget(new QLabel("Name Player", parent), row, 0);
    grid->addWidget(cboPlayer, row, 1, 1, 2);
    grid->addWidget(btnGoToPlayer, row++, 3);
    grid->addWidget(new QLabel("Frequency Factor", parent), row, 0);
    grid->addWidget(editPlayFreqFactor, row, 1);
    grid->addWidget(new QLabel("Volume Factor", parent), row, 2);
    grid->addWidget(editPlayVolumeFactor, row++, 3);
    grid->addWidget(chkGroupDrawSticksUp, row, 0);
    grid->addWidget(chkGroupDrawSticksDown, row++, 1);
    grid->addWidget(grpGroupNoteShape, row, 0, 2, 2);
    grid->addWidget(new QLabel("Note Head", parent), row, 2);
    grid->addWidget(colbGroupNoteColor, row++, 3);
    row++;
    grid->addWidget(btnGroupPlayBeforeFact, row, 0);
    grid->addWidget(btnGroupGenBeforeFact, row, 1);
    grid->addWidget(new QLabel("Play or Generate: Note Group Before Factory", parent), row++, 2, 1, 2);
    grid->addWidget(btnGroupPlayAfterFact, row, 0);
    grid->addWidget(btnGroupGenAfterFact, row, 1);
    grid->addWidget(new QLabel("Play or Generate: Note Group After Factory", parent), row++, 2, 1, 2);
}

// The grid is created without a parent and added to grpStave's own layout. Room Down's edit sits
// in column 4, so this grid has five columns. Its rows are factory, before-factory, after-factory,
// go-to and room, flags, and colours.
void TDlgMusic::BuildStave(QWidget* parent)
{
    auto* grid = new QGridLayout;
    static_cast<QVBoxLayout*>(parent->layout())->addLayout(grid);
    chkStaveEnablePlayAndDraw = MakeCheck("chkStaveEnablePlayAndDraw", "Enable Play and Draw", parent);
    chkStaveFactory = MakeCheck("chkStaveFactory", "Process by Factory", parent);
    cboStaveFactory = MakeCombo("cboStaveFactory", parent);
    btnStavePlayBeforeFact = MakeButton("btnStavePlayBeforeFact", "Play", parent);
    btnStaveGenBeforeFact = MakeButton("btnStaveGenBeforeFact", "Generate", parent);
    btnStavePlayAfterFact = MakeButton("btnStavePlayAfterFact", "Play", parent);
    btnStaveGenAfterFact = MakeButton("btnStaveGenAfterFact", "Generate", parent);
    btnGoToStave = MakeButton("btnGoToStave", "Go To Staff", parent);
    editStaveRoomUp = MakeEdit("editStaveRoomUp", parent);
    editStaveRoomDown = MakeEdit("editStaveRoomDown", parent);
    chkStaveAllowJoinFlags = MakeCheck("chkStaveAllowJoinFlags", "Allow Join Flags", parent);
    chkStaveExtraLines = MakeCheck("chkStaveExtraLines", "Draw Extra Horizontal Lines", parent);
    colbStaveForeground = new TColorBox(parent);
    colbStaveForeground->setObjectName("colbStaveForeground");
    colbStaveBackground = new TColorBox(parent);
    colbStaveBackground->setObjectName("colbStaveBackground");

    int row = 0;
    grid->addWidget(chkStaveEnablePlayAndDraw, row, 0);
    grid->addWidget(chkStaveFactory, row, 1);
    grid->addWidget(cboStaveFactory, row++, 2, 1, 2);
    grid->addWidget(btnStavePlayBeforeFact, row, 0);
    grid->addWidget(btnStaveGenBeforeFact, row, 1);
    grid->addWidget(new QLabel("Play or Generate: Staff Before Factory", parent), row++, 2, 1, 2);
    grid->addWidget(btnStavePlayAfterFact, row, 0);
    grid->addWidget(btnStaveGenAfterFact, row, 1);
    grid->addWidget(new QLabel("Play or Generate: Staff After Factory", parent), row++, 2, 1, 2);
    grid->addWidget(btnGoToStave, row, 0);
    grid->addWidget(new QLabel("Room Up:", parent), row, 1);
    grid->addWidget(editStaveRoomUp, row, 2);
    grid->addWidget(new QLabel("Room Down:", parent), row, 3);
    grid->addWidget(editStaveRoomDown, row++, 4);
    grid->addWidget(chkStaveAllowJoinFlags, row, 0);
    grid->addWidget(chkStaveExtraLines, row++, 1, 1, 2);
    grid->addWidget(new QLabel("Foreground", parent), row, 0);
    grid->addWidget(colbStaveForeground, row, 1);
    grid->addWidget(new QLabel("Background", parent), row, 2);
    grid->addWidget(colbStaveBackground, row++, 3);
}

void TDlgMusic::Connect()
{
    using P = TMusicStavesPresenter;
    using B = TPlayersNavigator;
    // A move, insert, delete or reorder can change which staff and group are current, so every
    // click ends in a full Refresh.
    navStave->OnClick([this](B::Button button) {
        switch (button) {
        case B::First: presenter.MoveStaveCursor(P::TMove::First); break;
        case B::Previous: presenter.MoveStaveCursor(P::TMove::Previous); break;
        case B::Next: presenter.MoveStaveCursor(P::TMove::Next); break;
        case B::Last: presenter.MoveStaveCursor(P::TMove::Last); break;
        case B::Insert: presenter.InsertStave(); break;
        case B::Append: presenter.AppendStave(); break;
        case B::Delete: presenter.DeleteStave(); break;
        case B::MovePrev: presenter.MoveStavePrev(); break;
        case B::MoveNext: presenter.MoveStaveNext(); break;
        default: break;
        }
        Refresh();
    });
    navGroup->OnClick([this](B::Button button) {
        switch (button) {
        case B::First: presenter.MoveGroupCursor(P::TMove::First); break;
        case B::Previous: presenter.MoveGroupCursor(P::TMove::Previous); break;
        case B::Next: presenter.MoveGroupCursor(P::TMove::Next); break;
        case B::Last: presenter.MoveGroupCursor(P::TMove::Last); break;
        case B::Insert: presenter.InsertGroup(); break;
        case B::Append: presenter.AppendGroup(); break;
        case B::Delete: presenter.DeleteGroup(); break;
        case B::MovePrev: presenter.MoveGroupPrev(); break;
        case B::MoveNext: presenter.MoveGroupNext(); break;
        default: break;
        }
        Refresh();
    });

    connect(colbStaveForeground, &TColorBox::ColorSelected, this, [this](uint32_t c) { presenter.ForegroundChanged(c); });
    connect(colbStaveBackground, &TColorBox::ColorSelected, this, [this](uint32_t c) { presenter.BackgroundChanged(c); });
    connect(colbGroupNoteColor, &TColorBox::ColorSelected, this, [this](uint32_t c) { presenter.NoteColorChanged(c); });
    // QCheckBox::clicked fires only on a user click, not on setChecked, so filling the boxes does
    // not call these handlers.
    connect(chkStaveAllowJoinFlags, &QCheckBox::clicked, this, [this](bool c) { presenter.AllowJoinFlagsClicked(c); });
    connect(chkStaveEnablePlayAndDraw, &QCheckBox::clicked, this,
            [this](bool c) { presenter.EnablePlayAndDrawClicked(c); });
    connect(chkStaveExtraLines, &QCheckBox::clicked, this, [this](bool c) { presenter.ExtraLinesClicked(c); });
    connect(chkPlayEnablePlay, &QCheckBox::clicked, this, [this](bool c) { presenter.EnablePlayClicked(c); });
    // After the presenter handles a stem click, both boxes are set from the new view. Whatever it
    // made of the click, including a change to the other stem, is then what shows.
    auto stem = [this](bool up, bool checked) {
        presenter.StemClicked(up, checked);
        TUpdating updating(presenter);
        const TMusicStavesView view = presenter.View();
        chkGroupDrawSticksUp->setChecked(view.StemUp);
        chkGroupDrawSticksDown->setChecked(view.StemDown);
    };
    // Each connection holds its own copy of the stem lambda, which captures only this.
    connect(chkGroupDrawSticksUp, &QCheckBox::clicked, this, [stem](bool c) { stem(true, c); });
    connect(chkGroupDrawSticksDown, &QCheckBox::clicked, this, [stem](bool c) { stem(false, c); });
    connect(grpGroupNoteShapeButtons, &QButtonGroup::idClicked, this, [this](int id) { presenter.ShapeClicked(id); });

    // Shared wiring for the staff and note-group factory controls; stave picks which presenter
    // calls are made. Ticking the box clears the combo when the presenter answers true. Typing a
    // name ticks the box exactly when the presenter reports the name used.
    auto factoryBox = [this](QCheckBox* box, QComboBox* combo, bool stave) {
        connect(box, &QCheckBox::clicked, this, [this, combo, stave](bool checked) {
            if (stave ? presenter.StaveFactoryClicked(checked) : presenter.GroupFactoryClicked(checked)) {
                TUpdating updating(presenter);
                // Clearing the text fires currentTextChanged. Under the guard, that handler
                // returns at its IsUpdating check instead of treating the clear as typing.
                combo->setEditText({});
            }
        });
        connect(combo, &QComboBox::currentTextChanged, this, [this, box, stave](const QString& text) {
            if (presenter.IsUpdating())
                return;
            const bool used = stave ? presenter.StaveFactoryTyped(text.toStdString())
                                    : presenter.GroupFactoryTyped(text.toStdString());
            TUpdating updating(presenter);
            box->setChecked(used);
        });
    };
    factoryBox(chkStaveFactory, cboStaveFactory, true);
    factoryBox(chkNoteGroupFactory, cboNoteGroupFactory, false);
    // The player list depends on the set, so it is refilled from the new set text. Go To is then
    // enabled only when both texts are present.
    connect(cboPlayerSet, &QComboBox::currentTextChanged, this, [this](const QString& text) {
        presenter.PlayerSetTyped(text.toStdString());
        FillPlayerNames();
        UpdateGoToPlayer();
    });
    connect(cboPlayer, &QComboBox::currentTextChanged, this, [this](const QString& text) {
        presenter.PlayerTyped(text.toStdString());
        UpdateGoToPlayer();
    });

    // textEdited fires only on user typing and tells the presenter the field was changed. The
    // event filter takes the field when focus leaves it.
    for (QLineEdit* edit : {editStaveRoomUp, editStaveRoomDown, editPlayFreqFactor, editPlayVolumeFactor}) {
        connect(edit, &QLineEdit::textEdited, this, [this, edit] { presenter.FieldEdited(FieldOf(edit)); });
        edit->installEventFilter(this);
    }

    // The first flag is true for Generate buttons, the second for After Factory buttons. For
    // example, btnStaveGenBeforeFact passes true, false to PlayOrGenerateStave.
    const std::pair<QPushButton*, std::pair<bool, bool>> stavePlays[] = {
        {btnStavePlayBeforeFact, {false, false}}, {btnStaveGenBeforeFact, {true, false}},
        {btnStavePlayAfterFact, {false, true}},   {btnStaveGenAfterFact, {true, true}}};
    for (const auto& [button, how] : stavePlays)
        connect(button, &QPushButton::clicked, this,
                [this, how] {
                    // The progress window object lives exactly as long as the presenter's call.
                    TProgressWindow progress(this);
                    presenter.PlayOrGenerateStave(how.first, how.second);
                });
    const std::pair<QPushButton*, std::pair<bool, bool>> groupPlays[] = {
        {btnGroupPlayBeforeFact, {false, false}}, {btnGroupGenBeforeFact, {true, false}},
        {btnGroupPlayAfterFact, {false, true}},   {btnGroupGenAfterFact, {true, true}}};
    for (const auto& [button, how] : groupPlays)
        connect(button, &QPushButton::clicked, this,
                [this, how] {
                    TProgressWindow progress(this);
                    presenter.PlayOrGenerateNoteGroup(how.first, how.second);
                });
    connect(btnGoToPlayer, &QPushButton::clicked, this, [this] { GoToPlayerClick(); });
    connect(btnGoToStave, &QPushButton::clicked, this, [this] { GoToStaveClick(); });
    connect(btnApply, &QPushButton::clicked, this, [this] { ApplyBtnClick(); });
    connect(btnClose, &QPushButton::clicked, this, &QDialog::close);
    // Closed by Close, the close box or Escape: only hidden, and the main window's check goes.
    connect(this, &QDialog::finished, this, [this] { Main.MusicDialogClosed(); });
    connect(HelpBtn, &QPushButton::clicked, this, [] { Help().ShowContext(HelpContext); });
}

// ---------------------------------------------------------------- following the music

void TDlgMusic::SetUnitMuz(TMDIChildMuz* window)
{
    // No window means no music, which the presenter gets as nullptr.
    TUnitMuz* unit = window ? window->GetUnitMuz() : nullptr;
    // A field is pending while it is being taken, when taking is set, or when the presenter still
    // has one to take.
    if (taking || presenter.FieldToTake()) {
        // Its music shown again: the text typed, or refused and gone back
        // to, stays where it is.
        if (unit == presenter.GetUnitMuz())
            return;
        // Another music: the value is taken first, or refused and said; never dropped unsaid.
        TakePendingEdit();
    }
    // The presenter moves to the new music, then every control is redrawn from it.
    presenter.SetUnitMuz(unit);
    ShowAll();
}

// Null or a staff other than the shown one is ignored. Only the staff controls are redrawn; the
// navigators and the note group stay as they are.
void TDlgMusic::StaveChanged(TNoteStave* stave)
{
    if (!stave || stave != presenter.GetNoteStave())
        return;
    TUpdating updating(presenter);
    ShowStave(presenter.View());
}

void TDlgMusic::ShowAll()
{
    TUpdating updating(presenter);
    // Runs before the fields are overwritten from the view, inside the same guard.
    presenter.FieldsShown();
    const TMusicStavesView view = presenter.View();
    btnApply->setEnabled(view.ApplyEnabled);
    navStave->Show(view.Staves);
    navGroup->Show(view.Groups);
    ShowStave(view);
    ShowNoteGroup(view);
}

void TDlgMusic::Refresh()
{
    ShowAll();
}

// With no staff enabled, the two room edits are disabled, the checks except Enable Play and Draw
// are cleared, and the factory text is emptied. Colours and room texts keep what they last showed,
// and every staff control is disabled.
void TDlgMusic::ShowStave(const TMusicStavesView& view)
{
    const bool on = view.StaveEnabled;
    for (QLineEdit* edit : {editStaveRoomUp, editStaveRoomDown}) {
        if (on)
            EnableEdit(edit);
        else
            DisableEdit(edit, true);
    }
    if (on) {
        editStaveRoomUp->setText(QString::fromStdString(view.RoomUp));
        editStaveRoomDown->setText(QString::fromStdString(view.RoomDown));
        colbStaveForeground->SetSelected(view.Foreground);
        colbStaveBackground->SetSelected(view.Background);
    }
    chkStaveAllowJoinFlags->setChecked(on && view.AllowJoinFlags);
    chkStaveEnablePlayAndDraw->setChecked(view.EnablePlayAndDraw);
    chkStaveExtraLines->setChecked(on && view.ExtraLines);
    chkStaveFactory->setChecked(on && view.StaveFactoryUsed);
    ShowComboText(cboStaveFactory, on ? view.StaveFactory : std::string());
    EnableAll({chkStaveAllowJoinFlags, chkStaveEnablePlayAndDraw, chkStaveExtraLines, btnStavePlayBeforeFact,
               btnStaveGenBeforeFact, btnStavePlayAfterFact, btnStaveGenAfterFact, colbStaveForeground,
               colbStaveBackground, chkStaveFactory, cboStaveFactory, btnGoToStave},
              on);
}

// Mirrors ShowStave for the note group. When it is off, checks, shape and names are cleared, and
// the colour and factor texts keep their last values.
void TDlgMusic::ShowNoteGroup(const TMusicStavesView& view)
{
    const bool on = view.GroupEnabled;
    chkGroupDrawSticksUp->setChecked(on && view.StemUp);
    chkGroupDrawSticksDown->setChecked(on && view.StemDown);
    // An exclusive group cannot have its checked button unchecked by setChecked(false), so
    // exclusivity is lifted while each button is set, letting none be checked when the group is
    // off.
    grpGroupNoteShapeButtons->setExclusive(false);
    for (QAbstractButton* button : grpGroupNoteShapeButtons->buttons())
        button->setChecked(on && grpGroupNoteShapeButtons->id(button) == view.Shape);
    grpGroupNoteShapeButtons->setExclusive(true);
    if (on)
        colbGroupNoteColor->SetSelected(view.NoteColor);
    // The set text is shown first because FillPlayerNames reads it to list that set's players; the
    // player text is shown after the list exists.
    ShowComboText(cboPlayerSet, on ? view.PlayerSet : std::string());
    FillPlayerNames();
    ShowComboText(cboPlayer, on ? view.Player : std::string());
    for (QLineEdit* edit : {editPlayFreqFactor, editPlayVolumeFactor}) {
        if (on)
            EnableEdit(edit);
        else
            DisableEdit(edit, true);
    }
    if (on) {
        editPlayVolumeFactor->setText(QString::fromStdString(view.VolumeFactor));
        editPlayFreqFactor->setText(QString::fromStdString(view.FreqFactor));
    }
    ShowComboText(cboNoteGroupFactory, on ? view.GroupFactory : std::string());
    chkPlayEnablePlay->setChecked(on && view.EnablePlay);
    chkNoteGroupFactory->setChecked(on && view.GroupFactoryUsed);
    EnableAll({chkPlayEnablePlay, chkNoteGroupFactory, cboNoteGroupFactory, cboPlayerSet, cboPlayer,
               chkGroupDrawSticksUp, chkGroupDrawSticksDown, grpGroupNoteShape, colbGroupNoteColor,
               btnGroupPlayBeforeFact, btnGroupGenBeforeFact, btnGroupPlayAfterFact, btnGroupGenAfterFact},
              on);
    // Go To follows whatever the two combos now hold.
    UpdateGoToPlayer();
}

void TDlgMusic::FillNames()
{
    TUpdating updating(presenter);
    FillCombo(cboPlayerSet, presenter.PlayerSetNames());
    FillPlayerNames();
    // The factory names are read once and used for both factory combos.
    const std::vector<std::string> factories = presenter.FactoryNames();
    FillCombo(cboStaveFactory, factories);
    FillCombo(cboNoteGroupFactory, factories);
}

void TDlgMusic::FillPlayerNames()
{
    TUpdating updating(presenter);
    // Lists the players of the set currently shown in cboPlayerSet.
    FillCombo(cboPlayer, presenter.PlayerNames(cboPlayerSet->currentText().toStdString()));
}

void TDlgMusic::UpdateGoToPlayer()
{
    // Both a set and a player name must be present; the presenter still checks that they exist
    // when Go To is clicked.
    btnGoToPlayer->setEnabled(!cboPlayer->currentText().isEmpty() && !cboPlayerSet->currentText().isEmpty());
}

// ---------------------------------------------------------------- fields

bool TDlgMusic::eventFilter(QObject* watched, QEvent* event)
{
    // A menu or list opening is no leaving.
    if (auto* edit = qobject_cast<QLineEdit*>(watched); edit && event->type() == QEvent::FocusOut &&
                                                         static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason)
        FieldLeft(edit);
    // The focus-out still reaches the field and the dialog's base handling.
    return QDialog::eventFilter(watched, event);
}

TMusicStavesField TDlgMusic::FieldOf(const QLineEdit* edit) const
{
    // Any edit other than the first three maps to VolumeFactor; it is only called with the four
    // fields wired in Connect.
    return edit == editStaveRoomUp      ? TMusicStavesField::RoomUp
           : edit == editStaveRoomDown  ? TMusicStavesField::RoomDown
           : edit == editPlayFreqFactor ? TMusicStavesField::FreqFactor
                                        : TMusicStavesField::VolumeFactor;
}

QLineEdit* TDlgMusic::EditOf(TMusicStavesField field) const
{
    switch (field) {
    case TMusicStavesField::RoomUp: return editStaveRoomUp;
    case TMusicStavesField::RoomDown: return editStaveRoomDown;
    case TMusicStavesField::FreqFactor: return editPlayFreqFactor;
    case TMusicStavesField::VolumeFactor: return editPlayVolumeFactor;
    }
    // Reached only by a value outside the four listed fields.
    return editStaveRoomUp;
}

bool TDlgMusic::FieldLeft(QLineEdit* edit)
{
    // The box of the refusal being told takes the focus, and what else the
    // way out sets off while the user is taken back is the same leaving: told once.
    if (taking || ReturningTo(edit))
        return false;
    // While the presenter takes the value, taking tells SetUnitMuz, PendingEditUnit,
    // TakePendingEdit and further focus-outs that a take is in progress.
    taking = true;
    const bool taken = presenter.FieldExit(FieldOf(edit), edit->text().toStdString());
    taking = false;
    // A refused value sends the focus back to its field, and the typed text stays for correction.
    if (!taken)
        ReturnToField(edit);
    return taken;
}

const TFileUnit* TDlgMusic::PendingEditUnit() const
{
    // The music whose field waits to be taken, either mid-take or typed and not yet left; null
    // when nothing is pending.
    return taking || presenter.FieldToTake() ? presenter.GetUnitMuz() : nullptr;
}

bool TDlgMusic::TakePendingEdit()
{
    // One whose refusal is being told is refused.
    const std::optional<TMusicStavesField> field = presenter.FieldToTake();
    // Returns true when no field is pending and false while a take is already running. Otherwise
    // it returns whether leaving the pending field was accepted.
    return !taking && (!field || FieldLeft(EditOf(*field)));
}

void TDlgMusic::ApplyBtnClick()
{
    // The field being typed in is applied; the focus stays in it.
    TakePendingEdit();
}

// ---------------------------------------------------------------- going places

void TDlgMusic::GoToPlayerClick()
{
    // FindPlayerOf fills set and player only when it returns true; otherwise nothing happens.
    TUnitPlayers* set = nullptr;
    TCompoundPlayer* player = nullptr;
    if (!presenter.FindPlayerOf(cboPlayerSet->currentText().toStdString(), cboPlayer->currentText().toStdString(),
                                set, player))
        return;
    // Nothing happens when the set has no players window.
    if (TMDIChildDlgPlayers* window = Main.PlayersWindowOf(*set)) {
        window->GoToPlayer(player);
        Main.ActivateChild(window);
        window->setFocus();
    }
}

void TDlgMusic::GoToStaveClick()
{
    TUnitMuz* unit = presenter.GetUnitMuz();
    // The music's view is used only when it is a TMDIChildMuz.
    auto* window = unit ? dynamic_cast<TMDIChildMuz*>(unit->GetMusicView()) : nullptr;
    if (window && presenter.GetNoteStave())
        window->ScrollToStave(presenter.GetNoteStave());
}

// ---------------------------------------------------------------- showing and closing

void TDlgMusic::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Placed again at the main window's edges on every show, then follows the music window active
    // at that moment.
    PlaceDialogAtMainFormEdges(*this);
    SetUnitMuz(Main.ActiveMuzWindow());
}

bool TDlgMusic::event(QEvent* event)
{
    // While the dialog is active, typed keys are its own and fire no shortcut;
    // lists of sets, players and factories opened meanwhile are read again.
    if (event->type() == QEvent::WindowActivate) {
        MainForm().SetModelessDialogActive(true);
        // The name lists are reread on every activation, before the fields are shown again.
        FillNames();
        // A field typed into, being taken or refused, keeps its text: what
        // the user typed stays where it was.
        if (!taking && !presenter.FieldToTake())
            ShowAll();
    } else if (event->type() == QEvent::WindowDeactivate) {
        MainForm().SetModelessDialogActive(false);
    }
    // The event still reaches QDialog, so normal activation handling goes on.
    return QDialog::event(event);
}
