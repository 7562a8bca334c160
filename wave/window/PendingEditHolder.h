#pragma once

class TFileUnit;

// A window whose fields are taken into their document when they are left
// (the players window, the Music Staves and Music Parts dialogs). The main
// window asks every one before a command reads a document, before a window
// or the program closes, and when its command states read whether a
// document needs saving: a value typed or picked and not left yet counts.
class TPendingEditHolder {
public:
    virtual ~TPendingEditHolder() = default;

    // The document a field's value goes to once it is taken; null when no
    // field holds a value not yet taken.
    virtual const TFileUnit* PendingEditUnit() const = 0;
    // Takes that value as leaving its field would. False when it was refused:
    // the message is shown and the field has the focus back.
    virtual bool TakePendingEdit() = 0;
};
