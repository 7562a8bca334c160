#pragma once

class QWidget;
class QPainter;
class QRect;
#include <cstdint>

// Dialogs switch fields on and off with this pair: an enabled field has the
// window background, a disabled one the button-face background.
void EnableEdit(QWidget* edit);
// With clear set the field's text is emptied first; without it the text stays,
// so enabling the field again shows the old value.
void DisableEdit(QWidget* edit, bool clear);

// A field whose value was refused takes the focus back once the message box
// is gone, its window made active again: which window a desktop activates
// when a box closes is its own choice, often the box's owner, the main
// window, rather than the dialog the field is in.
void ReturnFocusTo(QWidget* field);

// A raised tile in colour c (0x00BBGGRR): filled with 0.75 c, light left and top
// edges in c, dark right and bottom edges in 0.5 c.
void DrawBevelRect(QPainter& painter, const QRect& rect, uint32_t color);
