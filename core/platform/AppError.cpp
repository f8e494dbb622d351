/*
 * Builds the program's exceptions, with factory functions that pair a fixed number with its
 * standard wording so that callers supply only the source.
 */
#include "platform/AppError.h"

// The base class is initialised before the members, so description is copied for what() before it
// is moved from.
AppError::AppError(int32_t number, QString source, QString description)
    : std::runtime_error(description.toStdString()),
      m_number(number),
      m_source(std::move(source)),
      m_description(std::move(description)) {}

AppError AppError::overflow(const QString& source) {
    return AppError(ErrorNumber::Overflow, source, QStringLiteral("Overflow"));
}

AppError AppError::subscript(const QString& source) {
    return AppError(ErrorNumber::SubscriptOutOfRange, source, QStringLiteral("Subscript out of range"));
}

AppError AppError::typeMismatch(const QString& source) {
    return AppError(ErrorNumber::TypeMismatch, source, QStringLiteral("Type mismatch"));
}

AppError AppError::valueNotAllowed(const QString& source, const QString& detail) {
    QString text = QStringLiteral("Value not allowed.");
    // Without a detail the text ends at the full stop, with no trailing blank.
    if (!detail.isEmpty()) text += QLatin1Char(' ') + detail;
    return AppError(ErrorNumber::ClassError, source, text);
}
