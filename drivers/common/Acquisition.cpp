/*
 * Opens the port for a job and runs the download, reporting progress as bytes arrive. scaricoDati
 * hooks the progress counter into the session, so each read reports itself, and stops at the first
 * step that fails, returning that step's code. Dives and profiles are filled in only after all
 * reads have succeeded.
 */
#include "Acquisition.h"

#include "Frames.h"

#include <algorithm>

namespace ti {

bool apriPorta(const Lavoro& lavoro, serial::SerialPort& porta, Risultato& r) {
    switch (porta.open(lavoro.device, BAUD)) {
    case serial::OpenResult::Ok: return true;
    case serial::OpenResult::InUse:
        r.esito = ESITO_PORTA;
        r.portaOccupata = true;
        return false;
    case serial::OpenResult::Failed:
    // Both end as ESITO_PORTA like a port in use, but leave portaOccupata alone, which is how the
    // caller tells them apart.
    case serial::OpenResult::NotConfigured: break;
    }
    r.esito = ESITO_PORTA;
    return false;
}

Avanzamento::Avanzamento(const FamilyLayout& layout, std::function<void(int32_t)> report)
    : layout_(layout),
      report_(std::move(report))
      // Until the general block tells the real amount, the most the memory can
      // hold: the real total is never larger, so the progress never goes back.
      ,
      totale_(generali::LUNGHEZZA + 2 * layout.mappa.maxProfili + layout.mappa.maxImmGen * layout.mappa.byteGenPerImm +
              (layout.mappa.fineDatiProfili - layout.mappa.inizioDatiProfili)) {}

void Avanzamento::letti(int32_t bytes) {
    letti_ += bytes;
    // With 500 of 1000 bytes read this reports 49. The cap holds even if more bytes are counted
    // than the total foresaw.
    if (report_ && totale_ > 0) report_(static_cast<int32_t>(std::min<int64_t>(99, letti_ * 99 / totale_)));
}

void Avanzamento::totaleDa(const MemoriaLetta& m) {
    totale_ = generali::LUNGHEZZA + 2 * layout_.mappa.maxProfili + bytesDaScaricare(layout_, m);
}

int32_t scaricoDati(Sessione& s, Avanzamento& avanzamento, Scarico& out) {
    // The session keeps a reference to avanzamento, which must outlive any later read through s.
    s.letti = [&avanzamento](int32_t n) { avanzamento.letti(n); };
    MemoriaLetta& m = out.memoria;
    if (auto e = TI_LeggiPuntatori(s, m); e != ESITO_OK) return e;
    if (auto e = TI_LeggiDatiGenerali(s, m); e != ESITO_OK) return e;
    // The counts and addresses just read set the lengths of the next two reads and the cuts in
    // TI_SeparaProfili, so they are checked before anything uses them.
    if (auto e = verificaMemoria(s.layout, m); e != ESITO_OK) return e;
    avanzamento.totaleDa(m);
    if (auto e = TI_LeggiImmersioniDatiGenerali(s, m); e != ESITO_OK) return e;
    if (auto e = TI_LeggiImmersioniProfili(s, m); e != ESITO_OK) return e;
    out.immersioni = TI_ConvertiDatiGenImmersioni(s.layout, m);
    out.profili = TI_SeparaProfili(s.layout, m);
    return ESITO_OK;
}

}  // namespace ti
