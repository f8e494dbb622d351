#pragma once
// Memory layout of the Kavo-family and Lorvek-family dive computers as our
// protocol defines it (drivers/README.md). Shared by the drivers, which read the
// memory, and by the image builder, which writes it for the simulated devices.
// All multi-byte values in the device memory are big-endian 16-bit words.

#include <cstdint>
#include <span>

namespace ti {

// The memory map values of the state block, in the order the block lists them.
struct MappaMemoria {
    int32_t maxProfili;           // "Max Profili": entries of the profile pointer table
    int32_t inizioDatiProfili;    // "Inizio Dati Profili": first byte of the profile area
    int32_t fineDatiProfili;      // "Fine dati profili": first address past the profile area
    int32_t inizioPuntatoriProf;  // "Inizio Puntatori prof.": the profile pointer table
    int32_t maxImmGen;            // "Max Imm. gen": slots of the general-data area
    int32_t byteGenPerImm;        // "Byte gen. per imm.": bytes of one dive's general data
    int32_t maxDatiPerImm;        // "Max dati per Imm.": the longest profile of one dive, bytes
    int32_t maxByteALettura;      // "Max byte a lettura": the most bytes one read command asks
};

enum class Famiglia { Kavo, Lorvek };

// "Dati Generali": the 32-byte block at address 0 of both families.
namespace generali {
constexpr int INDIRIZZO = 0x0000;
constexpr int LUNGHEZZA = 32;
constexpr int TOT_DTIME = 0;       // word: total dive time, minutes
constexpr int TEMP_MIN = 2;        // byte: lowest temperature, degrees C, 128..255 negative
constexpr int PROF_MAX = 3;        // word: deepest dive, tenths of a metre
constexpr int IND_GEN = 5;         // byte: dives held in the general-data area
constexpr int PTR_NEXT = 6;        // word: first free byte of the profile area
constexpr int IND_PROF = 8;        // byte: dives that have a profile pointer
constexpr int TOT_IMMERSIONI = 9;  // word: dives ever logged by the device
constexpr int CONS_MEDIO = 11;     // word: mean gas consumption (Lorvek only)
constexpr int CONS_MAX = 13;       // word
constexpr int CONS_MIN = 15;       // word
}  // namespace generali

// General data of one dive: five date bytes (year of the century, month, day,
// hour, minute) and then one word per record cell, in the order of the family's
// cell list. Bytes after the last word are reserved and zero.
constexpr int DATA_BYTES = 5;

// Everything that tells the two families apart.
struct FamilyLayout {
    Famiglia famiglia;
    MappaMemoria mappa;
    int32_t memorySize;                    // bytes of device memory; addresses are 16-bit
    int32_t inizioDatiGenImm;              // first general-data slot
    int32_t byteCampione;                  // bytes of one profile sample in memory
    int32_t cellePerCampione;              // cells of one sample in "Array profili out"
    int32_t celleStoriche;                 // cells of "array dati generali"
    std::span<const uint8_t> celleRecord;  // record cells held as words, in memory order
};

const FamilyLayout& kavoLayout();
const FamilyLayout& lorvekLayout();
const FamilyLayout& layoutOf(Famiglia f);

// Cells of one dive record in "Array profili out": the header, then the samples.
constexpr int CELLE_TESTATA = 52;
constexpr int CELLA_CAMPIONI = 51;        // sample count
constexpr int CELLE_PROFILI_OUT = 30000;  // capacity of "Array profili out"

}  // namespace ti
