/*
 * Lays out an error's number and description as text for a box. The overloads taking AppError or
 * CaughtError only unpack those two values and pass them on, so brackets and joint are written in
 * one place, the numbered() that takes a plain number. trapped() and errorNumber() put their own
 * lead in front of its result.
 */
#include "platform/ErrorText.h"

#include "platform/AppError.h"
#include "platform/CaughtError.h"

namespace errorText {

QString numbered(int32_t number, const QString& description, Joint joint) {
    QString text = QLatin1Char('[') + QString::number(number) + QLatin1Char(']');
    switch (joint) {
    case Joint::Close: break;
    case Joint::Blank: text += QLatin1Char(' '); break;
    case Joint::Dash: text += QStringLiteral(" - "); break;
    }
    return text + description;
}

QString numbered(const AppError& e, Joint joint) { return numbered(e.number(), e.description(), joint); }
QString numbered(const CaughtError& e, Joint joint) { return numbered(e.number, e.description, joint); }

QString heading(const QString& where, const QString& what) {
    const QString bracketed = QLatin1Char('[') + where + QLatin1Char(']');
    return what.isEmpty() ? bracketed : bracketed + QLatin1Char(' ') + what;
}

QString trapped(const QString& heading, int32_t number, const QString& description, Joint joint) {
    return heading + QLatin1Char('\n') + numbered(number, description, joint);
}

QString trapped(const QString& heading, const AppError& e, Joint joint) {
    return trapped(heading, e.number(), e.description(), joint);
}

QString trapped(const QString& heading, const CaughtError& e, Joint joint) {
    return trapped(heading, e.number, e.description, joint);
}

// The joint is fixed here, unlike in trapped(): 53 with "File not found" gives "Error n. [53] -
// File not found".
QString errorNumber(int32_t number, const QString& description) {
    return QStringLiteral("Error n. ") + numbered(number, description, Joint::Dash);
}

QString errorNumber(const CaughtError& e) { return errorNumber(e.number, e.description); }

}  // namespace errorText
