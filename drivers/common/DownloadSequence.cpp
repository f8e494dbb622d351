/*
 * Reads the device memory block by block into MemoriaLetta, checks that its counts and pointers
 * agree, and cuts the profile area into one piece per dive. The pointers and the general block
 * come first, because the lengths of the other two reads are computed from the general block.
 * verificaMemoria must have accepted the memory before those reads and before TI_SeparaProfili,
 * which do no range checks of their own.
 */
#include "DownloadSequence.h"

namespace ti {
namespace {

// High byte first: 0x0C followed by 0x80 gives 3200. The caller makes sure that at + 1 is still
// inside b.
int32_t word(const std::vector<uint8_t>& b, std::size_t at) { return (static_cast<int32_t>(b[at]) << 8) | b[at + 1]; }

}  // namespace

int32_t TI_LeggiPuntatori(Sessione& s, MemoriaLetta& m) {
    const auto& map = s.layout.mappa;
    std::vector<uint8_t> raw;
    if (auto e = TI_LettureRipetute(s, map.inizioPuntatoriProf, 2 * map.maxProfili, map.maxByteALettura, raw);
        e != ESITO_OK)
        return e;
    // Reached only after a complete read, so a failed one leaves the earlier pointers as they
    // were.
    m.puntatori.resize(static_cast<std::size_t>(map.maxProfili));
    for (std::size_t i = 0; i < m.puntatori.size(); ++i) m.puntatori[i] = static_cast<uint16_t>(word(raw, 2 * i));
    return ESITO_OK;
}

int32_t TI_LeggiDatiGenerali(Sessione& s, MemoriaLetta& m) {
    std::vector<uint8_t> raw;
    if (auto e = TI_LettureRipetute(s, generali::INDIRIZZO, generali::LUNGHEZZA, s.layout.mappa.maxByteALettura, raw);
        e != ESITO_OK)
        return e;
    DatiGenerali& g = m.generali;
    g.totDTime = word(raw, generali::TOT_DTIME);
    g.temperaturaMin = raw[generali::TEMP_MIN];
    g.profonditaMax = word(raw, generali::PROF_MAX);
    g.indGen = raw[generali::IND_GEN];
    g.ptrNext = word(raw, generali::PTR_NEXT);
    g.indProf = raw[generali::IND_PROF];
    g.totImmersioni = word(raw, generali::TOT_IMMERSIONI);
    g.consMedio = word(raw, generali::CONS_MEDIO);
    g.consMax = word(raw, generali::CONS_MAX);
    g.consMin = word(raw, generali::CONS_MIN);
    return ESITO_OK;
}

int32_t verificaMemoria(const FamilyLayout& layout, const MemoriaLetta& m) {
    const auto& map = layout.mappa;
    const auto& g = m.generali;
    // Fewer profiles than dives is allowed: the dives past indProf simply have no profile. More
    // profiles than dives is not, as there would be no slot to put them in.
    if (g.indGen > map.maxImmGen || g.indProf > g.indGen || g.indProf > map.maxProfili) return ESITO_DATI;
    // ptrNext is the end of the used area, exclusive. At the start of the area it means no profile
    // data, and at fineDatiProfili a full area.
    if (g.ptrNext < map.inizioDatiProfili || g.ptrNext > map.fineDatiProfili) return ESITO_DATI;
    int32_t previous = map.inizioDatiProfili;
    for (int32_t i = 0; i < g.indProf; ++i) {
        const int32_t start = m.puntatori[static_cast<std::size_t>(i)];
        // A profile has no stored length; it ends where the next one starts, and the last ends at
        // ptrNext.
        const int32_t end = i + 1 < g.indProf ? m.puntatori[static_cast<std::size_t>(i) + 1] : g.ptrNext;
        if (start < previous || end < start || end > g.ptrNext) return ESITO_DATI;
        // Only whole samples are accepted. With 7 bytes a sample, a profile from 1000 to 1070
        // holds 10 samples, while one ending at 1072 is refused. Equal start and end pass as an
        // empty profile.
        if (end - start > map.maxDatiPerImm || (end - start) % layout.byteCampione != 0) return ESITO_DATI;
        previous = start;
    }
    return ESITO_OK;
}

int32_t bytesDaScaricare(const FamilyLayout& layout, const MemoriaLetta& m) {
    // Must match the lengths asked for by the two functions below, or the progress total would be
    // wrong.
    return m.generali.indGen * layout.mappa.byteGenPerImm + (m.generali.ptrNext - layout.mappa.inizioDatiProfili);
}

int32_t TI_LeggiImmersioniDatiGenerali(Sessione& s, MemoriaLetta& m) {
    const auto& map = s.layout.mappa;
    return TI_LettureRipetute(s, s.layout.inizioDatiGenImm, m.generali.indGen * map.byteGenPerImm, map.maxByteALettura,
                              m.datiGenerali);
}

int32_t TI_LeggiImmersioniProfili(Sessione& s, MemoriaLetta& m) {
    const auto& map = s.layout.mappa;
    return TI_LettureRipetute(s, map.inizioDatiProfili, m.generali.ptrNext - map.inizioDatiProfili, map.maxByteALettura,
                              m.areaProfili);
}

std::vector<std::vector<uint8_t>> TI_SeparaProfili(const FamilyLayout& layout, const MemoriaLetta& m) {
    const auto& g = m.generali;
    // Sized by dives, not by profiles, so index i means the same dive here and in the general
    // data. Slots without a profile stay empty.
    std::vector<std::vector<uint8_t>> profili(static_cast<std::size_t>(g.indGen));
    for (int32_t i = 0; i < g.indProf; ++i) {
        // Pointers are device addresses, while areaProfili begins at inizioDatiProfili: with an
        // area starting at 1000, pointer 1070 becomes offset 70.
        const int32_t start = m.puntatori[static_cast<std::size_t>(i)] - layout.mappa.inizioDatiProfili;
        const int32_t end = (i + 1 < g.indProf ? m.puntatori[static_cast<std::size_t>(i) + 1] : g.ptrNext) -
                            layout.mappa.inizioDatiProfili;
        profili[static_cast<std::size_t>(i)].assign(m.areaProfili.begin() + start, m.areaProfili.begin() + end);
    }
    return profili;
}

const std::vector<uint8_t>& TI_SelezionaProfilo(const std::vector<std::vector<uint8_t>>& arrayProfiliIn,
                                                int32_t indice) {
    // Static because the function returns a reference, which has to stay valid after the call. An
    // index out of range thus gives an empty profile, and otherwise the reference lives only as
    // long as arrayProfiliIn.
    static const std::vector<uint8_t> nessuno;
    if (indice < 0 || static_cast<std::size_t>(indice) >= arrayProfiliIn.size()) return nessuno;
    return arrayProfiliIn[static_cast<std::size_t>(indice)];
}

}  // namespace ti
