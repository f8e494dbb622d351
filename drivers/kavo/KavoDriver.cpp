// Kavo: the download driver of the dive computers with codes 1, 2, 4 and 64.

#include "Acquisition.h"
#include "DriverExports.h"

namespace {

using namespace ti;

// 200 and above: the RGBM models (codes 4 and 64) download too.
constexpr int32_t VERSIONE_KAVO = 210;

DriverRuntime DC_GlobScaricoDati(VERSIONE_KAVO, kavoLayout());

int32_t TI_ScaricoDati(Sessione& s, Avanzamento& avanzamento, Scarico& out)
{
    return scaricoDati(s, avanzamento, out);
}

std::vector<int32_t> TI_ConvertiDatiProfiliKavorgbm(const Scarico& scarico)
{
    return convertiProfili(kavoLayout(), scarico.immersioni, scarico.profili);
}

Risultato Kavo_AcquisizioneDati(const Lavoro& lavoro)
{
    Risultato r;
    serial::SerialPort porta;
    if (!apriPorta(lavoro, porta, r))
        return r;
    Sessione s{porta, kavoLayout(), [&lavoro] { return lavoro.arrestoRichiesto(); }, {}};
    Avanzamento avanzamento(kavoLayout(), lavoro.progresso);
    Scarico scarico;
    r.esito = TI_ScaricoDati(s, avanzamento, scarico);
    porta.close();
    if (r.esito != ESITO_OK)
        return r;
    const auto& g = scarico.memoria.generali;
    r.totImmersioni = g.totImmersioni;
    r.diveTime = g.totDTime;
    r.arrayDatiGenerali = {g.totImmersioni, g.totDTime, g.profonditaMax, g.temperaturaMin};
    r.arrayProfiliOut = TI_ConvertiDatiProfiliKavorgbm(scarico);
    return r;
}

int32_t Kavo_Versione() { return DC_GlobScaricoDati.versione(); }
int32_t Kavo_StatoAcquisizione() { return DC_GlobScaricoDati.stato(); }
int32_t Kavo_AvviaAcquisizione(int32_t DCPort) { return DC_GlobScaricoDati.avvia(DCPort, Kavo_AcquisizioneDati); }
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
