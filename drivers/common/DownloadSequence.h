#pragma once
// The parts of a download sequence: the pointers, the general data, each dive's
// general data, the profile area, and its split into one profile per dive.

#include "EepromReader.h"

#include <cstdint>
#include <vector>

namespace ti {

// "Dati Generali"
struct DatiGenerali {
    int32_t totDTime = 0;        // "Tot. DTime"
    int32_t temperaturaMin = 0;  // "Temperatura min."
    int32_t profonditaMax = 0;   // "Profondità Max."
    int32_t indGen = 0;          // "Ind. Gen."
    int32_t ptrNext = 0;         // "Ptr. Next"
    int32_t indProf = 0;         // "Ind. Prof."
    int32_t totImmersioni = 0;
    int32_t consMedio = 0;  // "cons. medio"
    int32_t consMax = 0;    // "cons. max"
    int32_t consMin = 0;    // "cons. min"
};

// What the sequence has read, in memory order (slot 0 is the oldest dive).
struct MemoriaLetta {
    std::vector<uint16_t> puntatori;  // "Max Profili" profile start addresses
    DatiGenerali generali;
    std::vector<uint8_t> datiGenerali;  // "Ind. Gen." records of "Byte gen. per imm." bytes
    std::vector<uint8_t> areaProfili;   // from "Inizio Dati Profili" up to "Ptr. Next"
};

int32_t TI_LeggiPuntatori(Sessione& s, MemoriaLetta& m);
// Reads the general block; the consumption words are read for both families and
// mean something only in the Lorvek family.
int32_t TI_LeggiDatiGenerali(Sessione& s, MemoriaLetta& m);
int32_t TI_LeggiImmersioniDatiGenerali(Sessione& s, MemoriaLetta& m);
int32_t TI_LeggiImmersioniProfili(Sessione& s, MemoriaLetta& m);

// ESITO_OK when the counts and pointers lie inside the memory map, ESITO_DATI
// otherwise. Run before any profile is taken out of the area.
int32_t verificaMemoria(const FamilyLayout& layout, const MemoriaLetta& m);

// Bytes the general reads and the profile read will fetch, for the progress.
int32_t bytesDaScaricare(const FamilyLayout& layout, const MemoriaLetta& m);

// One profile per general-data slot (empty for slots without a pointer).
std::vector<std::vector<uint8_t>> TI_SeparaProfili(const FamilyLayout& layout, const MemoriaLetta& m);

// The profile of the dive with index "Indice" out of "Array Profili in".
const std::vector<uint8_t>& TI_SelezionaProfilo(const std::vector<std::vector<uint8_t>>& arrayProfiliIn,
                                                int32_t indice);

}  // namespace ti
