#pragma once
#include "platform/qt/QtMessageService.h"

// The program's message boxes as the service in force, for as long as they live.
class TInstalledBoxes : public QtMessageService {
public:
    explicit TInstalledBoxes(QWidget* parent = nullptr) : QtMessageService(parent), previous(SetMessageService(this)) {}
    ~TInstalledBoxes() override { SetMessageService(previous); }
    TInstalledBoxes(const TInstalledBoxes&) = delete;
    TInstalledBoxes& operator=(const TInstalledBoxes&) = delete;

private:
    MessageService* previous;
};
