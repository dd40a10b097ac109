/*
 * Fills a table of function pointers from a loaded DLL and wraps each kind of call in two readings
 * of the stack pointer. The wrappers hand back the callee's result unchanged; a mismatch shows
 * only on stderr and in a shared counter, so callers must ask for the total afterwards. The file
 * readers and the encoder stand apart from this and return malloc'd memory that the caller frees.
 */
#include "QuvoHost.h"

#include <windows.h>

#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>

/* Changed with InterlockedIncrement because CallPdfOlustur may run on several threads at once. */
static volatile LONG stackFaults = 0;

#define STACK_POINTER(into) __asm__ volatile("movl %%esp, %0" : "=r"(into))

/* A callee that takes three pointers and removes none of them leaves esp 12 lower, printed as -12
   through the cast to long. */
static void CheckStack(uintptr_t before, uintptr_t after, const char* name) {
  if (before != after) {
    InterlockedIncrement(&stackFaults);
    fprintf(stderr, "%s: stack pointer moved by %ld bytes\n", name, (long)(after - before));
  }
}

static FARPROC Export(HMODULE module, const char* name) {
  FARPROC function = GetProcAddress(module, name);
  if (function == NULL) fprintf(stderr, "GetProcAddress(%s) failed\n", name);
  return function;
}

int LoadQuvo(const char* dllPath, QuvoExports* exports) {
  HMODULE module = LoadLibraryA(dllPath);
  if (module == NULL) {
    fprintf(stderr, "LoadLibraryA(%s) failed: %lu\n", dllPath, GetLastError());
    return 0;
  }
  /* All five are looked up before the test, so each missing export gets its own message. */
  exports->pdfOlustur = (PdfOlusturFn)(void*)Export(module, "QuvoPdfOlustur");
  exports->hataMetni = (MetinFn)(void*)Export(module, "QuvoHataMetni");
  exports->eksikAlanlar = (MetinFn)(void*)Export(module, "QuvoEksikAlanlar");
  exports->bilinmeyeniSil = (BayrakFn)(void*)Export(module, "QuvoBilinmeyeniSil");
  exports->surum = (MetinFn)(void*)Export(module, "QuvoSurum");
  return exports->pdfOlustur && exports->hataMetni && exports->eksikAlanlar && exports->bilinmeyeniSil &&
         exports->surum;
}

int CallPdfOlustur(const QuvoExports* exports, const char* sablon, const char* json, const char* yol) {
  uintptr_t before;
  uintptr_t after;
  STACK_POINTER(before);
  int result = exports->pdfOlustur(sablon, json, yol);
  STACK_POINTER(after);
  CheckStack(before, after, "QuvoPdfOlustur");
  return result;
}

int CallMetin(MetinFn function, char* buffer, int size) {
  uintptr_t before;
  uintptr_t after;
  STACK_POINTER(before);
  int result = function(buffer, size);
  STACK_POINTER(after);
  CheckStack(before, after, "text export");
  return result;
}

int CallBayrak(BayrakFn function, int flag) {
  uintptr_t before;
  uintptr_t after;
  STACK_POINTER(before);
  int result = function(flag);
  STACK_POINTER(after);
  CheckStack(before, after, "QuvoBilinmeyeniSil");
  return result;
}

long StackFaults(void) {
  return stackFaults;
}

static char* ReadOpenFile(FILE* file, size_t* size);

char* ReadWholeFile(const char* path, size_t* size) {
  FILE* file = fopen(path, "rb");
  return file == NULL ? NULL : ReadOpenFile(file, size);
}

/* Widening the path first makes the result independent of the machine's ANSI code page. */
char* ReadWindows1254File(const char* path, size_t* size) {
  WCHAR wide[MAX_PATH];
  if (MultiByteToWideChar(1254, 0, path, -1, wide, MAX_PATH) == 0) return NULL;
  FILE* file = _wfopen(wide, L"rb");
  return file == NULL ? NULL : ReadOpenFile(file, size);
}

static char* ReadOpenFile(FILE* file, size_t* size) {
  size_t capacity = 1 << 16;
  size_t used = 0;
  char* bytes = malloc(capacity + 1);
  for (size_t n; bytes != NULL && (n = fread(bytes + used, 1, capacity - used, file)) > 0;) {
    used += n;
    /* Growing as soon as the buffer is full keeps the next request above zero bytes; a zero
       request would return 0 and look like the end of the file. */
    if (used == capacity) {
      capacity *= 2;
      char* grown = realloc(bytes, capacity + 1);
      /* realloc leaves the old block alive on failure, so it is freed here, and the NULL then ends
         the loop. */
      if (grown == NULL) free(bytes);
      bytes = grown;
    }
  }
  fclose(file);
  if (bytes == NULL) return NULL;
  bytes[used] = '\0';
  if (size != NULL) *size = used;
  return bytes;
}

char* EncodeBase64(const char* bytes, size_t size) {
  static const char digits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  char* text = malloc((size + 2) / 3 * 4 + 1);
  if (text == NULL) return NULL;
  size_t out = 0;
  for (size_t i = 0; i < size; i += 3) {
    const unsigned char* group = (const unsigned char*)bytes + i;
    const size_t left = size - i;
    /* Missing bytes count as zero and their digits become padding: "Ma" gives 0x4D6100, digits 19,
       22 and 4, hence "TWE=". */
    const unsigned long value =
        ((unsigned long)group[0] << 16) | (left > 1 ? (unsigned long)group[1] << 8 : 0) | (left > 2 ? group[2] : 0);
    text[out++] = digits[(value >> 18) & 63];
    text[out++] = digits[(value >> 12) & 63];
    text[out++] = left > 1 ? digits[(value >> 6) & 63] : '=';
    text[out++] = left > 2 ? digits[value & 63] : '=';
  }
  text[out] = '\0';
  return text;
}
