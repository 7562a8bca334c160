// Feeds arbitrary bytes through the colour-palette file reader; an accepted
// palette must be well formed, and is looked up and written back.
#include "foundation/xml/XMLComplexElement.h"
#include "foundation/xml/XMLDocumentWriter.h"
#include "foundation/xml/XMLStringElement.h"
#include "fuzz/FuzzMessages.h"
#include "wave/view/ColorPalette1DFile.h"
#include "wave/view/ColorPalette1DItem.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    InstallFuzzMessages();
    TColorPalette1DItem palette(0x000000, 0xFFFFFF);
    std::string error;
    if (!ReadColorPalette1DBytes(palette, std::string_view(reinterpret_cast<const char*>(data), size), error))
        return 0;
    // A palette the reader accepts but that is not well formed is a finding, so the run stops.
    if (!palette.IsWellFormed())
        std::abort();
    // Positions below 0 and above 1 are looked up along with both ends, so that a lookup outside
    // the palette's range is run too.
    for (double p : {-1.0, 0.0, 0.1, 0.5, 0.9, 1.0, 2.0})
        palette.GetColor(p);
    // The palette is written back inside a version 1.0 root, as a palette file holds it.
    TXMLComplexElement root("UnitColorPalette1D");
    root.AddItem(std::make_unique<TXMLStringElement>("Version", "1.0"));
    auto element = std::make_unique<TXMLComplexElement>("ColorPalette1D");
    palette.WriteColorPalette1DXml(*element);
    root.AddItem(std::move(element));
    TColorPalette1DItem again(0x000000, 0xFFFFFF);
    // A refusal of the written bytes is let pass; only a palette that reads back must be well
    // formed.
    if (ReadColorPalette1DBytes(again, DocumentBytes(root, "_v1_0"), error) && !again.IsWellFormed())
        std::abort();
    return 0;
}
