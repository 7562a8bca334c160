#include "wave/window/gui/MDIChildQuarbel.h"

#include "foundation/gui/CustomCursors.h"
#include "platform/MessageService.h"
#include "wave/document/FileUnit.h"
#include "wave/window/ChildTexts.h"
#include "wave/window/gui/MainFormGuiAccess.h"

#include <QCloseEvent>
#include <QMdiArea>

namespace {

bool StandsNormal(Qt::WindowStates states)
{
    return !(states & (Qt::WindowMaximized | Qt::WindowMinimized));
}

} // namespace

TMDIChildQuarbel::TMDIChildQuarbel(MainFormGuiAccess& mainForm) : QMdiSubWindow(nullptr), Main(mainForm)
{
    setAttribute(Qt::WA_DeleteOnClose);
    // The area maximises a window it activates while another is maximised,
    // and restores that one; a window of fixed size comes up normal in front
    // of it instead. The area reads the option when this signal reaches it,
    // after this window: it connects when the window is added.
    connect(this, &QMdiSubWindow::aboutToActivate, this, [this] {
        if (QMdiArea* area = mdiArea())
            area->setOption(QMdiArea::DontMaximizeSubWindowOnActivation, !CanMaximise());
    });
}

// The subclass has deleted the document already.
TMDIChildQuarbel::~TMDIChildQuarbel() = default;

void TMDIChildQuarbel::SetFileUnit(TFileUnit* unit)
{
    FileUnit = unit;
    if (unit)
        unit->SetWindow(this);
}

void TMDIChildQuarbel::UpdateChildCaption()
{
    const std::string name = FileUnit ? FileUnit->GetName() : std::string();
    const std::string file = FileUnit ? FileUnit->GetFileName() : std::string();
    setWindowTitle(QString::fromStdString(ChildCaption(name, file)));
}

void TMDIChildQuarbel::NameChanged(const std::string&)
{
    UpdateChildCaption();
}

unsigned char TMDIChildQuarbel::GetKind() const
{
    return FileUnit ? FileUnit->GetKind() : 0;
}

std::string TMDIChildQuarbel::GetUnitName() const
{
    return FileUnit ? FileUnit->GetName() : std::string();
}

std::string TMDIChildQuarbel::GetSaveQuestion() const
{
    return SaveQuestion(GetKind(), GetUnitName(), FileUnit ? FileUnit->GetFileName() : std::string());
}

void TMDIChildQuarbel::SetCursor(int cursorNumber)
{
    CursorNumber = cursorNumber;
    setCursor(ScreenCursor(cursorNumber));
}

void TMDIChildQuarbel::FillCommandState(TCommandSnapshot&) const {}

void TMDIChildQuarbel::EvFormOnActivate()
{
    Main.SetModelessDialogActive(false);
    Main.WindowActivated(this);
}

bool TMDIChildQuarbel::FormCloseQuery()
{
    // What is typed for the document and not yet left counts before the
    // question; a value refused keeps the window open.
    if (!Main.TakePendingEdits(FileUnit))
        return false;
    if (!NeedsSaving())
        return true;
    switch (Messages().Show(GetSaveQuestion(), SaveQuestionCaption, MsgIcon::Question, MsgButtons::YesNoCancel)) {
    case MsgAnswer::Yes: return SaveDocument();
    case MsgAnswer::No: return true;
    default: return false;
    }
}

void TMDIChildQuarbel::FormClose()
{
    // The last window closing leaves no window active: status bar and keys cleared.
    if (Main.CountChildWindows() == 1)
        Main.NoWindowActivated();
    Main.SetClosingWindow(this);
}

QSize TMDIChildQuarbel::LeastSize() const
{
    // The area's own rule for a drag of the window's edge.
    return minimumSize().isNull() ? minimumSizeHint() : minimumSize();
}

QRect TMDIChildQuarbel::NormalGeometry() const
{
    return StandsNormal(windowState()) || !KeptNormal.isValid() ? geometry() : KeptNormal;
}

bool TMDIChildQuarbel::event(QEvent* event)
{
    // Asked to leave normal, the window still stands at its normal place: the
    // area moves it only once this change reaches it. Moves and resizes tell
    // no normal place: the area resizes a maximised window with its state
    // cleared for the moment, and sets it again after (an override).
    if (event->type() == QEvent::WindowStateChange) {
        const auto* change = static_cast<QWindowStateChangeEvent*>(event);
        if (!change->isOverride() && StandsNormal(change->oldState()))
            KeptNormal = geometry();
    }
    return QMdiSubWindow::event(event);
}

void TMDIChildQuarbel::closeEvent(QCloseEvent* event)
{
    if (Closing) {
        QMdiSubWindow::closeEvent(event);
        return;
    }
    if (!FormCloseQuery()) {
        event->ignore();
        return;
    }
    FormClose();
    QMdiSubWindow::closeEvent(event);
    if (!event->isAccepted())
        Closing = false;
    Main.RequestUpdate();
}
