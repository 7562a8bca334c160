/*
 * Shared pieces for the factory property dialogs. AddLabeledEdit and AddLabeledCombo add a caption
 * and a control to the next row of a container's grid. Positive integers are read either silently,
 * for checks made while typing, or with an error message, for checks made at OK. TRectangleFields
 * keeps four edits for a node's rectangle. The Sides table lets one routine handle every side
 * through member pointers. While editing, each field is corrected through the node's
 * ConstrainRectangle without moving anything; Read validates all four when the dialog is
 * confirmed.
 */
#include "factory/gui/SntDialogHelpers.h"

#include "factory/document/UnitSountory.h"
#include "factory/nodes/SountoryNode.h"
#include "factory/view/FactoryWindowCommands.h"
#include "foundation/GuiMessages.h"
#include "foundation/values/unitInteger.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTextEdit>

namespace {

struct TSide {
    const char* name;
    const char* label;
    const char* fieldLabel;
    sntTouchPart part;
    // Member pointers let Show, CheckField and Read read or write any side without a case per
    // side.
    int32_t TCanvasRect::* edge;
    // The farthest the side may lie on its axis.
    int32_t TCanvasPoint::* farthest;
};

// By side number: 0 left, 1 top, 2 right, 3 bottom.
constexpr TSide Sides[] = {
    {"editLeft", "Left", "Rectangle Left", sntTouchLeft, &TCanvasRect::Left, &TCanvasPoint::X},
    {"editTop", "Top", "Rectangle Top", sntTouchTop, &TCanvasRect::Top, &TCanvasPoint::Y},
    {"editRight", "Right", "Rectangle Right", sntTouchRight, &TCanvasRect::Right, &TCanvasPoint::X},
    {"editBottom", "Bottom", "Rectangle Bottom", sntTouchBottom, &TCanvasRect::Bottom, &TCanvasPoint::Y},
};

int32_t Farthest(const TSide& side)
{
    // The limit of a side: the farthest corner's X for left and right, its Y for top and bottom.
    return TUnitSountory::FarthestNodeCorner().*side.farthest;
}

// Why a node's side cannot lie farther.
std::string NodeReach()
{
    return "so that a frame of at most " + std::to_string(TUnitSountory::CoordinateLimit)
         + " holds the node with its margin.";
}

} // namespace

int NextRow(QWidget* container)
{
    QGridLayout* grid = GridOn(container);
    // An empty grid starts at row 0; otherwise the new row goes after the rows already there.
    return grid->count() == 0 ? 0 : grid->rowCount();
}

namespace {

template <class Control>
Control* AddLabeled(QWidget* container, const char* name, const QString& label)
{
    const int row = NextRow(container);
    auto* control = new Control(container);
    control->setObjectName(name);
    auto* caption = new QLabel(label, container);
    // The caption is the control's buddy, so its shortcut moves focus to the control. The caption
    // goes in column 0 and the control in column 1 of the same row.
    caption->setBuddy(control);
    GridOn(container)->addWidget(caption, row, 0);
    GridOn(container)->addWidget(control, row, 1);
    return control;
}

} // namespace

QLineEdit* AddLabeledEdit(QWidget* container, const char* name, const QString& label)
{
    return AddLabeled<QLineEdit>(container, name, label);
}

QComboBox* AddLabeledCombo(QWidget* container, const char* name, const QString& label)
{
    return AddLabeled<QComboBox>(container, name, label);
}

std::optional<int32_t> SilentPositiveInteger(const QLineEdit* edit, int32_t maximum)
{
    unitIntegerPos value;
    bool ok = true;
    std::string error;
    // Any error text is dropped; the caller only learns whether a value came back.
    value.CheckEditSilent(ok, edit->text().toStdString(), "", error);
    if (!ok || value.GetValue() > maximum)
        return std::nullopt;
    return value.GetValue();
}

// Returns the value even when ok ends up false, so callers must test ok. The limit is checked only
// after the edit itself passed, e.g. "In Rectangle Left: Value must be less or equal of N, …".
int32_t CheckPositiveInteger(bool& ok, const QLineEdit* edit, const std::string& label, int32_t maximum,
                             const std::string& why)
{
    unitIntegerPos value;
    value.CheckEdit(ok, edit->text().toStdString(), label);
    if (ok && value.GetValue() > maximum) {
        TGuiMessages().ShowInputError("In " + label + ": Value must be less or equal of " + std::to_string(maximum)
                                      + ", " + why);
        ok = false;
    }
    return value.GetValue();
}

void ShowFieldCorrected(const std::string& label)
{
    TGuiMessages().ShowInputError("Field " + label + " is corrected.");
}

TRectangleFields::TRectangleFields(QWidget* container, TSountoryNode& node) : Node(node)
{
    Box = new QGroupBox("Rectangle", container);
    Box->setObjectName("grpRectangle");
    // The grid rows go Left, Right, Top, Bottom, while side numbers follow Sides (0 left, 1 top, 2
    // right, 3 bottom); EditOf maps a number back to its edit.
    EditLeft = AddLabeledEdit(Box, Sides[0].name, Sides[0].label);
    EditRight = AddLabeledEdit(Box, Sides[2].name, Sides[2].label);
    EditTop = AddLabeledEdit(Box, Sides[1].name, Sides[1].label);
    EditBottom = AddLabeledEdit(Box, Sides[3].name, Sides[3].label);
    for (int side = 0; side < 4; ++side)
        QObject::connect(EditOf(side), &QLineEdit::editingFinished, Box, [this, side] { CheckField(side); });
}

QLineEdit* TRectangleFields::EditOf(int side) const
{
    switch (side) {
    case 0: return EditLeft;
    case 1: return EditTop;
    case 2: return EditRight;
    // Any number other than 0 to 2 gives the bottom edit.
    default: return EditBottom;
    }
}

void TRectangleFields::Show(const TCanvasRect& rect)
{
    for (int side = 0; side < 4; ++side)
        EditOf(side)->setText(QString::number(rect.*Sides[side].edge));
}

void TRectangleFields::CheckField(int side)
{
    const TSide& s = Sides[side];
    const std::optional<int32_t> value = SilentPositiveInteger(EditOf(side), Farthest(s));
    if (!value)
        return;
    // Starts from the node's current rectangle and changes one edge, so the constraint is judged
    // on this side's move alone.
    TCanvasRect wanted = Node.GetRectangle().Get();
    wanted.*s.edge = *value;
    TCanvasRect r = wanted;
    // Only asked: the neighbours move when the dialog's OK applies it.
    Node.ConstrainRectangle(s.part, r, false);
    if (r == wanted)
        return;
    // Only this side's edit gets the constrained value.
    EditOf(side)->setText(QString::number(r.*s.edge));
    ShowFieldCorrected(s.fieldLabel);
}

TCanvasRect TRectangleFields::Read(bool& ok) const
{
    TCanvasRect r;
    // In the order left, right, top, bottom.
    for (const int side : {0, 2, 1, 3}) {
        const TSide& s = Sides[side];
        // Each side is checked against its own axis limit, and the same ok collects every failure.
        r.*s.edge = CheckPositiveInteger(ok, EditOf(side), s.fieldLabel, Farthest(s), NodeReach());
    }
    return r;
}

std::string FreeNodeName(const TUnitSountory& factory, const TSountoryNode& node, const std::string& base)
{
    // A name counts as taken only when another node has it, so the node may keep its own name.
    return TFactoryWindowCommands::FreeName(
        base, [&](const std::string& name) { return factory.FindNode(name, &node) != nullptr; });
}

QTextEdit* NewDescriptionEdit(QWidget* parent)
{
    auto* edit = new QTextEdit(parent);
    edit->setObjectName("reditDescription");
    // Plain text only, since the description is stored and shown as plain text.
    edit->setAcceptRichText(false);
    edit->setLineWrapMode(QTextEdit::NoWrap);
    edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    return edit;
}
