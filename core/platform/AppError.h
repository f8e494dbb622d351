#pragma once
// The one error type of the program. It carries what the user sees in an error
// box: a number, the routine or member that raised it, and a description.

#include <QString>
#include <cstdint>
#include <stdexcept>

// Well-known error numbers, kept because messages show them to the user.
namespace ErrorNumber {
inline constexpr int32_t Overflow = 6;
inline constexpr int32_t SubscriptOutOfRange = 9;
inline constexpr int32_t TypeMismatch = 13;
// A job stopped because the program was asked to end.
inline constexpr int32_t Interrupted = 18;
inline constexpr int32_t FileNotFound = 53;
// A file the program writes (a printed PDF) could not be written complete.
inline constexpr int32_t FileNotWritten = 75;
inline constexpr int32_t ObjectRequired = 424;
// Errors raised by the program's own classes: 513 above the object-error base.
inline constexpr int32_t ObjectErrorBase = static_cast<int32_t>(0x80040000u);
inline constexpr int32_t ClassError = static_cast<int32_t>(0x80040201u);
// The logbook store reports a duplicate key with this number.
inline constexpr int32_t DuplicateKey = 3022;
// Any other failure of the logbook database.
inline constexpr int32_t DatabaseError = 3146;
}  // namespace ErrorNumber

class AppError : public std::runtime_error {
public:
    AppError(int32_t number, QString source, QString description);

    int32_t number() const noexcept { return m_number; }
    const QString& source() const noexcept { return m_source; }
    const QString& description() const noexcept { return m_description; }

    static AppError overflow(const QString& source = QString());
    static AppError subscript(const QString& source = QString());
    static AppError typeMismatch(const QString& source = QString());
    // A property refused a value: "Value not allowed." followed by the detail.
    static AppError valueNotAllowed(const QString& source, const QString& detail = QString());

private:
    int32_t m_number;
    QString m_source;
    QString m_description;
};
