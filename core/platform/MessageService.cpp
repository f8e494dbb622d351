/*
 * Routes message and input boxes to the installed service, or to a console one that writes to
 * standard error and returns without waiting. msgBox() and inputBox() choose the service afresh at
 * each call through serviceNow(), so a noted end request takes effect from the next box on, even
 * with a service installed.
 */
#include "platform/MessageService.h"

#include "platform/EndRequest.h"

#include <cstdio>

namespace {
// The mask drops icon and default button: YesNo + Question + DefaultButton2 is 292, and 292 & 0x0F
// is 4, so the answer is No.
MsgResult safeAnswer(int style) {
    switch (style & MsgStyle::ButtonMask) {
    case MsgStyle::OkOnly: return MsgResult::Ok;
    case MsgStyle::OkCancel: return MsgResult::Cancel;
    case MsgStyle::AbortRetryIgnore: return MsgResult::Abort;
    case MsgStyle::YesNoCancel: return MsgResult::Cancel;
    case MsgStyle::YesNo: return MsgResult::No;
    case MsgStyle::RetryCancel: return MsgResult::Cancel;
    default: return MsgResult::Ok;
    }
}

class ConsoleMessageService final : public MessageService {
public:
    MsgResult show(const MessageRequest& r) override {
        std::fprintf(stderr, "[%s] %s\n", qPrintable(r.title), qPrintable(r.text));
        return safeAnswer(r.style);
    }
    // The default text is not taken as an answer: the caller gets nullopt, as for a cancel.
    // inputAtMost() is inherited and ends here too.
    std::optional<QString> input(const QString& prompt, const QString&, const QString&) override {
        std::fprintf(stderr, "[input] %s\n", qPrintable(prompt));
        return std::nullopt;
    }
};

ConsoleMessageService& consoleService() {
    static ConsoleMessageService s;
    return s;
}

MessageService*& installed() {
    static MessageService* s = nullptr;
    return s;
}
}  // namespace

MessageService& MessageService::instance() {
    MessageService* s = installed();
    return s ? *s : consoleService();
}

MessageService* MessageService::install(MessageService* service) {
    MessageService* old = installed();
    installed() = service;
    return old;
}

namespace {
// The program is asked to end: nobody is there to answer, so nothing waits for
// an answer. What a box would say goes to standard error.
MessageService& serviceNow() { return endRequest::pending() ? consoleService() : MessageService::instance(); }
}  // namespace

MsgResult msgBox(const QString& text, int style, const QString& title) {
    return serviceNow().show({text, style, title.isEmpty() ? ApplicationTitle : title});
}

std::optional<QString> inputBox(const QString& prompt, const QString& title, const QString& defaultText,
                                int maxLength) {
    const QString caption = title.isEmpty() ? ApplicationTitle : title;
    if (maxLength > 0) return serviceNow().inputAtMost(maxLength, prompt, caption, defaultText);
    return serviceNow().input(prompt, caption, defaultText);
}
