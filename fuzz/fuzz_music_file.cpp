// Feeds arbitrary bytes through the music file loader (versions 7.0, 7.1 and
// 9.1); whatever it accepts is written back as 9.1, which must read again
// and write the very same bytes. Every accepted file is also painted, as the
// music window paints it, on a canvas that draws nothing: from the view the
// file keeps, scrolled to its last bars in a small window, and whole in a
// large one. A value the reader lets through and the layout or the painter
// cannot take is found too.
#include "foundation/draw/CullingCanvas.h"
#include "foundation/xml/XMLComplexElement.h"
#include "foundation/xml/XMLDocumentWriter.h"
#include "fuzz/FuzzMessages.h"
#include "music/NotePlayerAccess.h"
#include "music/document/UnitMuz.h"
#include "music/layout/MusicPainter.h"
#include "tests/support/NullCanvas.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

namespace {

// One paint of the window: the whole music laid out, what reaches the
// visible rectangle passed on. Gives the x where the music ends.
int32_t PaintAt(TUnitMuz& unit, int32_t left, int32_t top, const TCanvasRect& visible)
{
    NullCanvas drawn;
    TCullingCanvas canvas(drawn, visible);
    return TMusicPaintPass(unit.MuzData, left, top).Paint(canvas, visible, unit.GetSelectedSymbol());
}

void PaintViews(TUnitMuz& unit, const TMDIChildMuzInitProps& origin)
{
    const int32_t end = PaintAt(unit, origin.Left, origin.Top, {0, 0, 800, 600});
    // Scrolled right to the last bars and down by a stave or two.
    const int64_t left = std::clamp(int64_t{origin.Left} - end + 150, int64_t{-TMDIChildMuzInitProps::Farthest},
                                    int64_t{TMDIChildMuzInitProps::Farthest});
    PaintAt(unit, static_cast<int32_t>(left), origin.Top - 200, {0, 0, 200, 100});
    PaintAt(unit, 0, 0, {0, 0, 20000, 4000});
}

// Reads bytes into a fresh document and gives what it saves; false when refused.
bool ReadInto(std::string_view bytes, std::string& written, bool paint)
{
    // Converted player sets of old files are held per input.
    NotePlayerAccess players;
    NotePlayerAccess* previous = SetNotePlayerAccess(&players);
    TUnitMuz unit("Music 1", "");
    std::string message;
    std::unique_ptr<TMDIChildMuzInitProps> view;
    const bool ok = unit.LoadMusicBytes(bytes, message, view);
    if (ok)
        written = DocumentBytes(*unit.BuildMusicXml(), "_v9_1");
    if (ok && paint)
        PaintViews(unit, view ? *view : TMDIChildMuzInitProps());
    SetNotePlayerAccess(previous);
    return ok;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    InstallFuzzMessages();
    static bool installed = (TUnitMuz::BuildMusicGrammars(), true);
    (void)installed;
    std::string written;
    if (ReadInto(std::string_view(reinterpret_cast<const char*>(data), size), written, true)) {
        std::string again;
        if (!ReadInto(written, again, false) || again != written)
            std::abort();
    }
    return 0;
}
