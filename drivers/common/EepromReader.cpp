/*
 * Turns a long read of device memory into a run of short command exchanges. TI_LettureRipetute
 * cuts the range into pieces and is the one place that retries. For each attempt
 * TI_ReadBytesEEProm sends the command through TI_WriteCommand, then hands the same frame to
 * TI_ReadAnswer_WithEco, which matches it against the echo before it accepts data. Port results
 * become a Risposta on the way up, and the outer loop reduces that to an ESITO code.
 */
#include "EepromReader.h"

#include "Frames.h"

#include <algorithm>
#include <array>
#include <chrono>

namespace ti {
namespace {

using serial::Clock;
using serial::IoResult;

Risposta daIo(IoResult r) {
    switch (r) {
    case IoResult::Ok: return Risposta::Ok;
    case IoResult::TimedOut: return Risposta::TimeOut;
    case IoResult::HungUp: return Risposta::LineaCaduta;
    case IoResult::Failed: break;
    }
    return Risposta::Errore;
}

}  // namespace

Risposta TI_WriteCommand(serial::SerialPort& porta, const uint8_t* command, std::size_t n, int timeoutMs) {
    std::array<uint8_t, LUNG_COMANDO> frame{};
    // The checksum needs one byte after the command, so at most four command bytes fit the
    // five-byte frame.
    if (n + 1 > frame.size()) return Risposta::Errore;
    std::copy(command, command + n, frame.begin());
    frame[n] = TI_CheckSum(command, n);
    return daIo(porta.writeAll(frame.data(), n + 1, Clock::now() + std::chrono::milliseconds(timeoutMs)));
}

Risposta TI_ReadAnswer_WithEco(serial::SerialPort& porta, const uint8_t* frame, std::size_t frameLen, uint8_t* data,
                               std::size_t count, bool& nack, bool& cksOk, int timeoutMs) {
    nack = false;
    cksOk = false;
    // One deadline covers the echo, the data and the checksum together, so a slow echo leaves less
    // time for the rest.
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    std::array<uint8_t, LUNG_COMANDO + 1> eco{};
    if (frameLen + 1 > eco.size()) return Risposta::Errore;
    std::size_t got = 0;
    // Echo and status byte together.
    if (auto r = porta.readExact(eco.data(), frameLen + 1, got, deadline); r != IoResult::Ok) return daIo(r);
    if (!std::equal(frame, frame + frameLen, eco.begin())) return Risposta::EcoErrata;
    const uint8_t status = eco[frameLen];
    if (status == NACK) {
        nack = true;
        return Risposta::Nack;
    }
    // An unknown status byte is reported like a bad echo, which makes the caller retry.
    if (status != ACK) return Risposta::EcoErrata;
    if (auto r = porta.readExact(data, count, got, deadline); r != IoResult::Ok) return daIo(r);
    uint8_t cks = 0;
    if (auto r = porta.readExact(&cks, 1, got, deadline); r != IoResult::Ok) return daIo(r);
    // The data are already in the caller's buffer when the sum fails; a retry overwrites them.
    cksOk = TI_CheckSum(data, count) == cks;
    return cksOk ? Risposta::Ok : Risposta::ChecksumErrato;
}

Risposta TI_ReadBytesEEProm(serial::SerialPort& porta, uint16_t address, uint8_t numeroBytes, int timeoutMs,
                            uint8_t* array, bool& nack, bool& cksOk) {
    nack = false;
    cksOk = false;
    const auto command = comandoLettura(address, numeroBytes);
    if (auto r = TI_WriteCommand(porta, command.data(), command.size(), timeoutMs); r != Risposta::Ok) return r;
    std::array<uint8_t, LUNG_COMANDO> frame{};
    std::copy(command.begin(), command.end(), frame.begin());
    // The echo includes the checksum: 64 bytes from 0x0100 go out as 52 01 00 40 93.
    frame[command.size()] = TI_CheckSum(command.data(), command.size());
    return TI_ReadAnswer_WithEco(porta, frame.data(), frame.size(), array, numeroBytes, nack, cksOk, timeoutMs);
}

int32_t TI_LettureRipetute(Sessione& s, int32_t address, int32_t bytesDaLeggere, int32_t bytesALettura,
                           std::vector<uint8_t>& out) {
    out.assign(static_cast<std::size_t>(std::max(bytesDaLeggere, 0)), 0);
    if (bytesDaLeggere <= 0) return ESITO_OK;
    // The count travels in one byte, hence 255; the range check lets the address narrow to 16 bits
    // below.
    if (bytesALettura < 1 || bytesALettura > 255 || address < 0 || address + bytesDaLeggere > s.layout.memorySize)
        return ESITO_DATI;
    // Rounds up: 150 bytes at 64 per read give 3 reads, of 64, 64 and 22 bytes.
    const int32_t letture = (bytesDaLeggere + bytesALettura - 1) / bytesALettura;  // "Letture"
    for (int32_t letturaCorrente = 0; letturaCorrente < letture; ++letturaCorrente) {
        const int32_t offset = letturaCorrente * bytesALettura;
        const int32_t n = std::min(bytesALettura, bytesDaLeggere - offset);
        Risposta r = Risposta::Errore;
        for (int tentativo = 0; tentativo < TENTATIVI; ++tentativo) {
            if (s.arrestoRichiesto && s.arrestoRichiesto()) return ESITO_PORTA;
            if (tentativo > 0) {
                // A late or broken answer must not be taken for the next one.
                if (auto d = s.porta.discardInput(30, 300); d != serial::IoResult::Ok) return ESITO_TIMEOUT;
            }
            bool nack = false;
            bool cksOk = false;
            r = TI_ReadBytesEEProm(s.porta, static_cast<uint16_t>(address + offset), static_cast<uint8_t>(n),
                                   TIMEOUT_RISPOSTA_MS, out.data() + offset, nack, cksOk);
            // A refusal, bad echo, bad checksum or timeout gets another attempt; a lost line or
            // failed port ends the loop.
            if (r == Risposta::Ok || r == Risposta::LineaCaduta || r == Risposta::Errore) break;
        }
        // The port opened fine: a line that goes down or a transfer that fails
        // from here on is a failed transfer, not a port that cannot be opened.
        if (r != Risposta::Ok) return ESITO_TIMEOUT;
        // Reported once per finished piece, so retries do not inflate the progress.
        if (s.letti) s.letti(n);
    }
    return ESITO_OK;
}

}  // namespace ti
