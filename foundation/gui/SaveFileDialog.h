#pragma once
#include <QFileDialog>

#include <string>

// A save dialog (not the platform's own: the same dialog everywhere) that
// writes only names the program opens again: a name whose extension is none of
// the filter's gets the default extension (SaveFileName). The file to write is
// settled when the user accepts, and the question about replacing a file is
// asked about that file and no other: Qt's own check, which sees the name
// before the extension is added, is never used. A file outside the folder
// shown is named there by its whole path. The name filters shown are set by
// the caller.
class TSaveFileDialog : public QFileDialog {
    Q_OBJECT
public:
    // filter: "description|pattern" pairs or Qt's "description (patterns);;..."
    TSaveFileDialog(QWidget* parent, const QString& title, std::string filter, std::string defaultExtension);

    // Whether an existing file is replaced only once the user says so (the default).
    void SetAskBeforeReplacing(bool ask) { askBeforeReplacing = ask; }

    // The file to write, read once the dialog was accepted.
    std::string ChosenFile() const { return chosen; }

    void accept() override;

private:
    std::string filter;
    std::string defaultExtension;
    bool askBeforeReplacing = true;
    std::string chosen;
};
