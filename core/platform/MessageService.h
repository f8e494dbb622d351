#pragma once
// Message boxes and input boxes go through one service, so that code without
// windows (the settings object, the decompression models) can ask the user, and
// so that tests script the answers and read back every box that was shown.

#include <QString>
#include <memory>
#include <optional>

// Button sets and icons, combined by addition as the callers write them.
namespace MsgStyle {
inline constexpr int OkOnly = 0;
inline constexpr int OkCancel = 1;
inline constexpr int AbortRetryIgnore = 2;
inline constexpr int YesNoCancel = 3;
inline constexpr int YesNo = 4;
inline constexpr int RetryCancel = 5;
inline constexpr int Critical = 16;
inline constexpr int Question = 32;
inline constexpr int Exclamation = 48;
inline constexpr int Information = 64;
inline constexpr int DefaultButton2 = 256;
inline constexpr int DefaultButton3 = 512;
inline constexpr int ButtonMask = 0x0F;
inline constexpr int IconMask = 0x70;
}  // namespace MsgStyle

// The button the user pressed.
enum class MsgResult { Ok = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7 };

// Title of boxes that have none of their own.
inline const QString ApplicationTitle = QStringLiteral("V.U.M.O 2");

struct MessageRequest {
    QString text;
    int style = MsgStyle::OkOnly;
    QString title;  // already resolved: the application title when the caller gave none
};

class MessageService {
public:
    virtual ~MessageService() = default;
    virtual MsgResult show(const MessageRequest& request) = 0;
    // An input box; nullopt when the user cancels.
    virtual std::optional<QString> input(const QString& prompt, const QString& title, const QString& defaultText) = 0;
    // An input box whose line takes at most `maxLength` characters, so the
    // user meets the limit while typing; a service without a line of its own
    // asks as input() does (the caller's checks still apply).
    virtual std::optional<QString> inputAtMost(int maxLength, const QString& prompt, const QString& title,
                                               const QString& defaultText) {
        (void)maxLength;
        return input(prompt, title, defaultText);
    }

    // The installed service. Without one (a tool, a test that installs nothing)
    // boxes are written to standard error and answered with their safe choice:
    // OK for a notice, Cancel or No for a question.
    static MessageService& instance();
    // Installs a service; returns the one it replaces. The caller keeps ownership.
    static MessageService* install(MessageService* service);
};

// The calls the program makes. Once the program is asked to end
// (platform/EndRequest.h) they ask no service: the box goes to standard error
// and takes its safe answer, as without a service.
MsgResult msgBox(const QString& text, int style = MsgStyle::OkOnly, const QString& title = QString());
// `maxLength` above 0: the line takes no more characters.
std::optional<QString> inputBox(const QString& prompt, const QString& title = QString(),
                                const QString& defaultText = QString(), int maxLength = 0);
