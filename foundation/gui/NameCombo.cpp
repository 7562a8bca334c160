/*
 * Makes editable name combo boxes and keeps their current item in step with their text: ShowName
 * selects the exact, case-sensitive match or none, and RefillNames swaps the offered names and
 * then shows the saved text again through ShowName.
 */
#include "foundation/gui/NameCombo.h"

#include <QComboBox>
#include <QCompleter>
#include <QStringList>

QComboBox* MakeNameCombo(const QString& name, QWidget* parent)
{
    auto* combo = new QComboBox(parent);
    combo->setObjectName(name);
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    // Its own completion ignores case: a typed "take" became the wave "Take".
    combo->completer()->setCaseSensitivity(Qt::CaseSensitive);
    return combo;
}

void ShowName(QComboBox* combo, const QString& text)
{
    // With no exact match findText gives -1, so no item is current; setEditText then puts back the
    // text that this change may have cleared.
    combo->setCurrentIndex(combo->findText(text, Qt::MatchFixedString | Qt::MatchCaseSensitive));
    combo->setEditText(text);
}

void RefillNames(QComboBox* combo, const QStringList& names)
{
    const QString text = combo->currentText();
    combo->clear();
    combo->addItems(names);
    ShowName(combo, text);
}
