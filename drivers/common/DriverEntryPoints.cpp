// The routines behind the five exports and the exports themselves, the same in
// every driver library: compiled into each one (not into the shared static
// library, whose objects the linker would leave out as nothing inside refers
// to them), over that library's own state block and acquisition routine.

#include "DriverEntryPoints.h"
#include "DriverExports.h"

namespace {

using namespace ti;

int32_t Kavo_Versione() { return DC_GlobScaricoDati.versione(); }
int32_t Kavo_StatoAcquisizione() { return DC_GlobScaricoDati.stato(); }
int32_t Kavo_AvviaAcquisizione(int32_t DCPort) { return DC_GlobScaricoDati.avvia(DCPort, AcquisizioneDati); }
int32_t Kavo_Progresso() { return DC_GlobScaricoDati.progresso(); }
int32_t Kavo_DatiAcquisiti(int32_t* arrayDatiStorici, int32_t lenStor, int32_t* arrayProfiliOut, int32_t lenPro) {
    return DC_GlobScaricoDati.datiAcquisiti(arrayDatiStorici, lenStor, arrayProfiliOut, lenPro);
}

}  // namespace

// Nothing is thrown across the library boundary.
extern "C" {
int32_t getVersion() { return Kavo_Versione(); }
int32_t getDownloadStatus() { return Kavo_StatoAcquisizione(); }
int32_t startDownload(int32_t DCPort) {
    try {
        return Kavo_AvviaAcquisizione(DCPort);
    } catch (...) {
        return 0;
    }
}
int32_t getProgress() { return Kavo_Progresso(); }
int32_t downloadProfile(int32_t* arrayDatiStorici, int32_t lenStor, int32_t* arrayProfiliOut, int32_t lenPro) {
    try {
        return Kavo_DatiAcquisiti(arrayDatiStorici, lenStor, arrayProfiliOut, lenPro);
    } catch (...) {
        return ESITO_NESSUNO;
    }
}
}
