#pragma once
// The message service of the running program: real modal boxes.

#include "platform/MessageService.h"

#include <memory>

class QInputDialog;
class QWidget;

// The input box: the prompt, one line of text, OK and Cancel, in a dialog of
// fixed size (a dialog frame: no resize handle, no task-bar entry) wide enough
// for its whole caption; its line takes at most `maxLength` characters (0: no
// limit of the program's).
std::unique_ptr<QInputDialog> makeInputBox(const QString& prompt, const QString& title, const QString& defaultText,
                                           QWidget* parent, int maxLength = 0);

class QtMessageService final : public MessageService {
public:
    MsgResult show(const MessageRequest& request) override;
    std::optional<QString> input(const QString& prompt, const QString& title, const QString& defaultText) override;
    std::optional<QString> inputAtMost(int maxLength, const QString& prompt, const QString& title,
                                       const QString& defaultText) override;
};
