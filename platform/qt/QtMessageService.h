#pragma once
#include "platform/MessageService.h"

#include <memory>
#include <set>
#include <string>

class QObject;
class QWidget;

// Message boxes on QMessageBox, parented to the main window when there is one.
// A message met while a window paints is shown once the paint has ended, and
// once in the program's run: paints repeat, and each would meet it again. A
// question met while painting is not asked; it gets the answer that leaves
// things as they are.
class QtMessageService : public MessageService {
public:
    explicit QtMessageService(QWidget* parent = nullptr);
    ~QtMessageService() override;
    QtMessageService(const QtMessageService&) = delete;
    QtMessageService& operator=(const QtMessageService&) = delete;

    void SetParent(QWidget* widget) { parent = widget; }
    MsgAnswer Show(const std::string& text, const std::string& caption, MsgIcon icon, MsgButtons buttons) override;

private:
    MsgAnswer ShowBox(const std::string& text, const std::string& caption, MsgIcon icon, MsgButtons buttons);
    MsgAnswer ShowAfterPaint(const std::string& text, const std::string& caption, MsgIcon icon, MsgButtons buttons);

    QWidget* parent;
    // The boxes queued by paints are sent to it, and go when the service goes.
    std::unique_ptr<QObject> afterPaint;
    // Caption and text of every message a paint has queued.
    std::set<std::string> queuedByPaints;
};
