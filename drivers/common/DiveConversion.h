#pragma once
// From the memory read by a download to the cells of "Array profili out".

#include "DownloadSequence.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace ti {

// "DatiImmersione": one dive's general data as read, with its date as text.
struct DatiImmersione {
    std::string data;                            // "Data": "dd/mm/yy : hh.mi"
    std::array<int32_t, CELLE_TESTATA> campi{};  // record cells 5 to 50 as the device holds them
};

// The general data of the "Ind. Gen." slots, oldest first.
std::vector<DatiImmersione> TI_ConvertiDatiGenImmersioni(const FamilyLayout& layout, const MemoriaLetta& m);

// "Stringa data" into "Anno" (four digits: 00 to 29 are 2000 to 2029, 30 to 99
// 1930 to 1999), "mese", "giorno", the hour and "minuti". False when the text is
// not a date of that form.
bool TI_ConvertiStringaAData(const std::string& stringaData, int32_t& anno, int32_t& mese, int32_t& giorno,
                             int32_t& ora, int32_t& minuti);

// The 52 header cells of one record (cell 51 is the sample count).
std::array<int32_t, CELLE_TESTATA> TI_RGBMDatiGeneraliSingolaImmersione(const FamilyLayout& layout,
                                                                        const DatiImmersione& dive,
                                                                        int32_t numeroCampioni);

// The records of every dive, newest first, as many whole records as fit into
// "Array profili out" (the oldest are left out when the memory holds more).
std::vector<int32_t> convertiProfili(const FamilyLayout& layout, const std::vector<DatiImmersione>& dives,
                                     const std::vector<std::vector<uint8_t>>& profili);

}  // namespace ti
