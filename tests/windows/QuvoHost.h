/* What the Windows host programs share: the five exports loaded the way the
 * real host loads them (LoadLibraryA and GetProcAddress, stdcall function
 * pointers), a check of the stack pointer around every call, and reading
 * files and base64 encoding for the template argument. */
#ifndef QUVO_HOST_H
#define QUVO_HOST_H

#include <stddef.h>

typedef int(__stdcall* PdfOlusturFn)(const char*, const char*, const char*);
typedef int(__stdcall* MetinFn)(char*, int);
typedef int(__stdcall* BayrakFn)(int);

typedef struct {
  PdfOlusturFn pdfOlustur;
  MetinFn hataMetni;
  MetinFn eksikAlanlar;
  BayrakFn bilinmeyeniSil;
  MetinFn surum;
} QuvoExports;

/* Loads the DLL and its five exports; 0 and a message on stderr when one
 * is missing. */
int LoadQuvo(const char* dllPath, QuvoExports* exports);

/* Each call goes through the stdcall pointer; a stack pointer that differs
 * after the call (the callee removed the wrong number of bytes) is counted in
 * StackFaults(). */
int CallPdfOlustur(const QuvoExports* exports, const char* sablon, const char* json, const char* yol);
int CallMetin(MetinFn function, char* buffer, int size);
int CallBayrak(BayrakFn function, int flag);
long StackFaults(void);

/* The whole file, NUL-terminated; NULL when it cannot be read. The path is
 * in the ANSI code page; ReadWindows1254File takes it in Windows-1254, as the
 * DLL does. */
char* ReadWholeFile(const char* path, size_t* size);
char* ReadWindows1254File(const char* path, size_t* size);
/* Standard base64 with padding, NUL-terminated. */
char* EncodeBase64(const char* bytes, size_t size);

#endif
