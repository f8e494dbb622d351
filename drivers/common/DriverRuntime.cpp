#include "DriverRuntime.h"

#include "SerialLine.h"

#include <algorithm>

namespace ti {

DriverRuntime::DriverRuntime(int32_t versione, const FamilyLayout& layout)
    : cellePerCampione_(layout.cellePerCampione) {
    blocco_.versione = versione;
    blocco_.mappa = layout.mappa;
}

DriverRuntime::~DriverRuntime() {
    arresto_.store(true);
    joinWorker();
}

void DriverRuntime::joinWorker() {
    if (worker_.joinable()) worker_.join();
}

int32_t DriverRuntime::versione() {
    std::lock_guard lock(mutex_);
    return blocco_.versione;
}

int32_t DriverRuntime::stato() {
    std::lock_guard lock(mutex_);
    return blocco_.stato;
}

int32_t DriverRuntime::progresso() {
    std::lock_guard lock(mutex_);
    return blocco_.progresso;
}

GlobScaricoDati DriverRuntime::istantanea() {
    std::lock_guard lock(mutex_);
    return blocco_;
}

int32_t DriverRuntime::avvia(int32_t dcPort, Acquisizione acquisizione) {
    std::lock_guard avvio(avvioMutex_);
    {
        std::lock_guard lock(mutex_);
        if (blocco_.stato == STATO_IN_CORSO) return 0;
    }
    // The previous acquisition has ended (its state is no longer "running"), so
    // this join returns at once.
    joinWorker();

    Lavoro lavoro;
    lavoro.dcPort = dcPort;
    // Resolved here, on the caller's thread: the environment is the caller's.
    lavoro.device = serial::portDeviceName(dcPort);
    lavoro.arresto = &arresto_;
    lavoro.progresso = [this](int32_t p) {
        std::lock_guard lock(mutex_);
        blocco_.progresso = std::clamp<int32_t>(p, 0, 100);
    };
    {
        std::lock_guard lock(mutex_);
        blocco_.dcPort = dcPort;
        blocco_.stato = STATO_IN_CORSO;
        blocco_.progresso = 0;
        blocco_.esito = ESITO_NESSUNO;
        blocco_.totImmersioni = 0;
        blocco_.diveTime = 0;
        blocco_.arrayDatiGenerali.clear();
        blocco_.arrayProfiliOut.clear();
    }
    try {
        worker_ = std::thread([this, lavoro = std::move(lavoro), acquisizione = std::move(acquisizione)] {
            Risultato r;
            try {
                r = acquisizione(lavoro);
            } catch (...) {
                // Nothing may leave the thread: an acquisition that fails inside
                // (out of memory) ends as a port error with no data.
                r = Risultato{};
            }
            std::lock_guard lock(mutex_);
            blocco_.esito = r.esito;
            blocco_.totImmersioni = r.totImmersioni;
            blocco_.diveTime = r.diveTime;
            blocco_.arrayDatiGenerali = std::move(r.arrayDatiGenerali);
            blocco_.arrayProfiliOut = std::move(r.arrayProfiliOut);
            if (r.esito == ESITO_OK) blocco_.progresso = 100;
            blocco_.stato = r.portaOccupata ? STATO_PORTA_OCCUPATA : STATO_CONCLUSO;
        });
    } catch (...) {
        std::lock_guard lock(mutex_);
        blocco_.stato = STATO_INATTIVO;
        return 0;
    }
    return 1;
}

int32_t DriverRuntime::datiAcquisiti(int32_t* arrayDatiStorici, int32_t lenStor, int32_t* arrayProfiliOut,
                                     int32_t lenPro) {
    std::lock_guard avvio(avvioMutex_);
    {
        std::lock_guard lock(mutex_);
        if (blocco_.stato == STATO_IN_CORSO || blocco_.esito == ESITO_NESSUNO) return ESITO_NESSUNO;
    }
    joinWorker();

    std::lock_guard lock(mutex_);
    if (arrayDatiStorici && lenStor > 0) {
        const auto n = std::min<std::size_t>(static_cast<std::size_t>(lenStor), blocco_.arrayDatiGenerali.size());
        std::copy_n(blocco_.arrayDatiGenerali.begin(), n, arrayDatiStorici);
    }
    if (arrayProfiliOut && lenPro > 0) {
        // Whole records only: a record cut at the end of the host's array would
        // be read as a record with samples that are not there.
        const auto& out = blocco_.arrayProfiliOut;
        const std::size_t cap = static_cast<std::size_t>(lenPro);
        std::size_t end = 0;
        std::size_t p = 0;
        const auto perSample = static_cast<std::size_t>(cellePerCampione_);
        while (p + CELLE_TESTATA <= out.size()) {
            const std::size_t len =
                CELLE_TESTATA + perSample * static_cast<std::size_t>(std::max(out[p + CELLA_CAMPIONI], 0));
            if (p + len > out.size() || p + len > cap) break;
            p += len;
            end = p;
        }
        std::copy(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(end), arrayProfiliOut);
        // A year cell of 0 ends the host's list; write one when there is room.
        if (end < cap) arrayProfiliOut[end] = 0;
    }
    blocco_.stato = STATO_INATTIVO;
    return blocco_.esito;
}

}  // namespace ti
