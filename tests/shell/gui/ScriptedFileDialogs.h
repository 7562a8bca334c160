#pragma once
#include "foundation/gui/ExecDialog.h"
#include "foundation/gui/SaveFileDialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QTest>

#include <string>
#include <vector>

// The user's answer to a file dialog shown in folder: text in its name field
// (quoted names too), then Return in the field, which has the focus when the
// dialog opens; gives the dialog's result. A dialog that stays open is rejected.
inline int AnswerFileDialog(QFileDialog& dialog, const std::string& folder, const QString& text)
{
    dialog.setDirectory(QString::fromStdString(folder));
    dialog.selectFile(text);
    dialog.show();
    dialog.activateWindow();
    if (!QTest::qWaitForWindowActive(&dialog) || !QTest::qWaitFor([&] { return dialog.focusWidget() != nullptr; })) {
        ADD_FAILURE() << "the file dialog did not take the focus";
        return QDialog::Rejected;
    }
    QTest::keyClick(dialog.focusWidget(), Qt::Key_Return);
    const int result = dialog.isVisible() ? static_cast<int>(QDialog::Rejected) : dialog.result();
    dialog.hide();
    return result;
}

// Plays the user's part in the file dialogs a command opens: notes each
// dialog's title and picks the answer in it (an empty answer cancels). A save
// dialog is accepted as by its OK button, so it settles the file it writes.
class ScriptedFileDialogs {
public:
    ScriptedFileDialogs()
    {
        previous = SetDialogScript([this](QDialog& dialog) {
            asked.push_back(dialog.windowTitle().toStdString());
            auto* files = qobject_cast<QFileDialog*>(&dialog);
            if (!files || answer.empty())
                return static_cast<int>(QDialog::Rejected);
            files->selectFile(QString::fromStdString(answer));
            if (files->acceptMode() != QFileDialog::AcceptSave)
                return static_cast<int>(QDialog::Accepted);
            // Every save dialog of the program settles its file one way.
            auto* save = qobject_cast<TSaveFileDialog*>(files);
            if (!save) {
                ADD_FAILURE() << "\"" << asked.back() << "\" is not the program's save dialog";
                return static_cast<int>(QDialog::Rejected);
            }
            save->accept();
            return save->result();
        });
    }
    ~ScriptedFileDialogs() { SetDialogScript(previous); }
    ScriptedFileDialogs(const ScriptedFileDialogs&) = delete;
    ScriptedFileDialogs& operator=(const ScriptedFileDialogs&) = delete;

    std::string answer;
    std::vector<std::string> asked;

private:
    TDialogScript previous;
};
