#pragma once
#include <QScrollArea>

// Holds the controls of a dialog that a small screen cannot show whole (one
// 768 pixels high, a desktop panel and a title bar taken off). It is as large
// as the controls need and never larger, so that the dialog keeps its size
// where the screen holds it; its height may be cut down to a few rows of
// them, and they then scroll. A control that gets the focus, by Tab, a click
// or the program, is scrolled into view whole. The dialog's buttons stay
// outside it, always in view.
class TDialogScrollArea : public QScrollArea {
    Q_OBJECT
public:
    explicit TDialogScrollArea(QWidget* parent);

    // What the dialog lays its controls out on.
    QWidget* Controls() const { return widget(); }

    // The controls whole.
    QSize sizeHint() const override;
    // As small as it may be cut: a few rows of them.
    QSize minimumSizeHint() const override;

private:
    void ShowFocused(QWidget* focused);
};
