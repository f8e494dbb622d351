#pragma once
// The guarded state block of one driver and the thread its acquisition runs on.
// The exports only take the lock long enough to copy a field, so they answer at
// once while the acquisition works; the acquisition takes it only to publish.

#include "GlobScaricoDati.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace ti {

// What an acquisition hands back when it ends.
struct Risultato {
    int32_t esito = ESITO_PORTA;
    bool portaOccupata = false;
    int32_t totImmersioni = 0;
    int32_t diveTime = 0;
    std::vector<int32_t> arrayDatiGenerali;
    std::vector<int32_t> arrayProfiliOut;
};

// What an acquisition is given: the port, a way to report progress and the
// request to stop early (library unload).
struct Lavoro {
    int32_t dcPort = 0;
    std::string device;
    std::function<void(int32_t)> progresso;
    const std::atomic<bool>* arresto = nullptr;
    bool arrestoRichiesto() const { return arresto && arresto->load(std::memory_order_relaxed); }
};

using Acquisizione = std::function<Risultato(const Lavoro&)>;

class DriverRuntime {
public:
    DriverRuntime(int32_t versione, const FamilyLayout& layout);
    // Asks a running acquisition to stop and joins it: no thread outlives the library.
    ~DriverRuntime();
    DriverRuntime(const DriverRuntime&) = delete;
    DriverRuntime& operator=(const DriverRuntime&) = delete;

    int32_t versione();
    int32_t stato();
    int32_t progresso();
    // 1 when the acquisition started; 0 while one still runs or no thread can be made.
    int32_t avvia(int32_t dcPort, Acquisizione acquisizione);
    // Copies at most lenStor and lenPro cells and returns "esito"; -1 and nothing
    // copied while the acquisition runs or before any has finished.
    int32_t datiAcquisiti(int32_t* arrayDatiStorici, int32_t lenStor, int32_t* arrayProfiliOut, int32_t lenPro);

    // A copy of the whole block, for tests and diagnostics.
    GlobScaricoDati istantanea();

private:
    void joinWorker();

    const int32_t cellePerCampione_;
    std::mutex mutex_;
    GlobScaricoDati blocco_;
    std::thread worker_;
    std::atomic<bool> arresto_{false};
    std::mutex avvioMutex_;  // one start or fetch at a time
};

}  // namespace ti
