#include "DiveConversion.h"

#include <cstdio>

namespace ti {
namespace {

int32_t word(const uint8_t* b) { return (static_cast<int32_t>(b[0]) << 8) | b[1]; }

}  // namespace

std::vector<DatiImmersione> TI_ConvertiDatiGenImmersioni(const FamilyLayout& layout, const MemoriaLetta& m) {
    std::vector<DatiImmersione> dives;
    const auto size = static_cast<std::size_t>(layout.mappa.byteGenPerImm);
    for (int32_t i = 0; i < m.generali.indGen; ++i) {
        const uint8_t* rec = m.datiGenerali.data() + static_cast<std::size_t>(i) * size;
        DatiImmersione d;
        char text[64];
        // Day first, the form the device shows: "dd/mm/yy : hh.mi".
        std::snprintf(text, sizeof text, "%02d/%02d/%02d : %02d.%02d", rec[2], rec[1], rec[0], rec[3], rec[4]);
        d.data = text;
        std::size_t at = DATA_BYTES;
        for (uint8_t cell : layout.celleRecord) {
            d.campi[cell] = word(rec + at);
            at += 2;
        }
        dives.push_back(std::move(d));
    }
    return dives;
}

bool TI_ConvertiStringaAData(const std::string& stringaData, int32_t& anno, int32_t& mese, int32_t& giorno,
                             int32_t& ora, int32_t& minuti) {
    int d = 0, mo = 0, y = 0, h = 0, mi = 0;
    if (std::sscanf(stringaData.c_str(), "%d/%d/%d : %d.%d", &d, &mo, &y, &h, &mi) != 5) return false;
    // A full year: a year cell of 0 would end the host's list of records.
    anno = y < 30 ? 2000 + y : 1900 + y;
    mese = mo;
    giorno = d;
    ora = h;
    minuti = mi;
    return true;
}

std::array<int32_t, CELLE_TESTATA> TI_RGBMDatiGeneraliSingolaImmersione(const FamilyLayout& layout,
                                                                        const DatiImmersione& dive,
                                                                        int32_t numeroCampioni) {
    std::array<int32_t, CELLE_TESTATA> cells = dive.campi;
    int32_t anno = 0, mese = 0, giorno = 0, ora = 0, minuti = 0;
    TI_ConvertiStringaAData(dive.data, anno, mese, giorno, ora, minuti);
    cells[0] = anno;
    cells[1] = mese;
    cells[2] = giorno;
    cells[3] = ora;
    cells[4] = minuti;
    // The Kavo devices keep both deep stops in the word of cell 50, the first in
    // its high byte; the host reads the first from cell 39 and the second as
    // cell 50 - 256 x cell 39.
    if (layout.famiglia == Famiglia::Kavo) cells[39] = dive.campi[50] >> 8;
    cells[CELLA_CAMPIONI] = numeroCampioni;
    return cells;
}

std::vector<int32_t> convertiProfili(const FamilyLayout& layout, const std::vector<DatiImmersione>& dives,
                                     const std::vector<std::vector<uint8_t>>& profili) {
    std::vector<int32_t> out;
    for (auto i = static_cast<int32_t>(dives.size()) - 1; i >= 0; --i) {
        const auto& profilo = TI_SelezionaProfilo(profili, i);
        const auto n = static_cast<int32_t>(profilo.size()) / layout.byteCampione;
        const std::size_t length = CELLE_TESTATA + static_cast<std::size_t>(n * layout.cellePerCampione);
        if (out.size() + length > static_cast<std::size_t>(CELLE_PROFILI_OUT)) break;
        const auto header = TI_RGBMDatiGeneraliSingolaImmersione(layout, dives[static_cast<std::size_t>(i)], n);
        out.insert(out.end(), header.begin(), header.end());
        for (int32_t c = 0; c < n; ++c) {
            const uint8_t* s = profilo.data() + static_cast<std::size_t>(c * layout.byteCampione);
            out.push_back(word(s));                                        // depth, tenths of a metre
            out.push_back(s[2]);                                           // ascent-rate value
            out.push_back(s[3]);                                           // deco-stop value
            out.push_back(s[4]);                                           // deco value
            if (layout.cellePerCampione == 5) out.push_back(word(s + 5));  // tank data
        }
    }
    return out;
}

}  // namespace ti
