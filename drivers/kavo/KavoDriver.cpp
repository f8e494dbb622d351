// Kavo: the download driver of the dive computers with codes 1, 2, 4 and 64.

#include "Acquisition.h"
#include "DriverEntryPoints.h"

namespace {

using namespace ti;

// 200 and above: the RGBM models (codes 4 and 64) download too.
constexpr int32_t VERSIONE_KAVO = 210;

int32_t TI_ScaricoDati(Sessione& s, Avanzamento& avanzamento, Scarico& out) { return scaricoDati(s, avanzamento, out); }

std::vector<int32_t> TI_ConvertiDatiProfiliKavorgbm(const Scarico& scarico) {
    return convertiProfili(kavoLayout(), scarico.immersioni, scarico.profili);
}

Risultato Kavo_AcquisizioneDati(const Lavoro& lavoro) {
    Risultato r;
    serial::SerialPort porta;
    if (!apriPorta(lavoro, porta, r)) return r;
    // The lambda borrows `lavoro`, which outlives this call; the empty last member is `letti`,
    // which TI_LettureRipetute tests before calling.
    Sessione s{porta, kavoLayout(), [&lavoro] { return lavoro.arrestoRichiesto(); }, {}};
    Avanzamento avanzamento(kavoLayout(), lavoro.progresso);
    Scarico scarico;
    r.esito = TI_ScaricoDati(s, avanzamento, scarico);
    porta.close();
    // After a failed download only the outcome is passed on: totals stay 0 and both arrays empty.
    if (r.esito != ESITO_OK) return r;
    const auto& g = scarico.memoria.generali;
    r.totImmersioni = g.totImmersioni;
    r.diveTime = g.totDTime;
    // The host reads these four cells by position, and their number matches `celleStoriche` in the
    // Kavo layout.
    r.arrayDatiGenerali = {g.totImmersioni, g.totDTime, g.profonditaMax, g.temperaturaMin};
    r.arrayProfiliOut = TI_ConvertiDatiProfiliKavorgbm(scarico);
    return r;
}

}  // namespace

namespace ti {
// kavoLayout() returns a constexpr object, so it is ready whatever order the globals are
// initialised in.
DriverRuntime DC_GlobScaricoDati(VERSIONE_KAVO, kavoLayout());
Risultato AcquisizioneDati(const Lavoro& lavoro) { return Kavo_AcquisizioneDati(lavoro); }
}  // namespace ti
