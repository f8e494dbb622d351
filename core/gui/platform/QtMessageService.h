#pragma once
// The message service of the running program: real modal boxes.

#include "platform/MessageService.h"

class QtMessageService final : public MessageService {
public:
    MsgResult show(const MessageRequest& request) override;
    std::optional<QString> input(const QString& prompt, const QString& title, const QString& defaultText) override;
};
