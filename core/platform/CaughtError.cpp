/*
 * Turns a caught exception of whatever type into a number and a text by rethrowing it and sorting
 * it by handler; error must not be null.
 */
#include "platform/CaughtError.h"

#include "platform/AppError.h"

#include <new>

CaughtError describeError(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const AppError& e) {
        // Has to precede the std::exception handler, which would also match AppError and lose its
        // number.
        return {e.number(), e.description()};
    } catch (const std::bad_alloc&) {
        return {7, QStringLiteral("Out of memory")};
    } catch (const std::exception& e) {
        return {51, QStringLiteral("Internal error: ") + QString::fromLocal8Bit(e.what())};
    } catch (...) {
        return {51, QStringLiteral("Internal error")};
    }
}
