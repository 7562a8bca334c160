/*
 * Drives the factory dialogs directly (node, create, run, factory, pin, values and sequence
 * properties) and the help pages, checking texts, corrections on leaving a field, refusals, and
 * what each dialog applies on accept. OpenDocuments stands in for the main form and answers the
 * dialogs' questions about open factories, nodes and names from its factories map; DialogsTest
 * lists "F" there. Messages the dialogs show are read back from the RecordingMessageService
 * member, and help requests from a RecordingHelpService. A result of 0 after accept means the
 * dialog refused and stayed open.
 */
#include "factory/gui/DlgSntBuiltinNodeProps.h"
#include "factory/gui/DlgSntCreate.h"
#include "factory/gui/DlgSntIOSequence.h"
#include "factory/gui/DlgSntInputOutputProps.h"
#include "factory/gui/DlgSntRunAtWnd.h"
#include "factory/gui/DlgSntSountoryProps.h"
#include "factory/gui/DlgSntUserNodeProps.h"
#include "factory/gui/DlgSntValues.h"
#include "factory/gui/FactoryHelpPages.h"
#include "factory/gui/SntDialogHelpers.h"
#include "factory/nodes/SountoryNodeBuiltin.h"
#include "factory/nodes/SountoryNodeMixLoop.h"
#include "factory/nodes/SountoryNodeUser.h"
#include "platform/qt/HelpWindow.h"
#include "tests/factory/FactoryTestSupport.h"
#include "platform/RecordingMessageService.h"
#include "support/RecordingHelpService.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>

namespace {

using K = ValueDomType;
using D = ValueDomain;

// Open factories and waves as the dialogs see them.
class OpenDocuments : public FakeMainForm {
public:
    // Adds factories of the asked kind plus every free factory and returns the list's new size.
    // The run dialog test gets F and G from this, but not H.
    int AddFactoryNamesOfKind(FactoryNameList& list, uint8_t kind) override
    {
        for (auto& [name, factory] : factories)
            if (factory->FactoryKind == kind || factory->FactoryKind == FactoryFree)
                list.push_back({name, factory});
        return static_cast<int>(list.size());
    }
    // Adds every open factory except the one passed, so the user node dialog offers only E, not F.
    int AddOtherFactoryNames(std::vector<std::string>& list, const TUnitSountory* factory) override
    {
        for (auto& [name, each] : factories)
            if (each != factory)
                list.push_back(name);
        return static_cast<int>(list.size());
    }
    // Names each node of the given kind as factory.node and skips the excluded factory's nodes;
    // the create dialog shows "F.M" this way.
    int AddFactoryNodeNames(FactoryNodeList& list, uint8_t kind, const TUnitSountory* excluded) override
    {
        for (auto& [name, factory] : factories)
            if (factory != excluded)
                for (const auto& node : factory->Nodes())
                    if (node->GetSntNodeKind() == kind)
                        list.push_back({name + "." + node->Name, node.get()});
        return static_cast<int>(list.size());
    }
    // A name already used by a different unit is refused with a message; a unit keeping its own
    // name passes.
    bool CheckUnitName(const std::string& name, const TFileUnit* unit) override
    {
        for (auto& [each, factory] : factories)
            if (each == name && factory != unit) {
                ShowMessage("A window with name \"" + name + "\" already exists.", "Error", MsgIcon::Information);
                return false;
            }
        return true;
    }
    // Records the name a dialog reported, so a test can check that the change reached the form.
    void UnitNameChanged(const std::string& name) override { lastName = name; }

    std::string lastName;
};

struct DialogsTest : ::testing::Test {
    DialogsTest() { documents.factories["F"] = &factory; }

    // setText alone does not emit editingFinished, so the signal is emitted by hand; the dialog's
    // correction on leaving a field runs then.
    void Leave(QLineEdit* edit, const QString& text)
    {
        edit->setText(text);
        emit edit->editingFinished();
    }

    RecordingMessageService messages;
    OpenDocuments documents;
    TUnitSountory factory{"F", ""};
};

} // namespace

TEST_F(DialogsTest, TheBuiltinNodeDialogNamesCorrectsAndRefuses)
{
    // With "Volume" and "Volume 2" taken, the dialog proposes "Volume 3" for the chosen function.
    factory.InsertNode(
        std::make_unique<TSountoryNodeBuiltin>("Volume", 0, factory, TCanvasRect{200, 10, 300, 60}, true));
    factory.InsertNode(
        std::make_unique<TSountoryNodeBuiltin>("Volume 2", 0, factory, TCanvasRect{200, 100, 300, 160}, true));
    auto& node = factory.InsertNode(
        std::make_unique<TSountoryNodeBuiltin>("Builtin", 0, factory, TCanvasRect{40, 40, 150, 120}, true));
    TDlgSntBuiltinNodeProps dialog(nullptr, node);
    EXPECT_EQ(dialog.windowTitle().toStdString(), "Properties Builtin Node");
    EXPECT_EQ(dialog.cboCat->currentText().toStdString(), "Manipulate Sound");
    EXPECT_EQ(dialog.cboFunction->currentText().toStdString(), "Volume");
    EXPECT_EQ(dialog.editName->text().toStdString(), "Volume 3");

    // A left edge inside the margin is corrected, with its field named.
    Leave(dialog.Rectangle().Left(), "0");
    ASSERT_EQ(messages.Count(), 1u);
    EXPECT_EQ(messages.Last().text, "Field Rectangle Left is corrected.");
    EXPECT_EQ(messages.Last().caption, "Input Error");
    EXPECT_EQ(dialog.Rectangle().Left()->text().toStdString(), "15");

    // Another category leaves no function chosen: OK says so and stays open.
    dialog.cboCat->setCurrentIndex(0);
    EXPECT_EQ(dialog.cboFunction->currentIndex(), -1);
    EXPECT_FALSE(dialog.btnFunctionHelp->isEnabled());
    messages.Clear();
    dialog.accept();
    EXPECT_EQ(dialog.result(), 0);
    ASSERT_EQ(messages.Count(), 1u);
    EXPECT_EQ(messages.Last().text, "No function is selected in the Listbox \"Function\".");

    // A typed name stays when the function changes.
    dialog.cboCat->setCurrentIndex(6);
    dialog.editName->setText("Mine");
    dialog.cboFunction->setCurrentIndex(4); // Switch Wave
    EXPECT_EQ(dialog.editName->text().toStdString(), "Mine");
    RecordingHelpService help;
    dialog.FunctionHelp();
    // The help context is 1024 plus the function number; the same 68 is stored as BuiltinAction on
    // accept.
    EXPECT_EQ(help.contexts, (std::vector<int>{1024 + 68}));

    // A name another node has keeps it open; a free one is applied.
    dialog.editName->setText("Volume 2");
    messages.Clear();
    // The taken name keeps the dialog open, and the node keeps its old name until a free one is
    // accepted.
    dialog.accept();
    EXPECT_EQ(messages.Last().text, "A Node with name \"Volume 2\" already exists.");
    EXPECT_EQ(node.Name, "Builtin");
    dialog.editName->setText("Chooser");
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(node.Name, "Chooser");
    EXPECT_EQ(node.BuiltinAction, 68);
    // A typed name clears DefaultName.
    EXPECT_EQ(node.DefaultName, 0);
    EXPECT_EQ(node.GetRectangle().Left, 15);
}

TEST_F(DialogsTest, LeavingAFieldMovesNoNeighbourOnlyOKDoes)
{
    // With NodesShift, widening a node on accept moves its right-hand neighbour clear of it.
    factory.SetNodesCombination(NodesShift);
    auto& node = factory.InsertNode(
        std::make_unique<TSountoryNodeBuiltin>("Rev", 5, factory, TCanvasRect{40, 40, 150, 120}, true));
    TScriptedNode& right = AddScripted(factory, "Right");
    right.GetRectangle().Set({170, 40, 250, 120});
    {
        TDlgSntBuiltinNodeProps dialog(nullptr, node);
        // Leaving the field does not move the neighbour, and reject applies nothing.
        Leave(dialog.Rectangle().Right(), "200");
        EXPECT_EQ(right.GetRectangle().Left, 170);
        dialog.reject();
    }
    EXPECT_EQ(node.GetRectangle().Right, 150);
    EXPECT_EQ(right.GetRectangle().Left, 170);
    {
        TDlgSntBuiltinNodeProps dialog(nullptr, node);
        Leave(dialog.Rectangle().Right(), "200");
        dialog.accept();
    }
    EXPECT_EQ(node.GetRectangle().Right, 200);
    // On accept the right edge becomes 200 and the neighbour at 170 moves to 210.
    EXPECT_EQ(right.GetRectangle().Left, 210);
}

TEST_F(DialogsTest, TheUserNodeDialogFollowsTheFactoryNameUntilANameIsTyped)
{
    TUnitSountory e("E", "");
    documents.factories["E"] = &e;
    factory.InsertNode(std::make_unique<TSountoryNodeUser>("E", "X", factory, TCanvasRect{200, 10, 300, 60}));
    factory.InsertNode(std::make_unique<TSountoryNodeUser>("E 2", "X", factory, TCanvasRect{200, 100, 300, 160}));
    auto& node = factory.InsertNode(std::make_unique<TSountoryNodeMixLoop>("Mix Loop Node ", "Factory", factory,
                                                                           TCanvasRect{40, 40, 150, 120}, true));
    TDlgSntUserNodeProps dialog(nullptr, node, true);
    EXPECT_EQ(dialog.windowTitle().toStdString(), "Properties Mix Loop Node");
    // The dialog is opened with true as its third argument, and the I/O fit box starts checked.
    EXPECT_TRUE(dialog.chkIOFit->isChecked());
    // The open factories but its own; "Factory" is open nowhere: typed.
    EXPECT_EQ(dialog.cboSountory->count(), 1);
    EXPECT_EQ(dialog.cboSountory->currentText().toStdString(), "Factory");
    dialog.cboSountory->setCurrentIndex(0);
    // Choosing E gives the name "E 3", because "E" and "E 2" are taken.
    EXPECT_EQ(dialog.editName->text().toStdString(), "E 3");
    dialog.editName->setText("");
    dialog.accept();
    EXPECT_EQ(messages.Last().text, "In Name: Field should not be empty.");
    dialog.editName->setText("Mine");
    dialog.cboSountory->setEditText("Other");
    // Once a name is typed, a change of factory no longer replaces it.
    EXPECT_EQ(dialog.editName->text().toStdString(), "Mine");
    dialog.chkIOFit->setChecked(false);
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(node.Name, "Mine");
    EXPECT_EQ(node.GetFactoryName(), "Other");
    // Unchecking the fit box is read back as GetUseIO false.
    EXPECT_FALSE(dialog.GetUseIO());
    EXPECT_EQ(node.DefaultName, 0);
}

TEST_F(DialogsTest, CreateFactoryNeedsTheNodeItFitsTo)
{
    TDlgSntCreate dialog(nullptr);
    EXPECT_TRUE(dialog.Option(0)->isChecked());
    // Option 7 needs a mix loop node, and none exists yet, so accept refuses with a message.
    dialog.Option(7)->setChecked(true);
    dialog.accept();
    EXPECT_EQ(dialog.result(), 0);
    EXPECT_EQ(messages.Last().text, "You must select a Mix Loop Node.");
    // Option 10 needs no node, and GetNode stays null.
    dialog.Option(10)->setChecked(true);
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.GetCreateKind(), 10);
    EXPECT_EQ(dialog.GetNode(), nullptr);

    auto& loop = factory.InsertNode(
        std::make_unique<TSountoryNodeMixLoop>("M", "X", factory, TCanvasRect{40, 40, 150, 120}, true));
    TDlgSntCreate again(nullptr);
    ASSERT_EQ(again.cboMixLoopNode->count(), 1);
    EXPECT_EQ(again.cboMixLoopNode->itemText(0).toStdString(), "F.M");
    // Setting -1 first makes the change to 0 a real change, so the combo emits its change signal
    // and the dialog checks option 7 to match.
    again.cboMixLoopNode->setCurrentIndex(-1);
    again.cboMixLoopNode->setCurrentIndex(0);
    EXPECT_TRUE(again.Option(7)->isChecked());
    again.accept();
    EXPECT_EQ(again.GetCreateKind(), 7);
    EXPECT_EQ(again.GetNode(), &loop);
}

TEST_F(DialogsTest, RunFactoryListsItsKindAndTheFreeOnesAndWantsAChoice)
{
    factory.FactoryKind = FactoryChangeWW;
    TUnitSountory free("G", "");
    free.FactoryKind = FactoryFree;
    TUnitSountory other("H", "");
    other.FactoryKind = FactoryNotePlayer;
    documents.factories["G"] = &free;
    documents.factories["H"] = &other;
    TDlgSntRunAtWnd dialog(nullptr, FactoryChangeWW);
    // F matches the kind and G is free; H, a note player, is left out.
    ASSERT_EQ(dialog.lbSountories->count(), 2);
    // With no row chosen, accept refuses without a message.
    dialog.accept();
    EXPECT_EQ(dialog.result(), 0);
    EXPECT_EQ(messages.Count(), 0u);
    // Row 1 is G here, and GetSountory returns it.
    dialog.lbSountories->setCurrentRow(1);
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.GetSountory(), &free);
}

TEST_F(DialogsTest, FactoryPropertiesCorrectsTheFrameAndApplyOnlyOnOK)
{
    factory.CreateInput("In", 0.5, 0, K::Factor, D::AllValues);
    TDlgSntSountoryProps dialog(nullptr, factory);
    // The frame width starts at 435.
    EXPECT_EQ(dialog.editWidth->text().toStdString(), "435");
    // A width of 50 is below what the dialog allows and is corrected to 70.
    Leave(dialog.editWidth, "50");
    EXPECT_EQ(messages.Last().text, "Field Rectangle Width is corrected.");
    EXPECT_EQ(dialog.editWidth->text().toStdString(), "70");
    messages.Clear();
    Leave(dialog.editWidth, "80");
    EXPECT_EQ(messages.Count(), 0u);
    // Leaving a field changes only the dialog; the factory's frame stays at 435 until accept.
    EXPECT_EQ(factory.GetFrameWidth(), 435);

    // The kind's fit list leaves the factory's own nodes out.
    factory.InsertNode(std::make_unique<TSountoryNodeUser>("Own", "X", factory, TCanvasRect{20, 10, 60, 40}));
    dialog.cboType->setCurrentIndex(FactoryFree);
    EXPECT_EQ(dialog.lblIOFitWithNode->text().toStdString(), "Fit with User Node");
    EXPECT_TRUE(dialog.cboIOFitWithNode->isEnabled());
    // The only user node is the factory's own, which the fit list leaves out, so the list is
    // empty.
    EXPECT_EQ(dialog.cboIOFitWithNode->count(), 0);
    dialog.cboType->setCurrentIndex(FactoryCreateWW);
    // The CreateWW kind disables the fit list.
    EXPECT_FALSE(dialog.cboIOFitWithNode->isEnabled());

    dialog.editName->setText("");
    dialog.reditDescription->setPlainText("What it does");
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(factory.GetFrameWidth(), 80);
    // An empty name is accepted and reported to the form as "".
    EXPECT_EQ(factory.GetName(), "");
    EXPECT_EQ(documents.lastName, "");
    EXPECT_EQ(factory.Description, "What it does");
    EXPECT_EQ(factory.FactoryKind, FactoryCreateWW);
}

// A frame or a node typed larger or farther than a file holds is refused on
// OK with the rule, not corrected on leaving; typed at the limit it is made.
TEST_F(DialogsTest, SizesAndPlacesPastWhatAFileHoldsAreRefusedWithTheRule)
{
    // Width and height are capped at 1000000; the message states that bound along with the rule.
    const std::string frameRule = ", the largest frame a factory file holds.";
    const std::string nodeRule = ", so that a frame of at most 1000000 holds the node with its margin.";
    {
        TDlgSntSountoryProps dialog(nullptr, factory);
        struct Case {
            const char* width;
            const char* height;
            std::string refusal;
        };
        const Case cases[] = {
            {"1000001", "240", "In Rectangle Width: Value must be less or equal of 1000000" + frameRule},
            {"1000000", "2147483647", "In Rectangle Height: Value must be less or equal of 1000000" + frameRule},
        };
        for (const Case& c : cases) {
            messages.Clear();
            // Leaving the fields corrects nothing, even for 2147483647; the bound is checked only
            // on accept, and the factory keeps 435.
            Leave(dialog.editWidth, c.width);
            Leave(dialog.editHeight, c.height);
            EXPECT_EQ(messages.Count(), 0u) << c.width << " " << c.height;
            EXPECT_EQ(dialog.editWidth->text().toStdString(), c.width);
            dialog.accept();
            EXPECT_EQ(dialog.result(), 0);
            ASSERT_EQ(messages.Count(), 1u);
            EXPECT_EQ(messages.Last().text, c.refusal);
            EXPECT_EQ(messages.Last().caption, "Input Error");
            EXPECT_EQ(factory.GetFrameWidth(), 435);
        }
        // Exactly 1000000 by 1000000 is accepted.
        Leave(dialog.editHeight, "1000000");
        dialog.accept();
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(factory.GetFrameWidth(), 1000000);
        EXPECT_EQ(factory.GetFrameHeight(), 1000000);
    }

    // Puts the frame back to 435 by 240 before a node is tested.
    factory.SetFrameRect(25, 15, 460, 255);
    ASSERT_EQ(factory.NodesCombination, NodesShift);
    auto& node = factory.InsertNode(
        std::make_unique<TSountoryNodeBuiltin>("Rev", 5, factory, TCanvasRect{40, 40, 150, 120}, true));
    TDlgSntBuiltinNodeProps dialog(nullptr, node);
    TRectangleFields& fields = dialog.Rectangle();
    struct Case {
        QLineEdit* field;
        const char* typed;
        const char* kept;
        std::string refusal;
    };
    const Case cases[] = {
        {fields.Left(), "2147483647", "40", "In Rectangle Left: Value must be less or equal of 999985" + nodeRule},
        {fields.Right(), "999986", "150", "In Rectangle Right: Value must be less or equal of 999985" + nodeRule},
        {fields.Top(), "999996", "40", "In Rectangle Top: Value must be less or equal of 999995" + nodeRule},
        {fields.Bottom(), "2000000", "120", "In Rectangle Bottom: Value must be less or equal of 999995" + nodeRule},
    };
    for (const Case& c : cases) {
        messages.Clear();
        Leave(c.field, c.typed);
        EXPECT_EQ(messages.Count(), 0u) << c.typed;
        EXPECT_EQ(c.field->text().toStdString(), c.typed);
        dialog.accept();
        EXPECT_EQ(dialog.result(), 0);
        ASSERT_EQ(messages.Count(), 1u);
        EXPECT_EQ(messages.Last().text, c.refusal);
        EXPECT_EQ(node.GetRectangle().Get(), (TCanvasRect{40, 40, 150, 120}));
        // The kept value is put back so that in each case only one field is wrong.
        Leave(c.field, c.kept);
    }
    // At the limit the frame grows to hold the node with its margins.
    Leave(fields.Right(), "999985");
    Leave(fields.Bottom(), "999995");
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // At those limits the node is applied, and the frame grows to 1000000 on both sides to hold
    // it.
    EXPECT_EQ(node.GetRectangle().Get(), (TCanvasRect{40, 40, 999985, 999995}));
    EXPECT_EQ(factory.GetFrameWidth(), 1000000);
    EXPECT_EQ(factory.GetFrameHeight(), 1000000);
}

TEST_F(DialogsTest, OverlappingNodesKeepOverlappingAllowed)
{
    // Nodes A and B overlap, so the dialog must keep overlapping allowed: the box is checked and
    // locked, and cascade moving is disabled.
    factory.SetNodesCombination(NodesOverlap);
    AddScripted(factory, "A").GetRectangle().Set({20, 10, 120, 60});
    AddScripted(factory, "B").GetRectangle().Set({50, 20, 150, 70});
    TDlgSntSountoryProps dialog(nullptr, factory);
    EXPECT_TRUE(dialog.chkAllowOverlappingNodes->isChecked());
    EXPECT_FALSE(dialog.chkAllowOverlappingNodes->isEnabled());
    EXPECT_FALSE(dialog.chkCasMovNodes->isEnabled());
}

TEST_F(DialogsTest, ThePinDialogRefusesATakenNameAndOffersWhatItsKindAllows)
{
    factory.CreateInput("X", 0.2, 0, K::Factor, D::AllValues);
    TSountoryInput& y = factory.CreateInput("Y", 0.4, 0, K::Wave, D::AllValues);
    TDlgSntInputOutputProps dialog(nullptr, {sntSountoryObjectInput, &y, nullptr});
    EXPECT_EQ(dialog.windowTitle().toStdString(), "Input Properties");
    EXPECT_EQ(dialog.lblConnect->text().toStdString(), "Connect to");
    // Three domains are offered for a wave input.
    EXPECT_EQ(dialog.cboDomain->count(), 3);
    dialog.cboType->setCurrentIndex(static_cast<int>(K::Boolean));
    // The Boolean type offers no domain choice, so the domain box is disabled.
    EXPECT_FALSE(dialog.cboDomain->isEnabled());
    dialog.editName->setText("X");
    dialog.accept();
    EXPECT_EQ(dialog.result(), 0);
    EXPECT_EQ(messages.Last().text, "An Input with name \"X\" already exists.");
    // A refused accept leaves both the name and the type unchanged.
    EXPECT_EQ(y.Name, "Y");
    EXPECT_EQ(y.ValueDomType, K::Wave);
    dialog.editName->setText("Flag");
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(y.Name, "Flag");
    EXPECT_EQ(y.ValueDomType, K::Boolean);
    // On accept, name, type and domain are applied together; a Boolean gets AllValues.
    EXPECT_EQ(y.ValueDomain, D::AllValues);

    // A node pin has no description; a fixed standard wave input only its domain.
    factory.SetupKindInputsOutputs(0, nullptr);
    TSountoryInput* wave = factory.FindInput("Wave", nullptr);
    TDlgSntInputOutputProps fixed(nullptr, {sntSountoryObjectInput, wave, nullptr});
    EXPECT_FALSE(fixed.editName->isEnabled());
    EXPECT_FALSE(fixed.cboType->isEnabled());
    EXPECT_TRUE(fixed.cboDomain->isEnabled());
    TScriptedNode& node = AddScripted(factory, "N");
    TSountoryNodeInput& in = node.AddInput("In", 0.5, 0, K::Factor, D::AllValues);
    TDlgSntInputOutputProps pin(nullptr, {sntSountoryObjectNodeInput, &in, nullptr});
    // A node pin's dialog hides the description and connects to one source at a time.
    EXPECT_TRUE(pin.reditDescription->isHidden());
    EXPECT_EQ(pin.lbConnect->selectionMode(), QAbstractItemView::SingleSelection);
}

TEST_F(DialogsTest, TheValuesDialogListsBySequenceAndTicksAnEditedRow)
{
    // The sequences 2, 0 and 1 put the rows in the order B, C, A.
    TSountoryInput& a = factory.CreateInput("A", 0.1, 0, K::Factor, D::AllValues, "", 2);
    TSountoryInput& b = factory.CreateInput("B", 0.2, 0, K::Wave, D::AllValues, "Two\nlines", 0);
    TSountoryInput& c = factory.CreateInput("C", 0.3, 0, K::Boolean, D::AllValues, "", 1);
    {
        TDlgSntValues dialog(nullptr, std::make_unique<TValuesForm>(factory, std::vector<TSountoryInput*>{&a, &b, &c},
                                                                    false));
        ASSERT_EQ(dialog.RowCount(), 3);
        // Shown, every editor lies within the box and reaches near its right edge.
        dialog.show();
        QApplication::processEvents();
        for (int row = 0; row < 3; ++row) {
            const QRect r = dialog.RowEditor(row)->geometry();
            const int width = dialog.RowEditor(row)->parentWidget()->width();
            EXPECT_GT(r.width(), 100) << row;
            // Every editor ends 10 pixels short of the box's right edge.
            EXPECT_EQ(r.right() + 1, width - 10) << row;
        }
        dialog.hide();
        EXPECT_EQ(dialog.RowLabel(0)->text().toStdString(), "B");
        EXPECT_EQ(dialog.RowLabel(1)->text().toStdString(), "C");
        EXPECT_EQ(dialog.RowLabel(2)->text().toStdString(), "A");
        // Rows of a factory's inputs have labels, not checks.
        EXPECT_EQ(dialog.RowCheck(0), nullptr);
        // A Boolean row is edited by a check box labelled "Flag Set".
        EXPECT_EQ(qobject_cast<QCheckBox*>(dialog.RowEditor(1))->text().toStdString(), "Flag Set");
        qobject_cast<QLineEdit*>(dialog.RowEditor(2))->setText("3");
        dialog.accept();
        EXPECT_EQ(dialog.result(), 0);
        EXPECT_EQ(messages.Last().text, "Wave Field \"B\" is not filled.");
        // The unfilled wave makes accept refuse, and A's typed 3 is not applied either.
        EXPECT_FALSE(a.ValueGiven);
        qobject_cast<QComboBox*>(dialog.RowEditor(0))->setEditText("Wave 1");
        dialog.accept();
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(b.NameSound, "Wave 1");
        EXPECT_DOUBLE_EQ(a.GetValue().Value, 3);
    }

    TScriptedNode& node = AddScripted(factory, "N");
    TSountoryNodeInput& gain = node.AddInput("Gain", 0.5, 0, K::Factor, D::AllValues);
    // A node's values form gives each row a check, which ticks itself when the row's editor
    // changes.
    TDlgSntValues dialog(nullptr, std::make_unique<TValuesForm>(node, false));
    ASSERT_NE(dialog.RowCheck(0), nullptr);
    EXPECT_FALSE(dialog.RowCheck(0)->isChecked());
    qobject_cast<QLineEdit*>(dialog.RowEditor(0))->setText("2");
    EXPECT_TRUE(dialog.RowCheck(0)->isChecked());
    dialog.accept();
    // The typed value is applied to the pin's own value.
    EXPECT_DOUBLE_EQ(gain.GetOwnValue().Value, 2);
}

// Names of built-in pins such as "Wave Count Length" and "Position in Sample"
// were cut by the editor after them in a common desktop font.
TEST_F(DialogsTest, TheValuesDialogShowsLongNamesWhole)
{
    const std::string longName = "Volume Right to Right of the second Wave";
    TScriptedNode& node = AddScripted(factory, "N");
    node.AddInput("Gain", 0.2, 0, K::Factor, D::AllValues);
    node.AddInput(longName, 0.5, 0, K::Factor, D::AllValues);
    TSountoryInput& input = factory.CreateInput(longName, 0.5, 0, K::Factor, D::AllValues);
    TDlgSntValues checks(nullptr, std::make_unique<TValuesForm>(node, false));
    TDlgSntValues labels(nullptr, std::make_unique<TValuesForm>(factory, std::vector<TSountoryInput*>{&input}, false));
    // Both the check rows and the label rows are measured, each dialog shown so that layout has
    // run.
    for (TDlgSntValues* dialog : {&checks, &labels}) {
        dialog->show();
        QApplication::processEvents();
        for (int row = 0; row < dialog->RowCount(); ++row) {
            QWidget* name = dialog->RowCheck(row) ? static_cast<QWidget*>(dialog->RowCheck(row))
                                                  : static_cast<QWidget*>(dialog->RowLabel(row));
            const QRect editor = dialog->RowEditor(row)->geometry();
            // The name gets at least its full preferred width, and the editor starts right of it
            // and stays wider than 100.
            EXPECT_GE(name->width(), name->sizeHint().width()) << row;
            EXPECT_GT(editor.left(), name->geometry().right()) << row;
            EXPECT_GT(editor.width(), 100) << row;
        }
        dialog->hide();
    }
}

TEST_F(DialogsTest, TheOrderDialogSwapsSequencesAtOnce)
{
    TSountoryInput& first = factory.CreateInput("First", 0.1, 0, K::Factor, D::AllValues, "one");
    TSountoryInput& second = factory.CreateInput("Second", 0.2, 0, K::Factor, D::AllValues);
    TDlgSntIOSequence dialog(nullptr, sntSountoryObjectInput, factory);
    EXPECT_EQ(dialog.windowTitle().toStdString(), "Sequence Inputs");
    // The dialog's OK button reads "Close", since moves apply at once.
    EXPECT_EQ(dialog.OKButton()->text().toStdString(), "Close");
    EXPECT_FALSE(dialog.btnMoveUp->isEnabled());
    EXPECT_EQ(dialog.reditDescription->toPlainText().toStdString(), "one");
    // MoveDown swaps the two sequences at once, moves the selection with the row and marks the
    // factory modified.
    dialog.MoveDown();
    EXPECT_EQ(first.Sequence, 1);
    EXPECT_EQ(second.Sequence, 0);
    EXPECT_EQ(dialog.lbIOs->item(0)->text().toStdString(), "Second");
    EXPECT_EQ(dialog.lbIOs->currentRow(), 1);
    EXPECT_TRUE(factory.IsModified());
    dialog.reditDescription->setPlainText("the first");
    // The edited description is applied on accept.
    dialog.accept();
    EXPECT_EQ(first.Description, "the first");
}

TEST_F(DialogsTest, EveryFunctionAndDialogHasAHelpPage)
{
    HelpWindow help;
    AddFactoryHelpPages(help);
    help.ShowContext(1024 + 5);
    EXPECT_EQ(help.CurrentTitle().toStdString(), "Reverse");
    help.ShowContext(1024 + 76);
    // The title for function 76 is taken from the function table, so page and table agree.
    EXPECT_EQ(help.CurrentTitle().toStdString(), FindBuiltinRow(76)->DisplayName);
    // The dialogs ask for their own topics.
    RecordingHelpService recording;
    TDlgSntRunAtWnd run(nullptr, FactoryChangeWW);
    run.HelpBtnClick();
    TDlgSntCreate create(nullptr);
    create.HelpBtnClick();
    // The run dialog asks for context 65 and the create dialog for 57, in the order clicked.
    EXPECT_EQ(recording.contexts, (std::vector<int>{65, 57}));
    // Each listed dialog context finds its own page instead of falling back to "Contents".
    for (int context : {57, 58, 59, 60, 62, 63, 64, 65, 67}) {
        help.ShowContext(context);
        EXPECT_NE(help.CurrentTitle().toStdString(), "Contents") << context;
    }
}
