// The music window's paint: 4 staves of 100 bars of 4/4, each bar a beamed
// run of eighths with sharps, a three-note chord, a triplet and a half note
// tied over the bar line (10 notes a bar and stave, 4000 in all), laid out
// and drawn whole, as every paint does. Once on the Qt canvas into a
// 1200 x 700 image (what lies beyond the image is cut by the painter), once
// on a canvas that draws nothing, which leaves the layout's own cost. And a
// note as far into its bar as a file may put it, alone and after rests.
#include "BarMusic.h"
#include "music/layout/MusicPainter.h"
#include "music/parts/StartPartMuz.h"
#include "music/staves/NoteGroup.h"
#include "platform/qt/QtCanvas.h"
#include "tests/support/NullCanvas.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <memory>
#include <utility>

namespace {

constexpr int32_t Bars = 100;
constexpr int32_t Staves = 4;

void BuildMusic(TMuzData& music, int64_t& notes)
{
    TNoteStave* stave = nullptr;
    for (int32_t s = 0; s < Staves; ++s)
        stave = music.NewNoteStave(stave, nullptr);
    music.SetRootChild(MakeBars(music, Bars, notes));
}

QGuiApplication& Application()
{
    static int argc = 1;
    static char name[] = "bench_music_layout";
    static char* argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication application(argc, argv);
    return application;
}

constexpr TCanvasRect Clip{0, 0, 1200, 700};

void BM_PaintOnQtCanvas(benchmark::State& state)
{
    Application();
    TMuzData music;
    int64_t notes = 0;
    BuildMusic(music, notes);
    QImage image(Clip.Right, Clip.Bottom, QImage::Format_RGB32);
    for (auto _ : state) {
        QPainter painter(&image);
        TQtCanvas canvas(painter);
        benchmark::DoNotOptimize(TMusicPaintPass(music, 0, 0).Paint(canvas, Clip, nullptr));
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * notes);
}

void BM_LayOutOnly(benchmark::State& state)
{
    TMuzData music;
    int64_t notes = 0;
    BuildMusic(music, notes);
    NullCanvas canvas;
    for (auto _ : state)
        benchmark::DoNotOptimize(TMusicPaintPass(music, 0, 0).Paint(canvas, Clip, nullptr));
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * notes);
}

// Paints the music on the Qt canvas from its start (state.range(0) 0) or
// scrolled to its end (1).
void PaintFromStartOrEnd(benchmark::State& state, TMuzData& music)
{
    NullCanvas nothing;
    const int32_t end = TMusicPaintPass(music, 0, 0).Paint(nothing, Clip, nullptr);
    const int32_t left = state.range(0) ? Clip.Right - 100 - end : 0;
    QImage image(Clip.Right, Clip.Bottom, QImage::Format_RGB32);
    for (auto _ : state) {
        QPainter painter(&image);
        TQtCanvas canvas(painter);
        benchmark::DoNotOptimize(TMusicPaintPass(music, left, 0).Paint(canvas, Clip, nullptr));
    }
}

// One stave, one bar of measures of a 64th holding a quarter at its start and
// a 64th at the farthest position a file holds: 6.4 million empty measures
// between, painted on the Qt canvas from the music's start (0) and scrolled
// to its end (1).
void BM_FarthestNoteOnQtCanvas(benchmark::State& state)
{
    Application();
    TMuzData music;
    TNoteStave* stave = music.NewNoteStave(nullptr, nullptr);
    auto bar = std::make_unique<TSinglePartMuz>(&music, UnitTempoFactor(), UnitTempoFactor());
    TMuzBar::Attach(*bar, 64, 1, 0);
    bar->AddClefsForAllStaves();
    TNoteGroup* group = stave->GetSelectedNoteGroup();
    for (auto [position, length] : {std::pair{0.0, uint8_t{4}}, {TStaveSymbol::FarthestPosition, uint8_t{64}}})
        bar->InsertSymbol(std::make_unique<TMuzNote>(&music, group, length, 0, position, 0, stave, noteShiftNormal,
                                                     sool, 0, noteArtNormal, bar.get(), drawStickAuto));
    music.SetRootChild(std::move(bar));
    PaintFromStartOrEnd(state, music);
}

// A note at the start and one at the farthest position, in bars of 4/4
// (state.range(1) 4, state.range(2) 4) or of measures of a 32nd (32, 1), the
// stave's gaps filled with rests as deleting a note group fills them: a rest
// a measure, 100 000 or 3.2 million. Painted on the Qt canvas from the
// music's start (0) and scrolled to its end (1).
void BM_FarthestNoteAfterRestsOnQtCanvas(benchmark::State& state)
{
    Application();
    TMuzData music;
    TNoteStave* stave = music.NewNoteStave(nullptr, nullptr);
    auto bar = std::make_unique<TSinglePartMuz>(&music, UnitTempoFactor(), UnitTempoFactor());
    TMuzBar::Attach(*bar, static_cast<uint8_t>(state.range(1)), static_cast<int32_t>(state.range(2)), 0);
    bar->AddClefsForAllStaves();
    TNoteGroup* group = stave->GetSelectedNoteGroup();
    const auto length = static_cast<uint8_t>(state.range(1));
    for (double position : {0.0, TStaveSymbol::FarthestPosition})
        bar->InsertSymbol(std::make_unique<TMuzNote>(&music, group, length, 0, position, 0, stave, noteShiftNormal,
                                                     sool, 0, noteArtNormal, bar.get(), drawStickAuto));
    music.SetRootChild(std::move(bar));
    music.FillWithRests(stave);
    int64_t symbols = 0;
    for (TStaveSymbol* s = static_cast<TSinglePartMuz*>(music.GetRootChild())->GetSymbols(); s; s = s->GetNext())
        ++symbols;
    PaintFromStartOrEnd(state, music);
    state.counters["symbols"] = static_cast<double>(symbols);
}

BENCHMARK(BM_PaintOnQtCanvas)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LayOutOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FarthestNoteOnQtCanvas)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FarthestNoteAfterRestsOnQtCanvas)
    ->Args({0, 4, 4})
    ->Args({1, 4, 4})
    ->Args({0, 32, 1})
    ->Args({1, 32, 1})
    ->Unit(benchmark::kMillisecond);

} // namespace
