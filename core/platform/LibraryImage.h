#pragma once
// A look at a shared library file before it is loaded. The loader maps the
// file's segments as the file's own headers describe them; a file cut short
// (a damaged install, a copy that ran out of room) still loads, and the first
// touch of a page beyond its end kills the program with SIGBUS. So every part
// that the headers name must lie inside the file before it is handed to the
// loader. Only files for this machine's word size are looked at in depth; any
// other is left to the loader, which refuses it cleanly.

#include <QString>

struct LibraryImage {
    // Empty when the file is whole; otherwise what is wrong with it.
    QString problem;
    // The name the library gives itself (its SONAME), empty when it gives none.
    QString declaredName;

    static LibraryImage inspect(const QString& path);
};
