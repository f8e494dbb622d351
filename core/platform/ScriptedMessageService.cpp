/*
 * Stands in for the message service from construction to destruction, recording each request
 * before answering it from the front of a queue; boxes and text inputs have separate queues.
 */
#include "platform/ScriptedMessageService.h"

ScriptedMessageService::ScriptedMessageService() : m_previous(MessageService::install(this)) {}

// Puts back the pointer saved at construction, so nested services must end in reverse order.
ScriptedMessageService::~ScriptedMessageService() { MessageService::install(m_previous); }

MsgResult ScriptedMessageService::show(const MessageRequest& request) {
    m_shown.push_back(request);
    if (!m_answers.empty()) {
        const MsgResult a = m_answers.front();
        m_answers.pop_front();
        return a;
    }
    // The mask drops the style's other bits, so an icon flag does not change the answer.
    switch (request.style & MsgStyle::ButtonMask) {
    case MsgStyle::OkOnly: return MsgResult::Ok;
    case MsgStyle::YesNo: return MsgResult::No;
    case MsgStyle::AbortRetryIgnore: return MsgResult::Abort;
    default: return MsgResult::Cancel;
    }
}

std::optional<QString> ScriptedMessageService::input(const QString& prompt, const QString&, const QString&) {
    m_prompts << prompt;
    if (m_inputs.empty()) return std::nullopt;
    // An entry holding nullopt scripts a cancelled input, while an empty text counts as an answer;
    // both use up one entry.
    const bool answered = m_inputs.front().has_value();
    const QString text = answered ? *m_inputs.front() : QString();
    m_inputs.pop_front();
    if (!answered) return std::nullopt;
    return text;
}

QStringList ScriptedMessageService::texts() const {
    QStringList out;
    for (const auto& r : m_shown) out << r.text;
    return out;
}
