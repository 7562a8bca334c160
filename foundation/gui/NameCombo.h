#pragma once
#include <QStringList>

class QComboBox;
class QWidget;

// An editable list of names of documents or players: a name is typed or
// picked from the names offered, and compared exactly, as every look-up by
// name compares it.
//
// A combo box whose current item is not the name its text shows puts that
// right when its editing ends (the field left, Return), and tells it as an
// item activated, as if the user had picked it: a window refilled on its
// activation then took its own saved name for a new pick. These keep the
// current item the one whose name the text is, or none.
QComboBox* MakeNameCombo(const QString& name, QWidget* parent);
// Shows the name; the item of exactly that name becomes the current one.
void ShowName(QComboBox* combo, const QString& text);
// Offers the names anew; the name shown stays.
void RefillNames(QComboBox* combo, const QStringList& names);
