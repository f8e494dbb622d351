#pragma once
// A message service for tests: answers come from a queue the test fills, and
// every box shown is recorded. With the queue empty, a box gets its safe answer.
// Installed for its lifetime; the previous service comes back when it is destroyed.

#include "platform/MessageService.h"

#include <QStringList>
#include <deque>
#include <vector>

class ScriptedMessageService final : public MessageService {
public:
    ScriptedMessageService();
    ~ScriptedMessageService() override;
    ScriptedMessageService(const ScriptedMessageService&) = delete;
    ScriptedMessageService& operator=(const ScriptedMessageService&) = delete;

    void queueAnswer(MsgResult answer) { m_answers.push_back(answer); }
    void queueInput(std::optional<QString> text) { m_inputs.push_back(std::move(text)); }

    MsgResult show(const MessageRequest& request) override;
    std::optional<QString> input(const QString& prompt, const QString& title, const QString& defaultText) override;

    const std::vector<MessageRequest>& shown() const { return m_shown; }
    QStringList texts() const;
    const QStringList& prompts() const { return m_prompts; }
    void clear() {
        m_shown.clear();
        m_prompts.clear();
    }

private:
    MessageService* m_previous;
    std::deque<MsgResult> m_answers;
    std::deque<std::optional<QString>> m_inputs;
    std::vector<MessageRequest> m_shown;
    QStringList m_prompts;
};
