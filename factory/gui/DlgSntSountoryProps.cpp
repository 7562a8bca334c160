/*
 * A properties dialog for a factory unit. The constructor builds the name, frame width and height,
 * type list, input/output and node options and description, then Fill copies the factory's current
 * values into them. Width and height are checked each time their edit finishes: the typed size
 * goes through the factory's ConstrainFrame, and the edit is rewritten with a notice when it is
 * changed. Picking a type rebuilds the fit-with-node list in TypeChanged. accept runs every check
 * before it writes anything, so a rejected field leaves the factory as it was; only then are the
 * frame, the inputs and outputs, the node options, the description and the name written.
 */
#include "factory/gui/DlgSntSountoryProps.h"

#include "factory/document/UnitSountory.h"
#include "factory/gui/SntDialogHelpers.h"
#include "foundation/GuiMessages.h"
#include "wave/MainFormAccess.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

// The kinds in FactoryKind order.
constexpr const char* TypeNames[FactoryKindCount] = {"Create Wave Window", "Change Wave Window", "Note Player",
                                                     "Music Processor",    "Free",               "Simple Loop",
                                                     "Mix Loop",           "Wave Formula"};

// The node kind a factory kind fits to, with the label of the list.
struct TFitRow {
    uint8_t factoryKind;
    sntNodeKind nodeKind;
    const char* label;
};
// A kind without a row here leaves the node list empty and disabled in TypeChanged. A kind with a
// row fills it with that node kind.
constexpr TFitRow FitRows[] = {
    {FactoryFree, sntNodeUser, "Fit with User Node"},
    {FactoryLoopSimple, sntNodeSimpleLoop, "Fit with Simple Loop Node"},
    {FactoryLoopMix, sntNodeMixLoop, "Fit with Mix Loop Node"},
    {FactoryFormulaWave, sntNodeFormulaWave, "Fit with Wave Formula Node"},
};

} // namespace

TDlgSntSountoryProps::TDlgSntSountoryProps(QWidget* owner, TUnitSountory& factory)
    : TOKHelpRightDlg(owner), Factory(factory)
{
    setObjectName("DlgSntSountoryProps");
    setWindowTitle("Properties Factory");
    SetHelpContext(58);
    // Taller than a screen 768 pixels high holds beside a panel and a title bar.
    QWidget* controls = ScrollingControls();
    auto* layout = new QVBoxLayout(controls);
    auto* top = new QWidget(controls);
    layout->addWidget(top);
    editName = AddLabeledEdit(top, "editName", "Name");

    auto* rectangle = new QGroupBox("Rectangle", controls);
    layout->addWidget(rectangle);
    editWidth = AddLabeledEdit(rectangle, "editWidth", "Width");
    editHeight = AddLabeledEdit(rectangle, "editHeight", "Height");
    // editingFinished comes on Enter or when focus leaves. CheckFrameField ignores text that is
    // not a positive integer within the limit and leaves that to accept.
    connect(editWidth, &QLineEdit::editingFinished, this, [this] { CheckFrameField(true); });
    connect(editHeight, &QLineEdit::editingFinished, this, [this] { CheckFrameField(false); });

    auto* typeRow = new QWidget(controls);
    layout->addWidget(typeRow);
    cboType = AddLabeledCombo(typeRow, "cboType", "Type");
    // The list index is the factory kind value because TypeNames is in FactoryKind order; Fill and
    // accept convert between them on that basis.
    for (const char* name : TypeNames)
        cboType->addItem(name);
    // Only the kinds of the list: typed text has no kind.
    cboType->setEditable(false);
    // Any index change refills the fit list. Fill blocks this signal and calls TypeChanged itself.
    connect(cboType, &QComboBox::currentIndexChanged, this, [this] { TypeChanged(); });

    auto* io = new QGroupBox("Inputs and Outputs", controls);
    layout->addWidget(io);
    lblIOFitWithNode = new QLabel("Fit with Node", io);
    lblIOFitWithNode->setObjectName("lblIOFitWithNode");
    cboIOFitWithNode = new QComboBox(io);
    cboIOFitWithNode->setObjectName("cboIOFitWithNode");
    chkShowNameIO = new QCheckBox("Show Name of Inputs and Outputs", io);
    chkShowNameIO->setObjectName("chkShowNameIO");
    chkShowTypeIO = new QCheckBox("Show Type of Inputs and Outputs", io);
    chkShowTypeIO->setObjectName("chkShowTypeIO");
    QGridLayout* ioGrid = GridOn(io);
    ioGrid->addWidget(lblIOFitWithNode, 0, 0);
    ioGrid->addWidget(cboIOFitWithNode, 0, 1);
    ioGrid->addWidget(chkShowNameIO, 1, 0, 1, 2);
    ioGrid->addWidget(chkShowTypeIO, 2, 0, 1, 2);

    auto* nodes = new QGroupBox("Nodes", controls);
    layout->addWidget(nodes);
    chkAllowOverlappingNodes = new QCheckBox("Allow Overlapping Nodes", nodes);
    chkAllowOverlappingNodes->setObjectName("chkAllowOverlappingNodes");
    chkCasMovNodes = new QCheckBox("Cascade Movable", nodes);
    chkCasMovNodes->setObjectName("chkCasMovNodes");
    chkNodesShowTypeIO = new QCheckBox("Show Type of Inputs and Outputs", nodes);
    chkNodesShowTypeIO->setObjectName("chkNodesShowTypeIO");
    chkNodesShowNameIO = new QCheckBox("Show Name of Inputs and Outputs", nodes);
    chkNodesShowNameIO->setObjectName("chkNodesShowNameIO");
    QGridLayout* nodeGrid = GridOn(nodes);
    nodeGrid->addWidget(chkAllowOverlappingNodes, 0, 0);
    nodeGrid->addWidget(chkCasMovNodes, 1, 0);
    nodeGrid->addWidget(chkNodesShowTypeIO, 2, 0);
    nodeGrid->addWidget(chkNodesShowNameIO, 3, 0);
    // clicked comes only from the user, not from setChecked in Fill, so Fill sets the cascade box
    // itself.
    connect(chkAllowOverlappingNodes, &QCheckBox::clicked, this, [this] { OverlapClicked(); });

    layout->addWidget(new QLabel("Description", controls));
    reditDescription = NewDescriptionEdit(controls);
    reditDescription->setMinimumHeight(80);
    layout->addWidget(reditDescription);

    // Fill runs last because it writes into every control built above.
    Fill();
}

void TDlgSntSountoryProps::Fill()
{
    editName->setText(QString::fromStdString(Factory.GetName()));
    editWidth->setText(QString::number(Factory.GetFrameWidth()));
    editHeight->setText(QString::number(Factory.GetFrameHeight()));
    const bool overlap = Factory.NodesCombination == NodesOverlap;
    chkAllowOverlappingNodes->setChecked(overlap);
    // Nodes that overlap already cannot be kept apart any more.
    chkAllowOverlappingNodes->setEnabled(!Factory.AnyNodesOverlap());
    chkCasMovNodes->setEnabled(!overlap);
    // Checked only for NodesShift; NodesFixed and NodesOverlap both show it unchecked.
    chkCasMovNodes->setChecked(Factory.NodesCombination == NodesShift);
    chkShowNameIO->setChecked(Factory.ShowNameIO != 0);
    chkShowTypeIO->setChecked(Factory.ShowTypeIO != 0);
    chkNodesShowNameIO->setChecked(Factory.ShowNameNIO != 0);
    chkNodesShowTypeIO->setChecked(Factory.ShowTypeNIO != 0);
    reditDescription->setPlainText(QString::fromStdString(Factory.Description));
    {
        const QSignalBlocker block(cboType);
        // A stored kind outside the list shows the first entry; for example, kind 9 shows index 0.
        cboType->setCurrentIndex(Factory.FactoryKind < FactoryKindCount ? Factory.FactoryKind : 0);
    }
    TypeChanged();
}

void TDlgSntSountoryProps::TypeChanged()
{
    // Cleared first, so a kind without a row is left with an empty list.
    cboIOFitWithNode->clear();
    const int kind = cboType->currentIndex();
    for (const TFitRow& row : FitRows) {
        // The first row for the kind is used; the table has one row per kind.
        if (row.factoryKind != kind)
            continue;
        lblIOFitWithNode->setText(row.label);
        cboIOFitWithNode->setEnabled(true);
        // The factory's own nodes cannot be what it is fitted to.
        FactoryNodeList nodes;
        // Each entry carries the node's pointer as its data, and accept reads it back.
        MainForm().AddFactoryNodeNames(nodes, row.nodeKind, &Factory);
        for (const FactoryNodeItem& item : nodes)
            cboIOFitWithNode->addItem(QString::fromStdString(item.name),
                                      QVariant::fromValue(static_cast<void*>(item.node)));
        // No node is preselected. accept fits to a node only when the user picks one and the index
        // becomes 0 or more.
        cboIOFitWithNode->setCurrentIndex(-1);
        return;
    }
    // Restores the generic label that a previous kind's row replaced.
    lblIOFitWithNode->setText("Fit with Node");
    cboIOFitWithNode->setEnabled(false);
}

void TDlgSntSountoryProps::OverlapClicked()
{
    // Allowing overlap disables cascading. In both directions the box is unchecked, so turning
    // overlap off leads to NodesFixed unless the user checks cascading again.
    chkCasMovNodes->setEnabled(!chkAllowOverlappingNodes->isChecked());
    chkCasMovNodes->setChecked(false);
}

void TDlgSntSountoryProps::CheckFrameField(bool width)
{
    QLineEdit* edit = width ? editWidth : editHeight;
    // An empty, non-numeric or too large value changes nothing here; accept reports it with a
    // message.
    const std::optional<int32_t> value = SilentPositiveInteger(edit, TUnitSountory::CoordinateLimit);
    if (!value)
        return;
    // Left and top stay put and the typed size sets the far edge. For example, Left 20 with width
    // 500 asks for Right 520.
    TCanvasRect r = Factory.GetFrameRect();
    if (width)
        r.Right = r.Left + *value;
    else
        r.Bottom = r.Top + *value;
    const TCanvasRect wanted = r;
    // Told which edge moves, ConstrainFrame may change r. Only a change is written back and
    // reported.
    Factory.ConstrainFrame(width ? sntTouchRight : sntTouchBottom, r);
    if (r == wanted)
        return;
    edit->setText(QString::number(width ? r.Width() : r.Height()));
    ShowFieldCorrected(width ? "Rectangle Width" : "Rectangle Height");
}

void TDlgSntSountoryProps::accept()
{
    bool ok = true;
    // Appended to the message when a size exceeds CoordinateLimit.
    const std::string largest = "the largest frame a factory file holds.";
    // ok collects the result of both checks. Any failure returns before the base accept, so the
    // dialog stays open and the factory is unchanged.
    const int32_t width =
        CheckPositiveInteger(ok, editWidth, "Rectangle Width", TUnitSountory::CoordinateLimit, largest);
    const int32_t height =
        CheckPositiveInteger(ok, editHeight, "Rectangle Height", TUnitSountory::CoordinateLimit, largest);
    if (!ok)
        return;
    const std::string name = editName->text().toStdString();
    // A rejected name also keeps the dialog open with nothing written.
    if (!MainForm().CheckUnitName(name, &Factory))
        return;
    const int kind = cboType->currentIndex();
    // currentIndex is -1 when nothing is selected.
    if (kind < 0 || kind >= FactoryKindCount) {
        TGuiMessages().ShowInputError("No type is selected in the Listbox \"Type\".");
        return;
    }
    // The size as the frame allows it now.
    Factory.ResizeFrame(width, height);
    // The kind is fitted first and the chosen node after it, so fitting to a node follows the
    // kind's fit.
    Factory.FitKindInputsOutputs(static_cast<uint8_t>(kind));
    // Only when the kind has a fit row and a node was picked; an entry whose data holds a null
    // pointer is skipped.
    if (cboIOFitWithNode->isEnabled() && cboIOFitWithNode->currentIndex() >= 0)
        if (auto* node = static_cast<TSountoryNode*>(cboIOFitWithNode->currentData().value<void*>()))
            Factory.FitToNode(*node);
    // Allowing overlap takes precedence over the cascade box, whose state is then ignored.
    if (chkAllowOverlappingNodes->isChecked())
        Factory.SetNodesCombination(NodesOverlap);
    else
        Factory.SetNodesCombination(chkCasMovNodes->isChecked() ? NodesShift : NodesFixed);
    Factory.ShowNameIO = chkShowNameIO->isChecked() ? 1 : 0;
    Factory.ShowTypeIO = chkShowTypeIO->isChecked() ? 1 : 0;
    Factory.ShowNameNIO = chkNodesShowNameIO->isChecked() ? 1 : 0;
    Factory.ShowTypeNIO = chkNodesShowTypeIO->isChecked() ? 1 : 0;
    Factory.Description = reditDescription->toPlainText().toStdString();
    // The name is written last, after every check has passed, and only then is the main form told
    // about it.
    Factory.SetName(name);
    MainForm().UnitNameChanged(name);
    // Reached only on the success path; the base accept closes the dialog.
    TOKHelpRightDlg::accept();
}
