// R350: the download driver of the Lorvek family (codes 8 and 16), whose
// records carry the tank data.

#include "Acquisition.h"
#include "DriverEntryPoints.h"
#include "ReportFile.h"

namespace {

using namespace ti;

constexpr int32_t VERSIONE_R350 = 120;

// The general-data lines are appended only when the transfer ends with ESITO_OK; on any other
// outcome testo stays as it came and the code goes back unchanged.
int32_t TI350_ScaricoDati(Sessione& s, Avanzamento& avanzamento, Scarico& out, std::string& testo) {
    const int32_t esito = scaricoDati(s, avanzamento, out);
    if (esito == ESITO_OK) testo += testoDatiGenerali(out);
    return esito;
}

// Conversion and text must use the same layout, because testoRecord finds each next record from
// that layout's cells per sample.
std::vector<int32_t> TI350_ConvertiDatiProfiliLorvek(const Scarico& scarico, std::string& testo) {
    auto out = convertiProfili(lorvekLayout(), scarico.immersioni, scarico.profili);
    testo += testoRecord(lorvekLayout(), out);
    return out;
}

// Runs one download from start to end. A port that does not open or a transfer that fails returns
// early, so no record is converted and no text file is written.
Risultato LORVEK_AcquisizioneDati(const Lavoro& lavoro) {
    // The acquisition's own block: filled here, published when it ends.
    GlobScaricoDati DC350_GlobScaricoDati;
    DC350_GlobScaricoDati.dcPort = lavoro.dcPort;
    DC350_GlobScaricoDati.mappa = lorvekLayout().mappa;

    Risultato r;
    serial::SerialPort porta;
    if (!apriPorta(lavoro, porta, r)) return r;
    Sessione s{porta, lorvekLayout(), [&lavoro] { return lavoro.arrestoRichiesto(); }, {}};
    Avanzamento avanzamento(lorvekLayout(), lavoro.progresso);
    Scarico scarico;
    std::string testo;
    DC350_GlobScaricoDati.esito = TI350_ScaricoDati(s, avanzamento, scarico, testo);
    // Closed before the outcome is looked at, so the line is free after a failed transfer too and
    // is not held during the conversion and the file write.
    porta.close();
    r.esito = DC350_GlobScaricoDati.esito;
    if (r.esito != ESITO_OK) return r;
    const auto& g = scarico.memoria.generali;
    DC350_GlobScaricoDati.totImmersioni = g.totImmersioni;
    DC350_GlobScaricoDati.diveTime = g.totDTime;
    // Seven cells that the reader tells apart by position alone, so their order must not change.
    DC350_GlobScaricoDati.arrayDatiGenerali = {g.totImmersioni, g.totDTime, g.profonditaMax, g.temperaturaMin,
                                               g.consMedio,     g.consMax,  g.consMin};
    DC350_GlobScaricoDati.arrayProfiliOut = TI350_ConvertiDatiProfiliLorvek(scarico, testo);
    scriviTesto(testo);

    r.totImmersioni = DC350_GlobScaricoDati.totImmersioni;
    r.diveTime = DC350_GlobScaricoDati.diveTime;
    // Moved, since the local block ends with this function anyway.
    r.arrayDatiGenerali = std::move(DC350_GlobScaricoDati.arrayDatiGenerali);
    r.arrayProfiliOut = std::move(DC350_GlobScaricoDati.arrayProfiliOut);
    return r;
}

}  // namespace

namespace ti {
// A namespace-scope object, so it is built when the library is loaded and destroyed when it is
// unloaded.
DriverRuntime DC_GlobScaricoDati(VERSIONE_R350, lorvekLayout());
Risultato AcquisizioneDati(const Lavoro& lavoro) { return LORVEK_AcquisizioneDati(lavoro); }
}  // namespace ti
