#pragma once
// The store's guard before it writes: nothing is ever written into a logbook
// that is not at the current schema version. Only the store's own classes use it.

class Connection;

// Returns at once when the connection has already seen its logbook at the
// current version. Otherwise runs the schema check again (an older logbook is
// brought to the current version, each step one transaction) and throws an
// AppError that says why nothing can be written when the logbook is still not
// current: held by another program, a version this program does not know, or
// an upgrade that did not complete.
void requireCurrentSchema(Connection& connection);
