#pragma once
// The names of the columns of table FILE, the logbooks, spelled once for every
// reader and writer of a logbook row. FILE_ID is also a column of DIVE
// (diveColumn::FILE_ID), the same name.

#include <QLatin1String>

namespace fileColumn {

inline constexpr QLatin1String FILE_ID{"FILE_ID"};
inline constexpr QLatin1String FILENAME{"FILENAME"};
inline constexpr QLatin1String DIVE_MODEL{"DIVE_MODEL"};
inline constexpr QLatin1String CREATION_DATE{"CREATION_DATE"};

}  // namespace fileColumn
