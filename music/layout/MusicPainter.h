#pragma once
#include "foundation/draw/Canvas.h"
#include "music/document/MDIChildMuzInitProps.h"
#include "music/layout/MusicPaintHost.h"
#include "music/layout/StaveDrawing.h"

#include <climits>
#include <cstdint>
#include <memory>
#include <vector>

class TMuzData;
class TPartMuz;
class TRest;
class TXTouchMuzSymbol;

// Draws the part and every part below it that is switched on, bar by bar
// across the staves the host draws: start clefs, the time signature, clefs,
// notes and rests with the bar lines of their measures, and the repeat signs
// of every loop (once, whatever its count). selected is drawn highlighted.
void PaintBar(TPartMuz& part, MusicPaintHost& host, TCanvas& canvas, const TXTouchMuzSymbol* selected);

// Improves best (at distance bestDistance) with the drawn symbols of the part
// nearest to point; a symbol replaces it only when strictly nearer. Parts and
// staves not played and drawn are passed over.
void FindNearestSymbol(TPartMuz& part, TCanvasPoint point, double& bestDistance, TXTouchMuzSymbol*& best);

// A paint of the whole music, as the music window makes it: the staves that
// are played and drawn stacked from topOrigin, the music from leftOrigin.
class TMusicPaintPass : public MusicPaintHost {
public:
    TMusicPaintPass(TMuzData& music, int32_t leftOrigin, int32_t topOrigin);

    // Each stave's middle line below the rooms of those above it, its first
    // symbol at leftOrigin + 5. Gives the y below the last stave's room.
    int32_t StartDrawStaves();
    // The staves' bands; above and below them dark grey.
    void DrawStaveBackgrounds(TCanvas& canvas, const TCanvasRect& clip) const;
    // Every bar, then each stave's closing double bar; gives the closing x.
    // Of the measures with nothing in them only those within clip are drawn.
    int32_t PaintParts(TCanvas& canvas, const TCanvasRect& clip, const TXTouchMuzSymbol* selected);
    void DrawStaveLines(TCanvas& canvas, const TCanvasRect& clip) const;
    // The four in order; gives the closing x.
    int32_t Paint(TCanvas& canvas, const TCanvasRect& clip, const TXTouchMuzSymbol* selected);

    // MusicPaintHost
    int32_t GetStavesX() override;
    void SetStavesX(int32_t x) override;
    void DrawBarAcrossStaves(TCanvas& canvas, const TMuzBar& bar, double& position) override;
    void PassEmptyMeasures(TCanvas& canvas, const TMuzBar& bar, double& position, double until) override;
    TStaveSymbol* PassRestMeasures(TCanvas& canvas, const TMuzBar& bar, TStaveSymbol* first,
                                   double& position) override;
    TStaveDrawing* GetStaveDrawing(const TNoteStave& stave) override;
    TStaveDrawing* GetDrawnStave(int32_t index) override;

    static constexpr TCanvasColor OutsideColor = 0x404040;
    // A measure with nothing in it: its bar line 3 px in, the next 8 px on.
    static constexpr int32_t EmptyMeasureWidth = 8;
    // The farthest a paint places anything, from the music's left edge; what
    // lies beyond lies together there. A window scrolled to the music's end
    // keeps a view origin its file can hold.
    static constexpr int32_t FarthestX = TMDIChildMuzInitProps::Farthest;

private:
    // x kept within FarthestX of the left edge.
    int32_t Placed(int64_t x) const;
    // The stave's place in Drawings; -1 for a stave not drawn.
    int32_t IndexOf(const TNoteStave& stave) const;
    // Where the rests of the measure that ends at end, from symbol on, would
    // be drawn (PassedRests, PassedStaves); false when it holds anything
    // else. next: the first symbol of a stave drawn at or after end, nullptr
    // at the bar's end.
    bool PlaceRests(TStaveSymbol* symbol, double end, TStaveSymbol*& next);
    // The measure placed: its rests' touch ranges, the staves' x, the bar
    // line's place, and the canvas left as drawing them would leave it.
    void PassPlacedMeasure(TCanvas& canvas, const TMuzBar& bar, double& position);

    // A rest of the measure being passed and its touch range.
    struct TPassedRest {
        TRest* rest;
        int32_t left;
        int32_t right;
    };
    // What the measure being passed puts on a stave.
    struct TPassedStave {
        int32_t from = 0;
        int32_t x = 0;
        double last = 0;
        bool any = false;
    };

    TMuzData& Music;
    int32_t LeftOrigin;
    int32_t TopOrigin;
    TCanvasRect Shown{INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX};
    std::vector<std::unique_ptr<TStaveDrawing>> Drawings;
    std::vector<TPassedRest> PassedRests;
    std::vector<TPassedStave> PassedStaves;
};
