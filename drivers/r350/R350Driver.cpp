// R350: the download driver of the Lorvek family (codes 8 and 16), whose
// records carry the tank data.

#include "Acquisition.h"
#include "DriverExports.h"
#include "ReportFile.h"

namespace {

using namespace ti;

constexpr int32_t VERSIONE_R350 = 120;

DriverRuntime DC_GlobScaricoDati(VERSIONE_R350, lorvekLayout());

int32_t TI350_ScaricoDati(Sessione& s, Avanzamento& avanzamento, Scarico& out, std::string& testo)
{
    const int32_t esito = scaricoDati(s, avanzamento, out);
    if (esito == ESITO_OK)
        testo += testoDatiGenerali(out);
    return esito;
}

std::vector<int32_t> TI350_ConvertiDatiProfiliLorvek(const Scarico& scarico, std::string& testo)
{
    auto out = convertiProfili(lorvekLayout(), scarico.immersioni, scarico.profili);
    testo += testoRecord(lorvekLayout(), out);
    return out;
}

Risultato LORVEK_AcquisizioneDati(const Lavoro& lavoro)
{
    // The acquisition's own block: filled here, published when it ends.
    GlobScaricoDati DC350_GlobScaricoDati;
    DC350_GlobScaricoDati.dcPort = lavoro.dcPort;
    DC350_GlobScaricoDati.mappa = lorvekLayout().mappa;

    Risultato r;
    serial::SerialPort porta;
    if (!apriPorta(lavoro, porta, r))
        return r;
    Sessione s{porta, lorvekLayout(), [&lavoro] { return lavoro.arrestoRichiesto(); }, {}};
    Avanzamento avanzamento(lorvekLayout(), lavoro.progresso);
    Scarico scarico;
    std::string testo;
    DC350_GlobScaricoDati.esito = TI350_ScaricoDati(s, avanzamento, scarico, testo);
    porta.close();
    r.esito = DC350_GlobScaricoDati.esito;
    if (r.esito != ESITO_OK)
        return r;
    const auto& g = scarico.memoria.generali;
    DC350_GlobScaricoDati.totImmersioni = g.totImmersioni;
    DC350_GlobScaricoDati.diveTime = g.totDTime;
    DC350_GlobScaricoDati.arrayDatiGenerali = {g.totImmersioni, g.totDTime, g.profonditaMax, g.temperaturaMin,
                                               g.consMedio, g.consMax, g.consMin};
    DC350_GlobScaricoDati.arrayProfiliOut = TI350_ConvertiDatiProfiliLorvek(scarico, testo);
    scriviTesto(testo);

    r.totImmersioni = DC350_GlobScaricoDati.totImmersioni;
    r.diveTime = DC350_GlobScaricoDati.diveTime;
    r.arrayDatiGenerali = std::move(DC350_GlobScaricoDati.arrayDatiGenerali);
    r.arrayProfiliOut = std::move(DC350_GlobScaricoDati.arrayProfiliOut);
    return r;
}

int32_t Kavo_Versione() { return DC_GlobScaricoDati.versione(); }
int32_t Kavo_StatoAcquisizione() { return DC_GlobScaricoDati.stato(); }
int32_t Kavo_AvviaAcquisizione(int32_t DCPort) { return DC_GlobScaricoDati.avvia(DCPort, LORVEK_AcquisizioneDati); }
int32_t Kavo_Progresso() { return DC_GlobScaricoDati.progresso(); }
int32_t Kavo_DatiAcquisiti(uint32_t* arrayDatiStorici, int32_t lenStor, uint32_t* arrayProfiliOut, int32_t lenPro)
{
    return DC_GlobScaricoDati.datiAcquisiti(arrayDatiStorici, lenStor, arrayProfiliOut, lenPro);
}

} // namespace

// Nothing is thrown across the library boundary.
extern "C" {
int32_t getVersion() { return Kavo_Versione(); }
int32_t getDownloadStatus() { return Kavo_StatoAcquisizione(); }
int32_t startDownload(int32_t DCPort)
{
    try {
        return Kavo_AvviaAcquisizione(DCPort);
    } catch (...) {
        return 0;
    }
}
int32_t getProgress() { return Kavo_Progresso(); }
int32_t downloadProfile(uint32_t* arrayDatiStorici, int32_t lenStor, uint32_t* arrayProfiliOut, int32_t lenPro)
{
    try {
        return Kavo_DatiAcquisiti(arrayDatiStorici, lenStor, arrayProfiliOut, lenPro);
    } catch (...) {
        return ESITO_NESSUNO;
    }
}
}
