/*
 * Builds the music document, links it to its window, keeps the selection and sets up a fresh piece
 * of music. SetWindow stores the view both here and in the file-unit base, and PartsChanged,
 * Redraw and DescribeSelection reach the window only through that pointer. Before a window is set
 * they skip the window, and Redraw also fails its check. The selection state is shared:
 * SetSelMuzSymbol keeps the stave of the outgoing stave symbol, and NewMusic expects an empty root
 * before it builds the first bar and stave.
 */
#include "music/document/UnitMuz.h"

#include "music/document/MusicView.h"
#include "music/parts/SinglePartMuz.h"
#include "music/parts/TreeDataResult.h"
#include "music/symbols/MuzBar.h"
#include "music/symbols/StaveSymbol.h"
#include "platform/Assertions.h"

TUnitMuz::TUnitMuz(const std::string& name, const std::string& fileName) : TSoundUnit(UnitKindMusic)
{
    Name = name;
    FileName = fileName;
}

TUnitMuz::~TUnitMuz() = default;

void TUnitMuz::SetWindow(MusicView* view)
{
    View = view;
    TFileUnit::SetWindow(view);
}

uint8_t TUnitMuz::GetSelMuzSymbolKind() const
{
    // 3 is the kind reported when nothing is selected.
    return SelectedSymbol ? SelectedSymbol->GetMuzSymbolKind() : 3;
}

void TUnitMuz::SetSelMuzSymbol(TXTouchMuzSymbol* symbol)
{
    // The stave is taken from the symbol being replaced, so it is kept even when the new symbol is
    // nullptr.
    if (SelectedSymbol && SelectedSymbol->GetMuzSymbolKind() == muzSymbolStave)
        SelectedInStave = static_cast<TStaveSymbol*>(SelectedSymbol)->GetNoteStave();
    SelectedSymbol = symbol;
}

void TUnitMuz::DeselectIfPartHidden()
{
    if (!SelectedSymbol)
        return;
    const TPartMuz* part = SelectedSymbol->GetPartMuz();
    // A symbol with no part stays selected.
    if (part && !part->IsEnabledPlayDraw())
        SelectedSymbol = nullptr;
}

void TUnitMuz::SetSelMusTreeItem(TMusTreeItem* item)
{
    // A row of the played-order view belongs to the view, which goes at its
    // next refill: the part the row stands for is what stays selected.
    if (item && item->GetMusTreeItemKind() == musTreeItemResult)
        item = static_cast<TTreeDataResult*>(item)->GetPartMuz();
    SelMusTreeItem = item;
}

void TUnitMuz::PartsChanged()
{
    if (View)
        View->MusicPartsChanged();
}

void TUnitMuz::Redraw()
{
    // Without a window the check fails and nothing is repainted or described.
    if (!QB_CHECK(View != nullptr))
        return;
    View->Invalidate();
    DescribeSelection();
}

TSelectionTexts TUnitMuz::DescribeSelection() const
{
    // The texts are built and returned even with no window to show them.
    TSelectionTexts texts = ::DescribeSelection(SelectedSymbol, HasNoFileName(), IsModifiedOrNew());
    if (View)
        View->ShowSelectionTexts(texts);
    return texts;
}

void TUnitMuz::NewMusic()
{
    // Only an empty document is set up, so an existing root is never replaced.
    if (!QB_CHECK(MuzData.GetRootChild() == nullptr))
        return;
    auto part = std::make_unique<TSinglePartMuz>(&MuzData, UnitTempoFactor(), UnitTempoFactor());
    TMuzBar::Attach(*part, 4, 4, 0);
    MuzData.SetRootChild(std::move(part));
    MuzData.NewNoteStave(nullptr, this);
    // Cleared after the setup, so the built bar and stave do not count as a change.
    ClearModified();
    SetSelMuzSymbol(MuzData.GetFirstSymbol());
}
