#include "foundation/gui/SaveFileDialog.h"

#include "foundation/SaveFileName.h"
#include "foundation/gui/OKCancelDialogs.h"
#include "platform/MessageService.h"

#include <QDir>
#include <QFileInfo>

#include <utility>

namespace {

// The file as the dialog's messages name it: its own name in the folder the
// dialog shows, else its whole path, lest the name read as one in the folder
// shown. Qt cleans a path by its text, but ".." after a linked folder leads
// where the file system goes, which only the folder's real path tells; a
// folder the same by its real path is the one shown.
std::string ShownName(const QFileInfo& file, const QDir& shown)
{
    const QString folder = file.path(); // as typed, ".." and all
    const QString real = QFileInfo(folder).canonicalFilePath();
    const bool dotDot = folder.split('/').contains("..");
    const QString taken = dotDot && !real.isEmpty() ? real : QFileInfo(folder).absoluteFilePath();
    if (taken == shown.absolutePath() || (!real.isEmpty() && real == shown.canonicalPath()))
        return file.fileName().toStdString();
    return QDir(taken).filePath(file.fileName()).toStdString();
}

} // namespace

TSaveFileDialog::TSaveFileDialog(QWidget* parent, const QString& title, std::string filter,
                                 std::string defaultExtension)
    : QFileDialog(parent, title), filter(std::move(filter)), defaultExtension(std::move(defaultExtension))
{
    SetDialogWindowFlags(this);
    setOption(QFileDialog::DontUseNativeDialog);
    setAcceptMode(QFileDialog::AcceptSave);
    setFileMode(QFileDialog::AnyFile);
    setDefaultSuffix(QString::fromStdString(this->defaultExtension));
    // It opens without a file name: the document's own is not offered.
    selectFile(QString());
}

void TSaveFileDialog::accept()
{
    chosen.clear();
    const QStringList files = selectedFiles();
    const std::string caption = windowTitle().toStdString();
    if (files.size() > 1) {
        // Quoted names: a document is written under one name only.
        ShowMessage("Type one file name: a file is saved under one name.", caption, MsgIcon::Exclamation);
        return;
    }
    // No name, or a folder to go into: Qt's own handling.
    if (files.isEmpty() || QFileInfo(files.first()).isDir()) {
        QFileDialog::accept();
        return;
    }
    const std::string file = SaveFileName(files.first().toStdString(), filter, defaultExtension);
    const QFileInfo written(QString::fromStdString(file));
    if (written.isDir()) {
        ShowMessage(ShownName(written, directory()) + " is a folder: type another name.", caption,
                    MsgIcon::Exclamation);
        return;
    }
    if (askBeforeReplacing && written.exists() &&
        Messages().Show(ShownName(written, directory()) + " already exists.\nDo you want to replace it?", caption,
                        MsgIcon::Exclamation, MsgButtons::YesNoDefaultNo) != MsgAnswer::Yes)
        return;
    // Asked here about the file that is written: Qt asks nothing more, whatever
    // name it has. Should Qt still refuse the name, the dialog stays open.
    chosen = file;
    setOption(QFileDialog::DontConfirmOverwrite, true);
    QFileDialog::accept();
}
