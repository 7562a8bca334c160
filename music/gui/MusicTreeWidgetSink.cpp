/*
 * Fills a QTreeWidget from the part tree's views. Nodes are added by index and each one keeps its
 * TMusTreeItem pointer under a custom data role. Open states and the selection are only recorded
 * while nodes are added; EndUpdate applies them after sorting the turns. A fill is bracketed by
 * BeginUpdate and EndUpdate, which switch widget updates off and on again. Clear deletes the
 * widget's items and drops every recorded index, so node numbers from before it no longer mean
 * anything.
 */
#include "music/gui/MusicTreeWidgetSink.h"

#include "music/parts/MusTreeItem.h"
#include "music/parts/SelectPartItem.h"

#include <QPainter>
#include <QPixmap>
#include <QTreeWidget>

#include <algorithm>

namespace {

// A role past Qt's own, holding the item pointer in column 0; the widget does not own what it
// points to.
constexpr int ItemRole = Qt::UserRole + 1;

// The node pictures: loop, bar, turn, turns part.
QIcon NodeIcon(int32_t image)
{
    static const struct {
        QColor fill;
        const char* mark;
    } looks[] = {{QColor(80, 160, 80), "R"}, {QColor(70, 110, 200), "B"}, {QColor(200, 150, 40), "t"},
                 {QColor(190, 90, 60), "T"}};
    // Any image outside 0 to 3 gives a null icon, so the node shows no picture.
    if (image < 0 || image > 3)
        return {};
    QPixmap pixmap(20, 20);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(looks[image].fill.darker(150));
    painter.setBrush(looks[image].fill);
    painter.drawRect(2, 2, 15, 15);
    painter.setPen(Qt::white);
    painter.drawText(QRect(2, 2, 16, 16), Qt::AlignCenter, looks[image].mark);
    return QIcon(pixmap);
}

int32_t TurnCount(const QTreeWidgetItem* node)
{
    // A turn whose item is not a counted select part counts as 0 and sorts ahead of the others.
    const auto* turn = dynamic_cast<const TCountSelectPartItem*>(TMusicTreeWidgetSink::ItemOf(node));
    return turn ? turn->GetCount().GetValue() : 0;
}

bool IsTurn(const QTreeWidgetItem* node)
{
    const TMusTreeItem* item = TMusicTreeWidgetSink::ItemOf(node);
    return item && item->GetMusTreeItemKind() == musTreeItemTurn;
}

} // namespace

TMusTreeItem* TMusicTreeWidgetSink::ItemOf(const QTreeWidgetItem* node)
{
    return node ? static_cast<TMusTreeItem*>(node->data(0, ItemRole).value<void*>()) : nullptr;
}

void TMusicTreeWidgetSink::BeginUpdate()
{
    Tree.setUpdatesEnabled(false);
}

void TMusicTreeWidgetSink::Clear()
{
    // Deletes every item, which would leave the pointers in Nodes, Expanded and Selected dangling,
    // so they are emptied too.
    Tree.clear();
    Nodes.clear();
    Expanded.clear();
    Selected = nullptr;
    SelectNone = false;
}

void TMusicTreeWidgetSink::EndUpdate()
{
    SortTurns();
    // Opened once every node is in place, so that nothing closes them again.
    for (auto [node, expanded] : Expanded)
        node->setExpanded(expanded);
    if (Selected)
        Tree.setCurrentItem(Selected);
    else if (SelectNone)
        Tree.setCurrentItem(nullptr);
    Tree.setUpdatesEnabled(true);
}

int32_t TMusicTreeWidgetSink::AddChildObject(int32_t parent, const std::string& text, TMusTreeItem* data,
                                             int32_t image)
{
    // Nodes.at throws std::out_of_range for any parent index that is neither TopNode nor one
    // returned earlier.
    QTreeWidgetItem* above = parent == TopNode ? nullptr : Nodes.at(static_cast<size_t>(parent));
    // Filled before it joins the tree, which then tells of no change.
    auto* node = new QTreeWidgetItem;
    node->setText(0, QString::fromStdString(text));
    node->setData(0, ItemRole, QVariant::fromValue<void*>(data));
    node->setIcon(0, IconOf(image));
    if (above)
        above->addChild(node);
    else
        Tree.addTopLevelItem(node);
    Nodes.push_back(node);
    // The index is the node's place in Nodes: the third node added returns 2, and that number is
    // what SetExpanded, SetSelected and later parents take.
    return static_cast<int32_t>(Nodes.size()) - 1;
}

QIcon TMusicTreeWidgetSink::IconOf(int32_t image)
{
    if (image < 0 || static_cast<size_t>(image) >= Icons.size())
        return {};
    QIcon& icon = Icons[static_cast<size_t>(image)];
    // Drawn on first request and then kept; Clear leaves Icons alone, so later fills reuse it.
    if (icon.isNull())
        icon = NodeIcon(image);
    return icon;
}

void TMusicTreeWidgetSink::SetExpanded(int32_t node, bool expanded)
{
    // Unknown indices are ignored; the entries are applied in order, so the last one for a node
    // wins.
    if (node >= 0 && static_cast<size_t>(node) < Nodes.size())
        Expanded.emplace_back(Nodes[static_cast<size_t>(node)], expanded);
}

void TMusicTreeWidgetSink::SetSelected(int32_t node)
{
    // TopNode means an explicit "nothing selected"; a valid index given later still wins, because
    // EndUpdate checks Selected first.
    if (node == TopNode) {
        Selected = nullptr;
        SelectNone = true;
    } else if (node >= 0 && static_cast<size_t>(node) < Nodes.size()) {
        Selected = Nodes[static_cast<size_t>(node)];
    }
}

void TMusicTreeWidgetSink::SortTurns()
{
    // Only nodes in Nodes are parents here, so the top-level list itself is never reordered.
    for (QTreeWidgetItem* parent : Nodes) {
        // A turns part's turns come first; they stand in rising Count, the others stay.
        std::vector<QTreeWidgetItem*> turns;
        // The scan stops at the first child that is not a turn, so turns after some other child
        // keep their places.
        for (int i = 0; i < parent->childCount() && IsTurn(parent->child(i)); ++i)
            turns.push_back(parent->child(i));
        if (turns.size() < 2)
            continue;
        // Stable, so equal counts keep their order: counts 3, 1, 3 become 1, 3, 3 with the two 3s
        // as they were.
        std::stable_sort(turns.begin(), turns.end(),
                         [](const QTreeWidgetItem* a, const QTreeWidgetItem* b) { return TurnCount(a) < TurnCount(b); });
        // All the turns are taken out first and then inserted from index 0 in sorted order; the
        // children after them end up where they were.
        for (size_t i = 0; i < turns.size(); ++i)
            parent->takeChild(parent->indexOfChild(turns[i]));
        for (size_t i = 0; i < turns.size(); ++i)
            parent->insertChild(static_cast<int>(i), turns[i]);
    }
}
