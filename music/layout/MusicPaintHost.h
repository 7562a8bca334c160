#pragma once
#include <cstdint>

class TCanvas;
class TMuzBar;
class TNoteStave;
class TStaveDrawing;
class TStaveSymbol;

// What the bar painting of the part tree asks of the paint it runs in: the
// bookkeeping across staves that keeps bars and bar lines aligned. The music
// window fills it (TMusicPaintPass does all of it); tests may record.
class MusicPaintHost {
public:
    virtual ~MusicPaintHost() = default;

    // The largest drawing x of the staves drawn (at least the view's left edge).
    virtual int32_t GetStavesX() = 0;
    // Every stave drawn goes on at x.
    virtual void SetStavesX(int32_t x) = 0;
    // The measure that ends at position, drawn across the staves with its bar
    // line; position moves on to the bar symbol's next bar line.
    virtual void DrawBarAcrossStaves(TCanvas& canvas, const TMuzBar& bar, double& position) = 0;
    // The measures from position up to the last bar line at or before until,
    // while no stave holds anything to draw: each is its bar line and 8 px,
    // and only the bar lines that can show are drawn. position moves on as
    // DrawBarAcrossStaves would move it.
    virtual void PassEmptyMeasures(TCanvas& canvas, const TMuzBar& bar, double& position, double until) = 0;
    // While no stave holds anything to draw: the measures from the one that
    // holds first and ends at position on, as long as each holds only rests
    // (on each stave one to a place, none across the bar line), lies wholly
    // outside what the paint shows and is not the bar's last. Each rest gets
    // the room and the touch range its drawing would give it, each measure
    // its bar line and 8 px, and nothing is laid out or drawn: a window
    // scrolled along a stave filled with rests costs what it shows. Gives the
    // symbol to go on from (first when no measure was passed); position
    // moves on as DrawBarAcrossStaves and PassEmptyMeasures would move it.
    virtual TStaveSymbol* PassRestMeasures(TCanvas& canvas, const TMuzBar& bar, TStaveSymbol* first,
                                           double& position) = 0;
    // The stave's drawing in this paint; nullptr for a stave not drawn.
    virtual TStaveDrawing* GetStaveDrawing(const TNoteStave& stave) = 0;
    // Every stave drawn, in stave order (index 0 up to nullptr).
    virtual TStaveDrawing* GetDrawnStave(int32_t index) = 0;
};
