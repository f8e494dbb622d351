/* The transfer library R750: downloads the memory of a Tarsel-family dive computer
 * over a serial port and hands its dives over as arrays of 32-bit cells.
 * Loaded by file name (libR750.so in the program folder); every export has C linkage. */
#ifndef R750_H
#define R750_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

int32_t DllMain(void* module, uint32_t reason, void* reserved);
int32_t StartBSL(int32_t port);
int32_t getVersion(void);
int32_t getDownloadStatus(void);
int32_t downloadProfile(int32_t* arrayDatiStorici, int32_t lenStor, int32_t* arrayProfiliOut, int32_t lenPro,
                        int32_t* arrayFree, int32_t lenFree);
int32_t startDownload(int32_t port);
int32_t getProgress(void);
int32_t DataDim(int32_t a, int32_t b, int32_t c);
int32_t EsisteSeriale(int32_t port);
int32_t DimensioneProfili(void);
int32_t DimensioneFree(void);
int32_t stopDownload(void);
int32_t getTransmissionStatus(void);
int32_t getSyncroStatus(void);
int32_t getDCType(int32_t port, int32_t* p10, int32_t* p11, int32_t* p12, int32_t* p13, int32_t* p14);
int32_t getVersionEx(int32_t* a, int32_t* b, int32_t* c, int32_t* d);

/* DllMain's notification codes. */
#define R750_PROCESS_DETACH 0
#define R750_PROCESS_ATTACH 1

#ifdef __cplusplus
}
#endif

#endif
