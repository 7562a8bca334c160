/*
 * Models a time signature attached to a single part: the beats per bar (Count), the beat length
 * (Length) and the beats of a leading short bar (CountFirstBar). The validators serve both the
 * constructor and the setters, and they state a reason when they refuse. NextBarStart and
 * PassBarLines turn positions into bar lines. Draw paints the signature on each stave, and
 * WriteXml stores it.
 */
#include "music/symbols/MuzBar.h"

#include "foundation/draw/Canvas.h"
#include "foundation/values/unitInteger.h"
#include "foundation/xml/XMLComplexElement.h"
#include "music/parts/SinglePartMuz.h"
#include "music/staves/NoteStave.h"
#include "music/staves/StaveIterator.h"
#include "platform/Assertions.h"
#include "wave/view/ViewXml.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr int32_t MaxBarCount = 99;
const char* const TimeSignatureFont = "Times New Roman";
} // namespace

TMuzBar::TMuzBar(TSinglePartMuz* singlePartMuz, uint8_t length, int32_t count, int32_t countFirstBar)
    : Length(4), Count(4), CountFirstBar(0), SinglePartMuz(singlePartMuz)
{
    std::string reason;
    if (QB_CHECK(IsValidCount(count, reason) && IsValidLength(length, reason)
                 && IsValidCountFirstBar(countFirstBar, count, reason))) {
        Length = length;
        Count = count;
        CountFirstBar = countFirstBar;
    }
}

TMuzBar* TMuzBar::Attach(TSinglePartMuz& singlePartMuz, uint8_t length, int32_t count, int32_t countFirstBar)
{
    std::unique_ptr<TMuzBar> bar(new TMuzBar(&singlePartMuz, length, count, countFirstBar));
    TMuzBar* raw = bar.get();
    // The single part takes ownership; the returned pointer stays valid while the part holds the
    // bar.
    singlePartMuz.SetMuzBar(std::move(bar));
    return raw;
}

TPartMuz* TMuzBar::GetPartMuz() const
{
    return SinglePartMuz;
}

bool TMuzBar::IsValidCount(int32_t count, std::string& reason)
{
    if (count >= 1 && count <= MaxBarCount)
        return true;
    reason = "A bar has 1 to 99 beats.";
    return false;
}

bool TMuzBar::IsValidLength(int32_t length, std::string& reason)
{
    if (IsNoteLengthKind(length))
        return true;
    reason = "The beat must be 1, 2, 4, 8, 16, 32 or 64.";
    return false;
}

bool TMuzBar::IsValidCountFirstBar(int32_t countFirstBar, int32_t count, std::string& reason)
{
    // Count 3 accepts 0, 1 and 2.
    if (countFirstBar >= 0 && countFirstBar < count)
        return true;
    reason = "The first bar has 0 to Count - 1 beats.";
    return false;
}

bool TMuzBar::SetCountAndLength(int32_t count, uint8_t length)
{
    std::string reason;
    if (!IsValidCount(count, reason) || !IsValidLength(length, reason))
        return false;
    Count = count;
    Length = length;
    // Keeps CountFirstBar below the new Count: 5 with a new Count of 3 becomes 2.
    CountFirstBar %= Count;
    return true;
}

bool TMuzBar::SetCountFirstBar(int32_t countFirstBar)
{
    std::string reason;
    if (!IsValidCountFirstBar(countFirstBar, Count, reason))
        return false;
    CountFirstBar = countFirstBar;
    return true;
}

double TMuzBar::NextBarStart(double position) const
{
    const double barLength = GetBarLength();
    const double offset = GetFirstBarLength() - barLength;
    // With bar length 4 and first bar length 1, the offset is -3 and the bar lines lie at 1, 5 and
    // 9. Position 2 gives -3 + (1 + 1) * 4 = 5, and position 5, itself on a line, gives 9.
    return offset + (std::trunc((position - offset) / barLength) + 1) * barLength;
}

int64_t TMuzBar::PassBarLines(double& position, double until) const
{
    // This also refuses NaN.
    if (!(position <= until))
        return 0;
    const double barLength = GetBarLength();
    // More than a paint could place: beyond it everything lies together.
    constexpr double Most = 1e15;
    // Counts the lines at position, position + barLength and so on up to until. For example,
    // position 0, until 8 and length 4 give 3 lines (0, 4 and 8), and position becomes 12, the
    // first line beyond until.
    double count = std::min(std::floor((until - position) / barLength) + 1, Most);
    // The division may round either way: the count is the one the bar lines give.
    while (count < Most && position + count * barLength <= until)
        ++count;
    while (count > 1 && position + (count - 1) * barLength > until)
        --count;
    position += count * barLength;
    return static_cast<int64_t>(count);
}

void TMuzBar::Draw(TCanvas& canvas, int32_t x, int32_t& right, bool selected, const TMuzData& muzData)
{
    const std::string countText = std::to_string(Count);
    const std::string lengthText = std::to_string(Length);
    // The signature counts as narrow only when both numbers have one digit; this chooses the box
    // width (14 or 28) and the right edge (21 or 39).
    const bool narrow = Count < 10 && Length < 10;
    TStaveIterator staves(muzData);
    for (TNoteStave* stave = staves.Next(); stave; stave = staves.Next()) {
        const int32_t y0 = stave->GetMiddleY();
        const TCanvasColor fg = stave->ForegroundColor;
        const TCanvasColor bg = stave->BackgroundColor;
        if (selected) {
            canvas.SetBrushColor(fg);
            // The box is filled in the foreground colour, and the text is then written in the
            // background colour.
            canvas.FillRect({x - 2, y0 - 23, x + (narrow ? 14 : 28), y0 + 24});
        } else {
            canvas.SetBrushColor(bg);
        }
        canvas.SetFont({TimeSignatureFont, 18, true, false, selected ? bg : fg});
        canvas.TextOut(x, y0 - 23, countText);
        canvas.TextOut(x, y0 - 2, lengthText);
    }
    right = x + (narrow ? 21 : 39);
    // The touch range reaches 2 pixels beyond the symbol on each side.
    SetTouchRange(x - 2, right + 2);
}

std::unique_ptr<TXMLComplexElement> TMuzBar::WriteXml(bool selected) const
{
    auto element = std::make_unique<TXMLComplexElement>("Bar");
    unitInteger(Count, EHNone).WriteXml("Count", *element);
    unitInteger(Length, EHNone).WriteXml("Length", *element);
    // A zero first bar is left out.
    if (CountFirstBar != 0)
        unitInteger(CountFirstBar, EHNone).WriteXml("CountFirstBar", *element);
    if (selected)
        WriteEmptyElement("Selected", *element);
    return element;
}
