// Feeds arbitrary bytes through the players file reader, and through the
// reader of the players that old music files keep in their note groups. What
// either accepts must be savable, must be written, read again and written
// again to the same bytes, and must duplicate to the same bytes. Only a value
// too close to 0 dB (or #, or octave) to show may settle: it is written "-0",
// its sign kept, and reads back as 0 exactly.
#include "foundation/xml/DTDGrammar.h"
#include "foundation/xml/XMLComplexElement.h"
#include "foundation/xml/XMLDocumentWriter.h"
#include "fuzz/FuzzMessages.h"
#include "music/PlayersFile.h"
#include "music/UnitPlayers.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

// The text with every value written "-0" written "0"; names stay as they are.
std::string Settled(std::string text)
{
    for (const char* value : {"BalanceFactor", "BasicFreq", "FreqFactor", "FreqUp", "ResFactor", "VolumeFactor"}) {
        const std::string negative = "<" + std::string(value) + ">-0";
        for (size_t at = text.find(negative); at != std::string::npos; at = text.find(negative, at + 1)) {
            const char next = at + negative.size() < text.size() ? text[at + negative.size()] : '\0';
            if (next == ' ' || next == '<')
                text.erase(at + negative.size() - 2, 1);
        }
    }
    return text;
}

std::string Written(const TUnitPlayers& set)
{
    return DocumentBytes(*set.BuildPlayersXml(), PlayersFileSuffix);
}

// What an accepted set must stand: saving, writing, duplicating.
std::string CheckAccepted(const TUnitPlayers& set)
{
    if (!set.FindUnsavableItem().empty())
        std::abort();
    std::string written = Written(set);
    TUnitPlayers copy("Copy 1 of Players 1", "");
    std::string error;
    if (!copy.DuplicatePlayers(set, error) || Settled(Written(copy)) != Settled(written))
        std::abort();
    return written;
}

bool ReadInto(std::string_view bytes, std::string& written)
{
    TUnitPlayers set("Players 1", "");
    std::string error;
    if (!set.LoadPlayersBytes(bytes, error))
        return false;
    written = CheckAccepted(set);
    return true;
}

// The bytes as the player of an old note group: a CompoundPlayer of sampler
// elements, converted twice into a set.
bool ReadOldPlayer(std::string_view bytes, std::string& written)
{
    std::string version;
    TXMLToken tokens(TXMLBytes{bytes}, version);
    if (tokens.GetTokenKind() == xmlTokenError)
        return false;
    TXMLComplexElement root("Root");
    const TXMLToken* cursor = &tokens;
    std::string error;
    bool fatal = false;
    if (!OldCompoundPlayerGrammar()->Match(root, cursor, error, fatal) || !root.GetFirst())
        return false;
    TUnitPlayers set("Players for converted Music 1", "");
    std::string name;
    int32_t line = 0;
    int32_t column = 0;
    for (int i = 1; i <= 2; ++i) {
        if (!set.AddConvertedPlayer(*root.GetFirst(), name, error, line, column))
            return false;
        if (name != "Player " + std::to_string(i))
            std::abort();
    }
    written = CheckAccepted(set);
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    InstallFuzzMessages();
    static bool installed = (TUnitPlayers::BuildPlayersGrammar(), true);
    (void)installed;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::string written;
    if (ReadInto(bytes, written) || ReadOldPlayer(bytes, written)) {
        // An accepted file written back reads back equal.
        std::string again;
        if (!ReadInto(written, again) || again != Settled(written))
            std::abort();
    }
    return 0;
}
