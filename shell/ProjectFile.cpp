/*
 * Writes the workspace as a Project XML tree and reads such trees back into windows. A read runs
 * in stages: the token reader yields the tokens and a version, MatchProject matches them against
 * that version's grammar into a holder tree, and ReadProjectLayout walks the tree into a
 * TProjectLayout of checked window entries. CreateProjectWindows changes the workspace only after
 * every entry is accepted: it places the frame, sets the dialogs and opens the documents, and
 * maximises a window only once all stand. The grammars are built once in a function-local static
 * that the grammar matches draw on.
 */
#include "shell/ProjectFile.h"

#include "foundation/GuiMessages.h"
#include "foundation/QuotedText.h"
#include "foundation/values/GetNumberValue.h"
#include "foundation/values/unitInteger.h"
#include "foundation/xml/XMLStringElement.h"
#include "shell/DocumentKindFiles.h"
#include "shell/ModelessDialogs.h"
#include "shell/ProjectTempFiles.h"
#include "shell/ProjectWorkspace.h"
#include "wave/document/FileUnit.h"
#include "wave/view/GrammarBuilder.h"
#include "wave/view/ViewXml.h"

#include <algorithm>
#include <array>
#include <optional>
#include <unordered_set>
#include <vector>

namespace {

// ---------------------------------------------------------------- names

struct TDocumentElement {
    // The unit kind the entry maps; DocumentElementOfKind looks entries up by it.
    uint8_t kind;
    const char* element; // in the project file
    const char* word;    // in messages
};

// Element and word differ only for the players kind, which the file calls PlayerSet.
constexpr std::array<TDocumentElement, 4> DocumentElements = {{
    {UnitKindWave, "Wave", "Wave"},
    {UnitKindMusic, "Music", "Music"},
    {UnitKindFactory, "Factory", "Factory"},
    {UnitKindPlayers, "PlayerSet", "Players"},
}};

// Linear search over the four entries; null for a kind none of them has.
const TDocumentElement* DocumentElementOfKind(uint8_t kind)
{
    for (const TDocumentElement& each : DocumentElements)
        if (each.kind == kind)
            return &each;
    return nullptr;
}

// The grammars admit only these four element names, so the fallback to the first entry is reached
// only past a failed assertion.
const TDocumentElement& DocumentElementNamed(const std::string& name)
{
    for (const TDocumentElement& each : DocumentElements)
        if (name == each.element)
            return each;
    QB_ASSERT(!"document element allowed by the grammar");
    return DocumentElements[0];
}

// Indexed by TWindowState: Normal 0, Minimized 1, Maximized 2, so a state's value is its element's
// position.
constexpr std::array<const char*, 3> StateElements = {"Normal", "Minimized", "Maximized"};

// ---------------------------------------------------------------- grammars

struct TProjectGrammars {
    // Holds NoNameCounter and no ModelessDialogs, and its windows hold no PlayerSet.
    TDTDItemPtr v80;
    // Like 8.0 without NoNameCounter.
    TDTDItemPtr v90;
    // The written version: adds ModelessDialogs after Frame and PlayerSet among the window
    // documents.
    TDTDItemPtr v91;
};

// The element grammars the versions share are built once and used by all three.
const TProjectGrammars& ProjectGrammars()
{
    using namespace GrammarBuilder;
    // The lambda runs once, on the first call; the language makes that initialisation happen a
    // single time even with concurrent callers.
    static const TProjectGrammars grammars = [] {
        TDTDItemPtr left = Text("Left");
        TDTDItemPtr top = Text("Top");
        TDTDItemPtr width = Text("Width");
        TDTDItemPtr height = Text("Height");
        TDTDItemPtr state = Choice({Empty("Normal"), Empty("Minimized"), Empty("Maximized")});
        TDTDItemPtr frame = Element("Frame", Sequence({left, top, width, height, state}));
        // Both are optional here, so a window naming neither matches; ReadWindowEntry refuses that
        // case later.
        TDTDItemPtr where = Sequence({Optional(Text("File")), Optional(Text("TempFile"))});
        TDTDItemPtr wave = Element("Wave", where);
        TDTDItemPtr music = Element("Music", where);
        TDTDItemPtr factory = Element("Factory", where);
        TDTDItemPtr playerSet = Element("PlayerSet", where);
        // Name is optional; the placement then follows the same five items as Frame.
        TDTDItemPtr placement = Sequence({Optional(Text("Name")), left, top, width, height, state});

        TDTDItemPtr window90 = Element("Window", Sequence({Choice({wave, music, factory}), placement}));
        TDTDItemPtr window91 = Element("Window", Sequence({Choice({wave, music, factory, playerSet}), placement}));
        // The dialogs appear in this fixed order, each at most once; ReadModelessDialogsXml relies
        // on that order.
        TDTDItemPtr dialogs = Element("ModelessDialogs", Sequence({
                                                             Optional(Element("DlgSelZoom", Sequence({left, top}))),
                                                             Optional(Element("DlgMusStave", Sequence({left, top}))),
                                                             Optional(Element("DlgMusTree",
                                                                              Sequence({left, top, width, height}))),
                                                             Optional(Element("DlgEditName",
                                                                              Sequence({left, top, width}))),
                                                         }));
        TDTDItemPtr version = Text("Version");
        TProjectGrammars built;
        built.v80 = Element("Project", Sequence({version, Text("NoNameCounter"), frame, RepeatMin0(window90)}));
        built.v90 = Element("Project", Sequence({version, frame, RepeatMin0(window90)}));
        built.v91 = Element("Project", Sequence({version, frame, dialogs, RepeatMin0(window91)}));
        return built;
    }();
    return grammars;
}

// The grammar of a version; null for a version no grammar reads.
TDTDItemPtr GrammarOfVersion(const std::string& version)
{
    const TProjectGrammars& grammars = ProjectGrammars();
    // Exact string comparison: "9.10" or "9" gets no grammar.
    if (version == "8.0")
        return grammars.v80;
    if (version == "9.0")
        return grammars.v90;
    if (version == "9.1")
        return grammars.v91;
    return nullptr;
}

std::string BadVersion(const std::string& version)
{
    return "Unknown version " + QuotedText(version) + " found in project file.";
}

std::string Position(int32_t line, int32_t column)
{
    return "At line " + std::to_string(line) + ", column " + std::to_string(column + 1) + ": ";
}

// ---------------------------------------------------------------- writing

void WritePlacementXml(const TWindowPlacement& placement, TXMLComplexElement& parent)
{
    unitInteger(placement.Left, EHNone).WriteXml("Left", parent);
    unitInteger(placement.Top, EHNone).WriteXml("Top", parent);
    unitInteger(placement.Width, EHNone).WriteXml("Width", parent);
    unitInteger(placement.Height, EHNone).WriteXml("Height", parent);
    // A state outside 0 to 2 is written as Normal; a State of 7 writes the Normal element.
    const size_t state = placement.State < StateElements.size() ? placement.State : windowStateNormal;
    WriteEmptyElement(StateElements[state], parent);
}

std::unique_ptr<TXMLComplexElement> WriteModelessDialogsXml(const TModelessDialogs& dialogs)
{
    // Written even when no dialog is visible, since the 9.1 grammar requires the element.
    auto element = std::make_unique<TXMLComplexElement>("ModelessDialogs");
    // In kind order, which is the order of the file.
    for (int kind = 0; kind < ModelessDialogKindCount; ++kind) {
        const auto dialog = static_cast<TModelessDialogKind>(kind);
        if (!dialogs.IsDialogVisible(dialog))
            continue;
        // An element of another name would make the file unreadable.
        std::unique_ptr<TXMLItem> item = dialogs.WriteProjectXml(dialog);
        // A null item adds nothing; a wrongly named one is dropped under QB_CHECK.
        if (item && QB_CHECK(item->GetElement() == ModelessDialogInfo(dialog).element))
            element->AddItem(std::move(item));
    }
    return element;
}

// ---------------------------------------------------------------- reading

// One Window element, read and checked before any window opens.
struct TWindowEntry {
    // Points into DocumentElements, so it stays valid for the program's life.
    const TDocumentElement* document = nullptr;
    // The workspace's per-kind object, later asked to open the document.
    TDocumentKindFiles* files = nullptr;
    std::string fileName;
    // Kept as text; IsCopyNumber has checked it to be digits only.
    std::string tempNumber;
    std::string copyBase; // the saved copy's path without extension, when there is a copy
    const TXMLItem* where = nullptr; // the last of File and TempFile, for a failure's position
    std::string name;
    TWindowPlacement placement;
};

// Always returns false, so a caller can write return Fail(...); the position comes from the item
// where the read stopped.
bool Fail(const TXMLItem* at, const std::string& message, std::string& error, int32_t& line, int32_t& column)
{
    line = at->GetLine();
    column = at->GetColumn();
    error = message;
    return false;
}

bool IsCopyNumber(const std::string& text)
{
    // At most nine decimal digits, so the number stays below 2^31; an empty text, a sign or "../x"
    // is refused.
    return !text.empty() && text.size() <= 9 &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Left, Top, Width, Height and the state, from the Left element on. The
// numbers go through their own parser; the whole placement or nothing.
bool ReadPlacementXml(const TXMLItem* left, TWindowPlacement& placement, std::string& error, int32_t& line,
                      int32_t& column)
{
    // Read into a local and copied out only at the end, so a failure leaves the caller's placement
    // unchanged.
    TWindowPlacement read;
    const TXMLItem* item = ExpectElement(left, "Left");
    for (int32_t* number : {&read.Left, &read.Top, &read.Width, &read.Height}) {
        // On failure GetNumberValue has already filled error, line and column.
        if (!GetNumberValue(*item, *number, error, line, column))
            return false;
        item = item->GetNext();
    }
    // The grammar guarantees one of the three state elements follows Height; its index is the
    // TWindowState value.
    read.State = static_cast<TWindowState>(WhichElement(item, {"Normal", "Minimized", "Maximized"}));
    placement = read;
    return true;
}

bool ReadWindowEntry(TProjectWorkspace& workspace, const TXMLItem* window, TWindowEntry& entry, std::string& error,
                     int32_t& line, int32_t& column)
{
    // The grammar ensures the first child of Window is one of the document elements.
    const TXMLItem* documentElement = ExpectElement(window, "Window")->GetFirst();
    entry.document = &DocumentElementNamed(documentElement->GetElement());
    entry.files = workspace.KindFiles(entry.document->kind);
    // A kind the workspace has not built refuses the whole project before any window opens.
    if (!entry.files)
        return Fail(documentElement,
                    std::string("A ") + entry.document->word + " window cannot be opened in this version.", error,
                    line, column);
    const TXMLItem* item = documentElement->GetFirst();
    // An empty text names nothing.
    if (IsElement(item, "File")) {
        // An empty File text keeps fileName empty and does not set where.
        entry.fileName = item->GetValue();
        if (!entry.fileName.empty())
            entry.where = item;
        item = item->GetNext();
    }
    if (IsElement(item, "TempFile")) {
        entry.tempNumber = item->GetValue();
        // The writer writes the copy's number; anything else could name a
        // file outside the project's folder.
        if (!IsCopyNumber(entry.tempNumber))
            return Fail(item, "In TempFile: \"" + entry.tempNumber + "\" is not the number of a copy.", error, line,
                        column);
        // TempFile comes after File, so where ends on the later of the two.
        entry.where = item;
    }
    // A hand-made file can name no place at all; the writer never does.
    if (!entry.where)
        return Fail(documentElement,
                    std::string("The ") + entry.document->element +
                        " element names neither a File nor a TempFile: its document cannot be found.",
                    error, line, column);
    // Name and the placement are siblings of the document element inside Window, not its children.
    const TXMLItem* next = documentElement->GetNext();
    if (IsElement(next, "Name")) {
        entry.name = next->GetValue();
        next = next->GetNext();
    }
    return ReadPlacementXml(next, entry.placement, error, line, column);
}

// Shows each dialog whose element is there and lets it place itself, and hides the others.
void ReadModelessDialogsXml(TModelessDialogs& dialogs, const TXMLItem& element)
{
    // The item advances only when it matches the current kind, so each element is matched against
    // the kinds in turn.
    const TXMLItem* item = element.GetFirst();
    for (int kind = 0; kind < ModelessDialogKindCount; ++kind) {
        const auto dialog = static_cast<TModelessDialogKind>(kind);
        if (IsElement(item, ModelessDialogInfo(dialog).element)) {
            std::string error;
            int32_t line = 0;
            int32_t column = 0;
            // A bad number leaves that dialog where it is and the rest as they are.
            if (!dialogs.ReadProjectXml(dialog, *item, error, line, column))
                return;
            item = item->GetNext();
        } else {
            // A dialog without an element is hidden, which is how a project closes a dialog it
            // found shown.
            dialogs.ShowDialog(dialog, false);
        }
    }
}

// What a Project element holds, read and checked before anything opens.
struct TProjectLayout {
    // Empty when the Frame holds a bad number; the rest of the project still reads.
    std::optional<TWindowPlacement> frame; // none after a bad number
    // Null for 8.0 and 9.0, whose grammars have no dialogs; points into the matched tree.
    const TXMLItem* dialogs = nullptr;
    // In file order, which is the order windows are opened.
    std::vector<TWindowEntry> windows;
};

bool ReadProjectLayout(TProjectWorkspace& workspace, const std::string& version, const TXMLItem& project,
                       std::string& error, int32_t& line, int32_t& column, const std::string& projectFileName,
                       TProjectLayout& layout)
{
    // The grammar makes Version the first child, so ExpectElement only asserts.
    const TXMLItem* item = ExpectElement(project.GetFirst(), "Version")->GetNext();
    // An old counter of unnamed windows; nothing of it is used.
    if (IsElement(item, "NoNameCounter"))
        item = item->GetNext();
    const TXMLItem* frame = ExpectElement(item, "Frame");
    item = item->GetNext();
    // Only 9.1 reaches here besides 8.0 and 9.0, and its grammar requires ModelessDialogs after
    // Frame.
    if (version != "8.0" && version != "9.0") {
        layout.dialogs = ExpectElement(item, "ModelessDialogs");
        item = item->GetNext();
    }

    // Everything after the optional dialogs is a Window, by the grammar.
    for (; item; item = item->GetNext()) {
        TWindowEntry entry;
        if (!ReadWindowEntry(workspace, item, entry, error, line, column))
            return false;
        // Only a window with a TempFile gets a copy base; a failure to form it is reported at that
        // window's File or TempFile item.
        if (!entry.tempNumber.empty() && !ProjectCopyBase(projectFileName, entry.tempNumber, entry.copyBase, error))
            return Fail(entry.where, error, error, line, column);
        layout.windows.push_back(std::move(entry));
    }

    // The frame is read with its own error and position, so a bad frame number never fails the
    // read or alters the caller's error.
    TWindowPlacement framePlacement;
    std::string frameError;
    int32_t frameLine = 0;
    int32_t frameColumn = 0;
    if (ReadPlacementXml(frame->GetFirst(), framePlacement, frameError, frameLine, frameColumn))
        layout.frame = framePlacement;
    return true;
}

// The Project element of the tokens, matched into the holder by the grammar
// of its version; null with the reason when they do not match.
const TXMLItem* MatchProject(const TXMLToken& document, const std::string& version, TXMLComplexElement& holder,
                             std::string& error)
{
    // A file that could not be read or tokenised reports the reader's own message.
    if (document.GetTokenKind() == xmlTokenError) {
        error = document.GetErrorText();
        return nullptr;
    }
    const TDTDItemPtr grammar = GrammarOfVersion(version);
    if (!grammar) {
        error = BadVersion(version);
        return nullptr;
    }
    const TXMLToken* cursor = &document;
    bool fatal = false;
    // On a mismatch the grammar's Match leaves its reason in error.
    if (!grammar->Match(holder, cursor, error, fatal))
        return nullptr;
    // The returned item lives in holder, so it is valid only while the caller's holder lives.
    const TXMLItem* project = ExpectElement(holder.GetFirst(), "Project");
    // The token reader takes the last Version text anywhere; the element must agree.
    const TXMLItem* versionElement = ExpectElement(project->GetFirst(), "Version");
    // A version taken from elsewhere in the file than this element is refused with that element's
    // value in the message.
    if (versionElement->GetValue() != version) {
        error = BadVersion(versionElement->GetValue());
        return nullptr;
    }
    return project;
}

TProjectReadResult ReadTokens(TProjectWorkspace& workspace, const TXMLToken& document, const std::string& version,
                              const std::string& fileName, std::string& error)
{
    // Owns the matched tree for the whole of the window creation that follows.
    TXMLComplexElement holder("");
    const TXMLItem* project = MatchProject(document, version, holder, error);
    if (!project)
        return projectNotRead;
    int32_t line = 0;
    int32_t column = 0;
    std::string message;
    if (!CreateProjectWindows(workspace, version, *project, message, line, column, fileName)) {
        // Only window failures carry a position; grammar and version failures leave error without
        // one.
        error = Position(line, column) + message;
        // Closes every document window, including any that were open before the read.
        workspace.CloseAllWindowsQuietly();
        return projectNotRead;
    }
    return projectRead;
}

} // namespace

const char* DocumentKindWord(uint8_t kind)
{
    const TDocumentElement* element = DocumentElementOfKind(kind);
    // "document" for a kind no entry has.
    return element ? element->word : "document";
}

void BuildProjectGrammar()
{
    // The result is discarded; the call only forces the static grammars to be built now rather
    // than on the first read.
    ProjectGrammars();
}

std::unique_ptr<TXMLComplexElement> BuildProjectXml(TProjectWorkspace& workspace, bool exportProject)
{
    auto project = std::make_unique<TXMLComplexElement>("Project");
    // Written in the 9.1 grammar's order: Version, Frame, ModelessDialogs, then the windows.
    project->AddItem(std::make_unique<TXMLStringElement>("Version", ProjectVersion));
    auto frame = std::make_unique<TXMLComplexElement>("Frame");
    WritePlacementXml(workspace.GetFramePlacement(), *frame);
    project->AddItem(std::move(frame));
    project->AddItem(WriteModelessDialogsXml(workspace.GetModelessDialogs()));
    for (TFileUnit* unit : workspace.ProjectDocuments()) {
        // A null unit or one of an unknown kind is skipped, leaving its window out of the file.
        const TDocumentElement* kind = unit ? DocumentElementOfKind(unit->GetKind()) : nullptr;
        if (!QB_CHECK(kind != nullptr))
            continue;
        auto document = std::make_unique<TXMLComplexElement>(kind->element);
        // An export omits File; the TempFile written by the unit is then the only place the window
        // names.
        if (!exportProject)
            if (std::unique_ptr<TXMLItem> file = unit->WriteFileXml())
                document->AddItem(std::move(file));
        if (std::unique_ptr<TXMLItem> temp = unit->WriteTempFileXml())
            document->AddItem(std::move(temp));
        auto window = std::make_unique<TXMLComplexElement>("Window");
        window->AddItem(std::move(document));
        // The library cannot read an empty text back: no name, no element.
        if (!unit->GetName().empty())
            window->AddItem(std::make_unique<TXMLStringElement>("Name", unit->GetName()));
        WritePlacementXml(workspace.GetWindowPlacement(*unit), *window);
        project->AddItem(std::move(window));
    }
    return project;
}

TProjectReadResult ReadProjectFile(TProjectWorkspace& workspace, const std::string& fileName, std::string& error)
{
    std::string version;
    // The token reader fills version as it reads the file.
    TXMLToken document(fileName, version);
    return ReadTokens(workspace, document, version, fileName, error);
}

TProjectReadResult ReadProjectBytes(TProjectWorkspace& workspace, std::string_view bytes,
                                    const std::string& fileName, std::string& error)
{
    std::string version;
    // The bytes are read like a file, while fileName still serves to locate the copies beside the
    // project.
    TXMLToken document(TXMLBytes{bytes}, version);
    return ReadTokens(workspace, document, version, fileName, error);
}

std::optional<TWindowPlacement> ReadProjectFramePlacement(TProjectWorkspace& workspace, const std::string& fileName)
{
    std::string version;
    TXMLToken document(fileName, version);
    TXMLComplexElement holder("");
    std::string error;
    const TXMLItem* project = MatchProject(document, version, holder, error);
    int32_t line = 0;
    int32_t column = 0;
    TProjectLayout layout;
    // Goes through the same checks as a real read, including each window's kind and copy base, but
    // opens no document.
    if (!project || !ReadProjectLayout(workspace, version, *project, error, line, column, fileName, layout))
        return std::nullopt;
    return layout.frame;
}

bool CreateProjectWindows(TProjectWorkspace& workspace, const std::string& version, const TXMLItem& project,
                          std::string& error, int32_t& line, int32_t& column, const std::string& projectFileName)
{
    // Every window is read and checked before anything changes.
    TProjectLayout layout;
    // Any refusal here returns before the frame, the dialogs or any window has changed.
    if (!ReadProjectLayout(workspace, version, project, error, line, column, projectFileName, layout))
        return false;
    // A bad number in the frame leaves the main window where it is.
    if (layout.frame)
        workspace.SetFramePlacement(*layout.frame);
    if (layout.dialogs)
        ReadModelessDialogsXml(workspace.GetModelessDialogs(), *layout.dialogs);
    const std::vector<TWindowEntry>& windows = layout.windows;

    // The names the open documents bear, kept as windows open, so that no
    // window's name is looked up by a walk over all the others.
    std::unordered_set<std::string> taken;
    // Seeded with the names of documents already open, so a project window cannot take a name in
    // use.
    for (const TFileUnit* unit : workspace.ProjectDocuments())
        if (!unit->GetName().empty())
            taken.insert(unit->GetName());
    std::string lastName;
    std::vector<TFileUnit*> opened;
    for (const TWindowEntry& entry : windows) {
        // Cleared so that OpenFromProject's message does not follow an earlier one.
        error.clear();
        TFileUnit* unit = entry.files->OpenFromProject(entry.fileName, entry.copyBase, error);
        if (!unit)
            return Fail(entry.where, error, error, line, column);
        std::string name = entry.name;
        // A duplicate name is reported and the window opens unnamed; the insert claims the name
        // for later windows.
        if (!name.empty() && !taken.insert(name).second) {
            TGuiMessages().ErrorProjectWindowNameExists(name, entry.fileName);
            name.clear();
        }
        unit->SetName(name);
        // Each window opened takes the one before out of maximised: maximised
        // only once all stand.
        TWindowPlacement placement = entry.placement;
        if (placement.State == windowStateMaximized)
            placement.State = windowStateNormal;
        workspace.SetWindowPlacement(*unit, placement);
        // Every entry either pushes here or returns, so opened[n] is the unit of windows[n].
        opened.push_back(unit);
        lastName = name;
    }
    // The area has one maximised window: the last stored so that can be.
    for (size_t n = windows.size(); n-- > 0;)
        if (windows[n].placement.State == windowStateMaximized && workspace.MaximiseWindow(*opened[n]))
            break;
    // Every window at its size, the wave panes take their split and zoom.
    for (size_t n = 0; n < windows.size(); ++n)
        windows[n].files->ProjectWindowPlaced(*opened[n]);
    // The last window's name, possibly empty; empty also when the project has no windows.
    workspace.UnitNameChanged(lastName);
    return true;
}
