#pragma once
// The number and description of an error caught by a routine that traps its
// errors, whatever was thrown: the program's own AppError as it is, running out
// of memory as 7, anything else as an internal error (51).

#include <QString>
#include <cstdint>
#include <exception>

struct CaughtError {
    int32_t number = 0;
    QString description;
};

// Call inside a catch block (or with a stored exception).
CaughtError describeError(std::exception_ptr error);
