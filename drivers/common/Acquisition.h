#pragma once
// The steps every acquisition routine shares: opening the port, counting the
// progress, and the download sequence.

#include "DiveConversion.h"
#include "DriverRuntime.h"

namespace ti {

// Opens and configures the port of the job. False, with the outcome set in r,
// when it cannot: port in use, missing, or no serial line.
bool apriPorta(const Lavoro& lavoro, serial::SerialPort& porta, Risultato& r);

// Everything a download sequence leaves for the conversion.
struct Scarico {
    MemoriaLetta memoria;
    std::vector<DatiImmersione> immersioni;     // oldest first
    std::vector<std::vector<uint8_t>> profili;  // one per dive, same order
};

// Progress by bytes read. The total is known once the general block has been
// read; until the conversion ends the progress stays below 100.
class Avanzamento {
public:
    Avanzamento(const FamilyLayout& layout, std::function<void(int32_t)> report);
    void letti(int32_t bytes);
    void totaleDa(const MemoriaLetta& m);

private:
    const FamilyLayout& layout_;
    std::function<void(int32_t)> report_;
    int64_t letti_ = 0;
    int64_t totale_;
};

// The download sequence of both families: pointers, general data, each dive's
// general data, the profile area, the dives' fields and their profiles.
int32_t scaricoDati(Sessione& s, Avanzamento& avanzamento, Scarico& out);

}  // namespace ti
