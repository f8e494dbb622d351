#pragma once
// The text that R350 leaves beside itself after a download, "R350.txt" in the
// folder of the library: the general data and every converted record, for
// support. Writing it is best effort; a failure changes nothing in the download.

#include "Acquisition.h"

#include <string>

namespace ti {

std::string testoDatiGenerali(const Scarico& scarico);
std::string testoRecord(const FamilyLayout& layout, const std::vector<int32_t>& arrayProfiliOut);
void scriviTesto(const std::string& testo);

}  // namespace ti
