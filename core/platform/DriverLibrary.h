#pragma once
// The download drivers are shared libraries beside the program. Each is loaded
// by its full path in the program folder the first time one of its functions is
// needed (never at start-up, never through a search path, so a library of the
// same name elsewhere on the system is never picked up), its functions are found
// by export name, and it stays loaded for the rest of the run.
//
// A library that is not there raises "File not found" (53), one that cannot be
// loaded "Error in loading DLL" (48), a missing export "Can't find DLL entry
// point" (453): the errors the download classes report in their error boxes.
// A file that is damaged or cut short is refused with 48 before the loader
// sees it (see LibraryImage).

#include "platform/AppError.h"

#include <QString>

namespace ErrorNumber {
inline constexpr int32_t DllLoadError = 48;
inline constexpr int32_t EntryPointNotFound = 453;
}  // namespace ErrorNumber

namespace driverLibrary {

// The address of export `name` of library `fileName` ("libR750.so") in the
// program folder. Loads the library when this path has not been loaded yet;
// a failed load is tried again at the next call. Throws AppError.
void* symbol(const QString& fileName, const char* name);

// The same, typed: function<int32_t (*)()>("libR750.so", "getVersion").
template <typename F>
F function(const QString& fileName, const char* name) {
    return reinterpret_cast<F>(symbol(fileName, name));
}

// The name the library of this file name gives itself (its SONAME; empty when
// it gives none), loading it like any call. A driver built for another family
// names that family's file: libKavo.so copied over libR350.so says "libKavo.so".
QString declaredName(const QString& fileName);

// True once the library of this file name has been loaded from the current
// program folder (the about box and the tests look, nothing else needs it).
bool isLoaded(const QString& fileName);

}  // namespace driverLibrary
