#pragma once
// The text of an error box for a trapped error: what failed, then the error's
// number in brackets and its description. Every box that shows a trapped
// error's number builds it here.

#include <QString>
#include <cstdint>

class AppError;
struct CaughtError;

namespace errorText {

// How the description follows the bracketed number; each box keeps its own.
enum class Joint {
    Close,  // "[6]Overflow"
    Blank,  // "[6] Overflow"
    Dash,   // "[6] - Overflow"
};

// The error's number in brackets and its description.
QString numbered(int32_t number, const QString& description, Joint joint = Joint::Close);
QString numbered(const AppError& e, Joint joint = Joint::Close);
QString numbered(const CaughtError& e, Joint joint = Joint::Close);

// "[where] what": the routine in brackets and what failed; "[where]" alone
// when nothing is said of what failed.
QString heading(const QString& where, const QString& what = QString());

// The heading, a line feed, then the numbered error: the windows' error boxes,
// "[frmMain.mnuViewProfile_Click] The dive could not be read.\n[53]File not found".
QString trapped(const QString& heading, int32_t number, const QString& description, Joint joint = Joint::Close);
QString trapped(const QString& heading, const AppError& e, Joint joint = Joint::Close);
QString trapped(const QString& heading, const CaughtError& e, Joint joint = Joint::Close);

// The download's form: "Error n. [n] - description".
QString errorNumber(int32_t number, const QString& description);
QString errorNumber(const CaughtError& e);

}  // namespace errorText
