#pragma once
// Reading the device memory by command: one read (TI_ReadBytesEEProm) and a
// long read split into commands of at most "Bytes a lettura" bytes with retries
// (TI_LettureRipetute).

#include "GlobScaricoDati.h"
#include "SerialPort.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace ti {

// How one command exchange ended.
enum class Risposta {
    Ok,
    Nack,            // the device refused the command
    EcoErrata,       // the answer did not begin with the echo of the command
    ChecksumErrato,  // the data arrived but their sum did not match
    TimeOut,         // the answer was not complete before the deadline
    LineaCaduta,     // the line went down
    Errore           // the port failed otherwise
};

// Time the device has for a whole answer to one read command, from the end of
// the command. At 9600 baud the longest answer (135 bytes) takes about 140 ms.
constexpr int TIMEOUT_RISPOSTA_MS = 500;
// Attempts per read command before the download gives up.
constexpr int TENTATIVI = 3;

// Sends the command bytes followed by their checksum (TI_CheckSum).
Risposta TI_WriteCommand(serial::SerialPort& porta, const uint8_t* command, std::size_t n, int timeoutMs);

// Reads an answer: the echo of the frame that was sent (command and checksum),
// the status byte, and after an acknowledgement "count" data bytes and their
// checksum. Sets NACK and CKS OK as the answer shows them.
Risposta TI_ReadAnswer_WithEco(serial::SerialPort& porta, const uint8_t* frame, std::size_t frameLen, uint8_t* data,
                               std::size_t count, bool& nack, bool& cksOk, int timeoutMs);

// One read command: "Numero Bytes" (1 to 255) bytes from "Address" into "Array".
Risposta TI_ReadBytesEEProm(serial::SerialPort& porta, uint16_t address, uint8_t numeroBytes, int timeoutMs,
                            uint8_t* array, bool& nack, bool& cksOk);

// Progress of the byte reads and the stop request, shared by the readers of a download.
struct Sessione {
    serial::SerialPort& porta;
    const FamilyLayout& layout;
    std::function<bool()> arrestoRichiesto;
    std::function<void(int32_t bytes)> letti;  // called after every good read
};

// Reads "Bytes da leggere" bytes from address in reads of at most "Bytes a
// lettura" bytes, each tried up to TENTATIVI times. Returns ESITO_OK or the
// outcome that ends the download.
int32_t TI_LettureRipetute(Sessione& s, int32_t address, int32_t bytesDaLeggere, int32_t bytesALettura,
                           std::vector<uint8_t>& out);

}  // namespace ti
