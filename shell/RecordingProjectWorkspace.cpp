/*
 * A test workspace that stands in for the main window: each document is a TRecordedDocument whose
 * text is its content, kept in Documents in the order added. TRecordingKindFiles reads and writes
 * that text for one kind, preferring a copy beside the project over the document's own file when
 * opening. Public fields steer failures (FailOpen, FailCopyOf), whether files are read at all
 * (ReadsFiles) and which kinds refuse maximising (FixedSizeKinds). Every TFileUnit this code
 * receives is taken to be a TRecordedDocument made by Add.
 */
#include "shell/RecordingProjectWorkspace.h"

#include "platform/MessageService.h"
#include "platform/SafeFileWriter.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

// The content a document holds when nothing was read for it.
const char* const Missing = "<missing>";

// Leaves text unchanged on any failure, so the caller's default content stays.
bool ReadText(const std::string& fileName, std::string& text)
{
    std::error_code error;
    // A directory or a path that does not exist fails here rather than opening as an empty stream.
    if (!std::filesystem::is_regular_file(fileName, error))
        return false;
    // Binary mode keeps the bytes exactly as stored.
    std::ifstream in(fileName, std::ios::binary);
    if (!in)
        return false;
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

TRecordedDocument& Recorded(TFileUnit& unit)
{
    // A static cast: the unit must have come from Add, the only place shown that makes documents.
    return static_cast<TRecordedDocument&>(unit);
}

const TRecordedDocument& Recorded(const TFileUnit& unit)
{
    return static_cast<const TRecordedDocument&>(unit);
}

} // namespace

TRecordedDocument::TRecordedDocument(uint8_t kind, const std::string& name, const std::string& fileName,
                                     const std::string& content)
    : TFileUnit(kind), Content(content)
{
    Name = name;
    FileName = fileName;
}

TRecordingKindFiles::TRecordingKindFiles(TRecordingProjectWorkspace& workspace, uint8_t kind, const char* extension)
    : workspace(workspace), kind(kind), extension(extension)
{
}

bool TRecordingKindFiles::SaveOwnFile(TFileUnit& unit)
{
    return SaveToFile(unit, unit.GetFileName());
}

bool TRecordingKindFiles::SaveToFile(TFileUnit& unit, const std::string& fileName)
{
    return SafeFileWriter::WriteWhole(fileName, Recorded(unit).Content);
}

void TRecordingKindFiles::ClearChanged(TFileUnit& unit)
{
    Recorded(unit).Changed = false;
}

bool TRecordingKindFiles::NeedsProjectCopy(const TFileUnit& unit) const
{
    // A document with no file name always needs a copy, since the project could not find it
    // otherwise.
    return Recorded(unit).Changed || unit.HasNoFileName();
}

bool TRecordingKindFiles::SaveProjectCopy(TFileUnit& unit, const std::string& copyFileName, bool)
{
    // An empty FailCopyOf fails no copy, even of an unnamed document.
    if (!FailCopyOf.empty() && unit.GetName() == FailCopyOf) {
        // As a document's own save does: its message, then false.
        ShowMessage(FailCopyMessage, "File Error", MsgIcon::Stop);
        return false;
    }
    // The name is recorded before the write, so a write that fails is listed too.
    copiesWritten.push_back(copyFileName);
    return SafeFileWriter::WriteWhole(copyFileName, Recorded(unit).Content);
}

TFileUnit* TRecordingKindFiles::OpenFromProject(const std::string& fileName, const std::string& copyBase,
                                                std::string& error)
{
    // Checked before any file is touched, so every open of this kind fails while it is set.
    if (!FailOpen.empty()) {
        error = FailOpen;
        return nullptr;
    }
    std::string content = Missing;
    // The copy, formed as copyBase plus "." plus the extension, wins: copyBase "base" of the music
    // kind reads "base.qbm".
    const bool fromCopy = workspace.ReadsFiles && !copyBase.empty() && ReadText(copyBase + "." + extension, content);
    // The own file is tried only when no copy was read; if both fail the content stays
    // "<missing>".
    if (workspace.ReadsFiles && !fromCopy && !fileName.empty())
        ReadText(fileName, content);
    // Named "Opened" here; CreateProjectWindows then sets the name the project gives.
    TRecordedDocument& document = workspace.Add(kind, "Opened", fileName, content);
    document.CopyBase = copyBase;
    // A document read from a copy holds changes its own file has not.
    document.Changed = !copyBase.empty();
    // What came from a copy is copied again when written back.
    if (!copyBase.empty())
        document.SetTempFileNumber(static_cast<int32_t>(workspace.Documents.size()) - 1);
    return &document;
}

TRecordingProjectWorkspace::TRecordingProjectWorkspace()
{
    // Each kind gets its own files object, with the extension its copies bear.
    const std::pair<uint8_t, const char*> kindsAndExtensions[] = {
        {UnitKindWave, "wav"}, {UnitKindMusic, "qbm"}, {UnitKindFactory, "qbf"}, {UnitKindPlayers, "qby"}};
    for (const auto& [kind, extension] : kindsAndExtensions)
        kinds[kind] = std::make_unique<TRecordingKindFiles>(*this, kind, extension);
    built[UnitKindWave] = true;
    built[UnitKindMusic] = true;
    built[UnitKindFactory] = true;
    // Index 0 of built stays false, so kind 0 gets no files.
    built[UnitKindPlayers] = true;
}

TRecordingProjectWorkspace::~TRecordingProjectWorkspace() = default;

std::vector<TFileUnit*> TRecordingProjectWorkspace::ProjectDocuments() const
{
    std::vector<TFileUnit*> units;
    for (const auto& document : Documents)
        units.push_back(document.get());
    return units;
}

TWindowPlacement TRecordingProjectWorkspace::GetWindowPlacement(const TFileUnit& unit) const
{
    return Recorded(unit).Placement;
}

void TRecordingProjectWorkspace::SetWindowPlacement(TFileUnit& unit, const TWindowPlacement& placement)
{
    Recorded(unit).Placement = placement;
}

bool TRecordingProjectWorkspace::MaximiseWindow(TFileUnit& unit)
{
    if (FixedSizeKinds.count(unit.GetKind()))
        return false;
    Recorded(unit).Placement.State = windowStateMaximized;
    return true;
}

TDocumentKindFiles* TRecordingProjectWorkspace::KindFiles(uint8_t kind)
{
    // A kind past the array or not built gets null, which ReadWindowEntry turns into a refusal.
    if (kind >= built.size() || !built[kind])
        return nullptr;
    return kinds.at(kind).get();
}

TRecordedDocument& TRecordingProjectWorkspace::Add(uint8_t kind, const std::string& name,
                                                   const std::string& fileName, const std::string& content)
{
    Documents.push_back(std::make_unique<TRecordedDocument>(kind, name, fileName, content));
    return *Documents.back();
}

TRecordedDocument* TRecordingProjectWorkspace::Document(size_t index) const
{
    return index < Documents.size() ? Documents[index].get() : nullptr;
}

void TRecordingProjectWorkspace::SetKindBuilt(uint8_t kind, bool isBuilt)
{
    // Only the four kinds given files objects can be switched.
    if (kind < built.size() && kinds.count(kind))
        built[kind] = isBuilt;
}
