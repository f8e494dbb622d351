#pragma once
// The state block of a driver: what the acquisition leaves for the exports.

#include "MemoryMap.h"

#include <cstdint>
#include <vector>

namespace ti {

// "stato"
constexpr int32_t STATO_INATTIVO = 0;         // nothing started, or the results were fetched
constexpr int32_t STATO_IN_CORSO = 1;         // the acquisition runs
constexpr int32_t STATO_CONCLUSO = 2;         // finished; results and outcome wait for the fetch
constexpr int32_t STATO_PORTA_OCCUPATA = -1;  // finished: the port was already open elsewhere

// "esito"
constexpr int32_t ESITO_NESSUNO = -1;  // no acquisition has finished (or it still runs)
constexpr int32_t ESITO_OK = 0;
constexpr int32_t ESITO_TIMEOUT = 1;  // a failed transfer: no valid answer after the retries, or the line went down
constexpr int32_t ESITO_PORTA = 2;    // the port could not be opened or configured
constexpr int32_t ESITO_DATI = 3;     // the device memory contradicts itself (pointers out of the map)

struct GlobScaricoDati {
    int32_t dcPort = 0;                      // "DC port"
    int32_t stato = STATO_INATTIVO;          // "stato"
    int32_t progresso = 0;                   // "progresso", 0 to 100
    int32_t esito = ESITO_NESSUNO;           // "esito"
    int32_t versione = 0;                    // "Versione"
    int32_t totImmersioni = 0;               // "Tot. Immersioni"
    int32_t diveTime = 0;                    // "Dive Time", minutes
    std::vector<int32_t> arrayDatiGenerali;  // "array dati generali"
    std::vector<int32_t> arrayProfiliOut;    // "Array profili out"
    MappaMemoria mappa{};                    // the memory map of the family
};

}  // namespace ti
