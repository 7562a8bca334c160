/*
 * Fills two tree views of a part tree. In the structure view, bars, loops, selects and turns each
 * get a row. The played-order view walks the tree as it plays: a loop once per repetition, a
 * select through the turn of its current repetition, and each row carries a TTreeDataResult. Both
 * walks keep frames on a stack of their own rather than recursing. The played-order walk writes
 * the parts' scratch fields (PartLength, LoopLength, CurrentCount) as it goes, so labels and
 * lengths match the repetition being passed. CheckParents walks the tree to confirm that every
 * child points back at its parent.
 */
#include "music/parts/PartTreeViews.h"

#include "music/parts/PartTiming.h"
#include "music/parts/PartWalk.h"
#include "music/parts/TreeDataResult.h"
#include "platform/Assertions.h"

#include <vector>

using namespace PartWalk;

// Bars become leaves. A loop or select gets a row that its children go below, and a select lists
// its turns there first. Any other kind gets no row, so its children go below the parent's row. A
// part's expanded state is applied only when its frame is popped, after all its children are
// added.
void AddTreeNode(TPartMuz& part, TMusicTreeSink& sink, int32_t parentNode, const TMusTreeItem* selected)
{
    struct TFrame {
        TPartMuz* part;
        int32_t node;     // the node the children go below
        int32_t ownNode;  // the part's own node, TopNode when it has none
        int32_t step = 0;
    };
    auto add = [&](int32_t parent, TMusTreeItem& item, int32_t image) {
        const int32_t node = sink.AddChildObject(parent, item.GetTreeLabel(), &item, image);
        if (&item == selected)
            sink.SetSelected(node);
        return node;
    };
    std::vector<TFrame> stack;
    auto enter = [&](TPartMuz& p, int32_t parent) {
        switch (p.GetPartMuzKind()) {
        case partMuzSingle:
            add(parent, p, musicTreeImageBar);
            return;
        case partMuzLoop: {
            const int32_t node = add(parent, p, musicTreeImageLoop);
            stack.push_back({&p, node, node});
            return;
        }
        case partMuzSelect: {
            const int32_t node = add(parent, p, musicTreeImageSelect);
            const TSelectPartItem* turns = AsSelect(p).GetSelectPartItems();
            if (QB_CHECK(turns != nullptr))
                for (TSelectPartItem* turn = turns->GetNextTurn(); turn; turn = turn->GetNextTurn())
                    add(node, *turn, musicTreeImageTurn);
            stack.push_back({&p, node, node});
            return;
        }
        default:
            stack.push_back({&p, parent, TMusicTreeSink::TopNode});
            return;
        }
    };
    enter(part, parentNode);
    while (!stack.empty()) {
        TFrame& frame = stack.back();
        // step counts the children already visited; a null child is counted and skipped.
        if (frame.step < frame.part->GetChildCount()) {
            TPartMuz* child = frame.part->GetChild(frame.step++);
            // Copied before enter, because enter may push onto stack and move the frame that this
            // reference points at.
            const int32_t node = frame.node;
            if (child)
                enter(*child, node);
            continue;
        }
        if (frame.ownNode != TMusicTreeSink::TopNode)
            sink.SetExpanded(frame.ownNode, frame.part->GetExpanded());
        stack.pop_back();
    }
}

namespace {

// A part's label in the played-order view: with the repetition it is played
// in when a repeat encloses it.
std::string ResultLabel(const TPartMuz& part)
{
    std::string label = part.GetTreeLabel();
    const TPartMuz* parent = part.GetParent();
    // The number is the parent's current repetition, so a bar in the second pass of a repeat reads
    // "<label> 2"; it is added only when the parent has an enclosing loop.
    if (parent && parent->GetEnclosingLoop())
        label += " " + std::to_string(parent->GetLoopRepetition());
    return label;
}

int32_t ParentRepetition(const TPartMuz& part)
{
    // The top part, with no parent, counts as repetition 1.
    return part.GetParent() ? part.GetParent()->GetLoopRepetition() : 1;
}

std::string UnlistedLabel(int32_t first, int32_t last)
{
    if (first == last)
        return "repetition " + std::to_string(first) + ", not listed";
    return "repetitions " + std::to_string(first) + " to " + std::to_string(last) + ", not listed";
}

} // namespace

// Returns the first result node made directly below parentResult, or null when nothing under the
// part plays. Pitch accumulates down the walk, because a select adds its turn's pitch for the
// repetition being played.
TTreeDataResult* AddTreeDataNode(TPartMuz& part, TMusicTreeSink& sink, int32_t parentNode, int32_t pitch,
                                 TTreeDataResult& parentResult, const TResultListing& listing)
{
    struct TFrame {
        TPartMuz* part;
        int32_t node;
        int32_t pitch;
        TTreeDataResult* result;
        int32_t step = 0;
        bool childPlays = false;
    };
    TTreeDataResult* first = nullptr;
    std::vector<TFrame> stack;
    int32_t rows = 0;
    auto addRow = [&](int32_t parent, const std::string& text, TTreeDataResult* data, int32_t image) {
        ++rows;
        return sink.AddChildObject(parent, text, data, image);
    };
    auto made = [&](TTreeDataResult* node) {
        if (!first && node->GetParentResult() == &parentResult)
            first = node;
        return node;
    };
    auto enter = [&](TPartMuz& p, int32_t node, int32_t p0, TTreeDataResult& r) {
        switch (p.GetPartMuzKind()) {
        case partMuzSingle: {
            const std::string label = ResultLabel(p);
            // A bar keeps its length in PartLength and passes it to the repeat or turns part
            // around it on entry, since it has no frame to pop.
            p.PartLength = GetPartLength(p);
            TTreeDataResult* result = made(TTreeDataResult::AddTo(r, &p, p0, ParentRepetition(p)));
            addRow(node, label, result, musicTreeImageBar);
            AddLoopLength(p.GetParent(), p.PartLength);
            return;
        }
        case partMuzLoop: {
            p.PartLength = GetPartLength(p);
            // The pass counter restarts at 0. A loop of no length is not played, so it gets no row
            // and no frame.
            AsLoop(p).LoopLength = 0.0;
            if (p.PartLength == 0.0)
                return;
            TTreeDataResult* result = made(TTreeDataResult::AddTo(r, &p, p0, ParentRepetition(p)));
            const int32_t own = addRow(node, ResultLabel(p), result, musicTreeImageLoop);
            stack.push_back({&p, own, p0, result});
            return;
        }
        case partMuzSelect: {
            TSelectPartMuz& select = AsSelect(p);
            const int32_t repetition = select.GetLoopRepetition();
            p.PartLength = GetPartLength(p);
            if (p.PartLength == 0.0)
                return;
            select.LoopLength = 0.0;
            unitInteger turnPitch;
            unitFactorPosMore turnTempo;
            std::string turnName;
            const TSelectPartItem* turns = select.GetSelectPartItems();
            TFrame frame{&p, node, p0, &r};
            // A row is made only when the select's part plays and the turns give a pitch, tempo
            // and name at this repetition. Otherwise the frame is pushed with childPlays false,
            // nothing below is visited, and the select's length is still passed up when the frame
            // is popped.
            if (ChildPlayed(select.GetSelectPart(), select.IsEnabledPlayDraw()) && turns &&
                turns->GetPitchAtCount(turnPitch, repetition) && turns->GetTempoFactorAtCount(turnTempo, repetition) &&
                turns->GetTurnNameAtCount(turnName, repetition)) {
                frame.pitch = p0 + turnPitch.GetValue();
                frame.result = made(TTreeDataResult::AddTo(r, &p, frame.pitch, ParentRepetition(p)));
                frame.result->SetNameTurnPartItem(turnName);
                frame.node = addRow(node, ResultLabel(p), frame.result, musicTreeImageSelect);
                frame.childPlays = true;
            }
            stack.push_back(frame);
            return;
        }
        default:
            if (p.GetPartMuzKind() == partMuzConcat)
                p.PartLength = GetPartLength(p);
            stack.push_back({&p, node, p0, &r});
            return;
        }
    };
    enter(part, parentNode, pitch, parentResult);
    while (!stack.empty()) {
        TFrame& frame = stack.back();
        TPartMuz& p = *frame.part;
        TPartMuz* child = nullptr;
        bool more = true;
        switch (p.GetPartMuzKind()) {
        case partMuzLoop:
            // From the second visit on, the loop's row has children, so its expanded state can be
            // applied.
            if (frame.step > 0)
                sink.SetExpanded(frame.node, p.GetExpanded());
            if (frame.step >= LoopCount(p)) {
                more = false;
                break;
            }
            // The first repetition is always listed. After that, one row stands for the rest once
            // RepetitionsPerPass repetitions are listed or the Rows budget is used up. Example:
            // with LoopCount 10 and RepetitionsPerPass 3, repetitions 1 to 3 get rows and one row
            // reads "repetitions 4 to 10, not listed".
            if (frame.step > 0 && (frame.step >= listing.RepetitionsPerPass || rows >= listing.Rows)) {
                // One row stands for the rest of the pass.
                const int32_t last = LoopCount(p);
                TTreeDataResult* rest =
                    TTreeDataResult::AddTo(*frame.result, AsLoop(p).GetLoopPart(), frame.pitch, frame.step + 1);
                rest->SetUnlisted(last);
                addRow(frame.node, UnlistedLabel(frame.step + 1, last), rest, musicTreeImageNone);
                // The counter ends where a full pass would leave it.
                AsLoop(p).CurrentCount = last;
                more = false;
                break;
            }
            // Set before the child is entered, so the labels below show this repetition.
            AsLoop(p).CurrentCount = ++frame.step;
            child = AsLoop(p).GetLoopPart();
            break;
        case partMuzSelect:
            if (frame.step == 1 && frame.childPlays)
                sink.SetExpanded(frame.node, p.GetExpanded());
            // A select's frame is visited twice: step 0 enters its part, step 1 ends the frame.
            more = frame.step++ == 0;
            if (more && frame.childPlays)
                child = AsSelect(p).GetSelectPart();
            break;
        default:
            more = frame.step < p.GetChildCount();
            if (more)
                child = p.GetChild(frame.step++);
            break;
        }
        if (!more) {
            const TPartMuzKind kind = p.GetPartMuzKind();
            // Loops and selects pass their whole length up when their frame ends; bars do so on
            // entry.
            if (kind == partMuzLoop || kind == partMuzSelect)
                AddLoopLength(p.GetParent(), p.PartLength);
            stack.pop_back();
            continue;
        }
        if (child && child->IsEnabledPlayDraw()) {
            // Copied for the same reason as in AddTreeNode: enter may push and move the frame.
            const TFrame at = frame;
            enter(*child, at.node, at.pitch, *at.result);
        }
    }
    return first;
}

// Visits every non-null child without stopping at the first mismatch. Returns false when any
// child's parent is not the part that holds it.
bool CheckParents(TPartMuz& part)
{
    bool sound = true;
    std::vector<TPartMuz*> work{&part};
    while (!work.empty()) {
        TPartMuz* p = work.back();
        work.pop_back();
        for (int32_t i = 0; i < p->GetChildCount(); ++i) {
            TPartMuz* child = p->GetChild(i);
            if (!child)
                continue;
            if (!QB_CHECK(child->GetParent() == p))
                sound = false;
            work.push_back(child);
        }
    }
    return sound;
}
