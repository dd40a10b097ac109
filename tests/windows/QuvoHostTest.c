/* quvo-host-test DLL EXAMPLES OUT [ACCEPTANCE]
 *
 * A 32-bit Windows host of marlune.dll, calling the exports the way the real
 * host does. Writes its PDFs to OUT (the fatura PDF under a Windows-1254 name
 * holding Turkish letters) and prints one line per check, then
 * "N passed, M failed". Without ACCEPTANCE the error cases of the acceptance
 * folder are skipped with a message.
 *
 * quvo-host-test --hold FILE EVENT holds FILE open without sharing until the
 * event named EVENT is set: the other process of the sharing check. */
#include <windows.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "QuvoHost.h"

/* Filled once by LoadQuvo in main before the first check; the threads of CheckThreads then only
   read it, so it needs no lock. */
static QuvoExports quvo;
/* Plain ints without a lock, so Check must be called from the main thread only; Convert stores its
   status instead. */
static int passed = 0;
static int failed = 0;

static void Check(int ok, const char* name, const char* detail) {
  if (ok) {
    ++passed;
    printf("PASS %s\n", name);
  } else {
    ++failed;
    printf("FAIL %s: %s\n", name, detail);
  }
}

static char* Joined(const char* folder, const char* name) {
  char* path = malloc(strlen(folder) + strlen(name) + 2);
  sprintf(path, "%s\\%s", folder, name);
  return path;
}

/* UTF-8 text as Windows-1254, through the system's own code page table. */
static char* Windows1254(const char* utf8) {
  /* A length of -1 makes both conversions count the terminating NUL, so the buffers need no extra
     element. UTF-16 is the step between because Windows converts code pages to and from it. */
  int wide = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8, -1, NULL, 0);
  WCHAR* text = malloc(sizeof(WCHAR) * (size_t)wide);
  MultiByteToWideChar(CP_UTF8, 0, utf8, -1, text, wide);
  int size = WideCharToMultiByte(1254, 0, text, -1, NULL, 0, NULL, NULL);
  char* bytes = malloc((size_t)size);
  WideCharToMultiByte(1254, 0, text, -1, bytes, size, NULL, NULL);
  free(text);
  return bytes;
}

/* Asks for the length with no buffer, then fetches the text into length + 1 bytes. It gets the
   message the DLL holds at that moment, so callers take it right after the conversion they test,
   and free it. */
static char* LastError(void) {
  int length = CallMetin(quvo.hataMetni, NULL, 0);
  char* text = malloc((size_t)length + 1);
  CallMetin(quvo.hataMetni, text, length + 1);
  return text;
}

/* Paths in Windows-1254, as the DLL takes them. */
static int SameFiles(const char* a, const char* b) {
  size_t sizeA = 0;
  size_t sizeB = 0;
  char* bytesA = ReadWindows1254File(a, &sizeA);
  char* bytesB = ReadWindows1254File(b, &sizeB);
  int same = bytesA && bytesB && sizeA == sizeB && memcmp(bytesA, bytesB, sizeA) == 0;
  free(bytesA);
  free(bytesB);
  return same;
}

static int IsPdfFile(const char* path) {
  size_t size = 0;
  char* bytes = ReadWindows1254File(path, &size);
  int ok = bytes && size > 5 && memcmp(bytes, "%PDF-", 5) == 0;
  free(bytes);
  return ok;
}

static void CheckVersion(void) {
  static const char expected[] = "Marlune 1.0.31.0 (PDF: Vantrelox, Office gerekmez)";
  char buffer[128];
  int length = CallMetin(quvo.surum, buffer, sizeof buffer);
  Check(length == (int)strlen(expected) && strcmp(buffer, expected) == 0, "QuvoSurum", buffer);
}

/* The fatura PDF under a name with Turkish letters, in Windows-1254:
 * "çıktı-ĞÜŞİÖÇ.pdf". */
static const char kTurkishName[] = "\xE7\xFDkt\xFD-\xD0\xDC\xDE\xDD\xD6\xC7.pdf";

/* Leaves the PDF that main tests for its header and CheckThreads compares against, so it has to
   run before both. */
static void CheckFatura(const char* sablon, const char* json, const char* out) {
  char* path = Joined(out, kTurkishName);
  int status = CallPdfOlustur(&quvo, sablon, json, path);
  char* error = LastError();
  Check(status == 0, "fatura to a Windows-1254 path", error);
  WCHAR wide[MAX_PATH];
  /* The path's bytes are Windows-1254, so it is widened with that code page; GetFileAttributesA
     would read them in the machine's ANSI code page. */
  MultiByteToWideChar(1254, 0, path, -1, wide, MAX_PATH);
  Check(GetFileAttributesW(wide) != INVALID_FILE_ATTRIBUTES, "fatura file under its Turkish name", "not found");
  free(error);
  free(path);
}

/* Both halves expect the same contract: the export returns the full length whatever the buffer
   size, and a buffer too small gets a cut, NUL-terminated text. With a full length of 12 the short
   buffer has 12 bytes, so 11 characters and the NUL must come back. */
static void CheckShortBuffers(const char* sablon, const char* out) {
  char* path = Joined(out, "eksik.pdf");
  CallPdfOlustur(&quvo, sablon, "{}", path);
  int full = CallMetin(quvo.eksikAlanlar, NULL, 0);
  char* complete = malloc((size_t)full + 1);
  CallMetin(quvo.eksikAlanlar, complete, full + 1);
  char* shortBuffer = malloc((size_t)full);
  int result = CallMetin(quvo.eksikAlanlar, shortBuffer, full);
  Check(full > 0 && result == full && shortBuffer[full - 1] == '\0' &&
            strncmp(shortBuffer, complete, (size_t)full - 1) == 0,
        "QuvoEksikAlanlar with a buffer one byte short", complete);
  free(shortBuffer);
  free(complete);

  CallPdfOlustur(&quvo, "", "{}", path);
  full = CallMetin(quvo.hataMetni, NULL, 0);
  complete = malloc((size_t)full + 1);
  CallMetin(quvo.hataMetni, complete, full + 1);
  shortBuffer = malloc((size_t)full);
  result = CallMetin(quvo.hataMetni, shortBuffer, full);
  Check(full > 0 && result == full && shortBuffer[full - 1] == '\0' &&
            strncmp(shortBuffer, complete, (size_t)full - 1) == 0,
        "QuvoHataMetni with a buffer one byte short", complete);
  free(shortBuffer);
  free(complete);
  free(path);
}

/* The value of "member": in a flat JSON object, as text (strings without
 * escapes, numbers and true as written). */
static char* Member(const char* json, const char* member) {
  char key[64];
  /* The quotes are part of the search key, so "template" does not match "template_text". The first
     occurrence in the file wins. */
  snprintf(key, sizeof key, "\"%s\"", member);
  const char* at = strstr(json, key);
  if (at == NULL) return NULL;
  at = strchr(at + strlen(key), ':') + 1;
  while (*at == ' ' || *at == '\n' || *at == '\r' || *at == '\t') ++at;
  const char* end;
  if (*at == '"') {
    end = strchr(++at, '"');
  } else {
    /* A bare value ends at a comma, a brace or a line break: for "status": -4, the value is the
       two characters -4 in a three-byte buffer. */
    end = at + strcspn(at, ",}\r\n");
  }
  char* value = malloc((size_t)(end - at) + 1);
  memcpy(value, at, (size_t)(end - at));
  value[end - at] = '\0';
  return value;
}

/* Reads the case's .expect.json, runs the conversion it describes and wants three things at once:
   the status, the exact error text in Windows-1254, and no PDF at the output path. */
static void CheckAcceptanceCase(const char* folder, const char* name, const char* out) {
  char fileName[96];
  snprintf(fileName, sizeof fileName, "%s.expect.json", name);
  char* expectPath = Joined(folder, fileName);
  char* expect = ReadWholeFile(expectPath, NULL);
  char* templateName = expect ? Member(expect, "template") : NULL;
  char* dataName = expect ? Member(expect, "data") : NULL;
  char* textMember = expect ? Member(expect, "template_text") : NULL;
  char* status = expect ? Member(expect, "status") : NULL;
  char* error = expect ? Member(expect, "error") : NULL;
  /* template_text may be absent and then means base64; the other four members are required, and a
     missing one fails the case before any conversion. */
  if (!templateName || !dataName || !status || !error) {
    Check(0, name, "expectation file unreadable");
    return;
  }
  char* templatePath = Joined(folder, templateName);
  char* dataPath = Joined(folder, dataName);
  size_t templateSize = 0;
  char* templateBytes = ReadWholeFile(templatePath, &templateSize);
  char* data = ReadWholeFile(dataPath, NULL);
  /* With template_text true the file's bytes go to the DLL unencoded, readable as a C string
     because ReadWholeFile adds a NUL. sablon is then the same block as templateBytes, so the
     cleanup frees it only when the two differ. */
  char* sablon = textMember && strcmp(textMember, "true") == 0 ? templateBytes
                                                                : EncodeBase64(templateBytes, templateSize);
  char pdfName[96];
  snprintf(pdfName, sizeof pdfName, "%s.pdf", name);
  char* pdfPath = Joined(out, pdfName);
  int code = CallPdfOlustur(&quvo, sablon, data, pdfPath);
  char* text = LastError();
  char* expected = Windows1254(error);
  char detail[1024];
  snprintf(detail, sizeof detail, "status %d (want %s), text \"%s\"", code, status, text);
  Check(code == atoi(status) && strcmp(text, expected) == 0 &&
            GetFileAttributesA(pdfPath) == INVALID_FILE_ATTRIBUTES,
        name, detail);
  if (sablon != templateBytes) free(sablon);
  free(expected);
  free(text);
  free(pdfPath);
  free(data);
  free(templateBytes);
  free(dataPath);
  free(templatePath);
  free(error);
  free(status);
  free(textMember);
  free(dataName);
  free(templateName);
  free(expect);
  free(expectPath);
}

typedef struct {
  const char* sablon;
  const char* json;
  char path[MAX_PATH];
  int status;
} Conversion;

static DWORD WINAPI Convert(LPVOID argument) {
  Conversion* conversion = argument;
  conversion->status = CallPdfOlustur(&quvo, conversion->sablon, conversion->json, conversion->path);
  return 0;
}

static void CheckThreads(const char* sablon, const char* json, const char* out) {
  Conversion conversions[4];
  HANDLE threads[4];
  for (int i = 0; i < 4; ++i) {
    conversions[i].sablon = sablon;
    conversions[i].json = json;
    snprintf(conversions[i].path, MAX_PATH, "%s\\thread-%d.pdf", out, i);
    /* A value the check refuses, so a thread that never ran cannot pass as a success. */
    conversions[i].status = -100;
    threads[i] = CreateThread(NULL, 0, Convert, &conversions[i], 0, NULL);
  }
  /* The threads write into conversions on this stack frame, so the function must not return before
     all four have ended. */
  WaitForMultipleObjects(4, threads, TRUE, INFINITE);
  int ok = 1;
  char* reference = Joined(out, kTurkishName);
  for (int i = 0; i < 4; ++i) {
    CloseHandle(threads[i]);
    ok = ok && conversions[i].status == 0 && SameFiles(conversions[i].path, reference);
  }
  Check(ok, "four threads at once give four correct PDFs", "a thread failed or wrote other bytes");
  free(reference);
}

/* Leaves the text between the two parts open. The length test keeps the pointer for the end
   comparison from falling before the start of text. */
static int StartsAndEnds(const char* text, const char* start, const char* end) {
  size_t length = strlen(text);
  return strncmp(text, start, strlen(start)) == 0 && length >= strlen(end) &&
         strcmp(text + length - strlen(end), end) == 0;
}

/* Windows-1254 bytes: FD is ı, FE is ş and E7 is ç. A hex escape takes in every hex digit that
   follows it, so a letter from a to f right after one would need a split string. */
static const char kWriteLead[] = "PDF yaz\xFDlamad\xFD (";
static const char kWriteTail[] = " (dosya ba\xFEka bir programda a\xE7\xFDk olabilir).";

static void CheckMissingFolder(const char* sablon, const char* json) {
  DWORD drives = GetLogicalDrives();
  char letter = 'Q';
  /* Runs down from Y to E and keeps overwriting, so the lowest free letter wins: with C, D and E
     in use it is F. Q remains when none is free. */
  for (char c = 'Y'; c > 'D'; --c) {
    if ((drives & (1u << (c - 'A'))) == 0) letter = c;
  }
  char path[64];
  snprintf(path, sizeof path, "%c:\\yok\\klas\xF6r\\fatura.pdf", letter);
  int status = CallPdfOlustur(&quvo, sablon, json, path);
  char* text = LastError();
  Check(status == -4 && StartsAndEnds(text, kWriteLead, kWriteTail), "a folder that cannot exist gives -4", text);
  free(text);
}

/* Makes a PDF, has a second copy of this program hold it open, and converts onto it again. The
   order is a handshake: the child reports H over a pipe once it has the file, the parent tries its
   conversion, then sets the event and waits for the child to exit. */
static void CheckHeldFile(const char* self, const char* sablon, const char* json, const char* out) {
  char* target = Joined(out, "tutulan.pdf");
  int status = CallPdfOlustur(&quvo, sablon, json, target);
  size_t beforeSize = 0;
  char* before = ReadWholeFile(target, &beforeSize);

  char eventName[64];
  snprintf(eventName, sizeof eventName, "MarluneHold%lu", GetCurrentProcessId());
  HANDLE release = CreateEventA(NULL, TRUE, FALSE, eventName);
  char command[2 * MAX_PATH];
  snprintf(command, sizeof command, "\"%s\" --hold \"%s\" %s", self, target, eventName);
  STARTUPINFOA startup;
  ZeroMemory(&startup, sizeof startup);
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process;
  SECURITY_ATTRIBUTES inherit = {sizeof inherit, NULL, TRUE};
  HANDLE readPipe;
  HANDLE writePipe;
  CreatePipe(&readPipe, &writePipe, &inherit, 0);
  SetHandleInformation(readPipe, HANDLE_FLAG_INHERIT, 0);
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdOutput = writePipe;
  startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
  startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  int started = CreateProcessA(NULL, command, NULL, NULL, TRUE, 0, NULL, NULL, &startup, &process);
  /* The parent's copy must be closed before the read: if the child exits without writing, ReadFile
     then sees a broken pipe and returns instead of waiting forever. */
  CloseHandle(writePipe);
  char ready = 0;
  DWORD got = 0;
  if (started) ReadFile(readPipe, &ready, 1, &got, NULL);
  CloseHandle(readPipe);

  /* Uses other data than the first conversion, so a write that got through could show in the byte
     comparison below. */
  int held = CallPdfOlustur(&quvo, sablon, "{}", target);
  char* text = LastError();
  SetEvent(release);
  if (started) {
    WaitForSingleObject(process.hProcess, INFINITE);
    CloseHandle(process.hProcess);
    CloseHandle(process.hThread);
  }
  CloseHandle(release);
  size_t afterSize = 0;
  /* Read only after the child has ended, since its handle shares nothing and would block this open
     too. */
  char* after = ReadWholeFile(target, &afterSize);
  Check(status == 0 && started && ready == 'H' && held == -4 && StartsAndEnds(text, kWriteLead, kWriteTail),
        "a file another process holds without sharing gives -4", text);
  Check(before && after && beforeSize == afterSize && memcmp(before, after, beforeSize) == 0,
        "the held PDF is unchanged", "the target's bytes changed");

  WIN32_FIND_DATAA found;
  char* pattern = Joined(out, ".tutulan.pdf.*");
  HANDLE search = FindFirstFileA(pattern, &found);
  /* found.cFileName is printed only on failure, which is exactly when FindFirstFileA has filled
     it. */
  Check(search == INVALID_HANDLE_VALUE, "no staging file is left behind", found.cFileName);
  if (search != INVALID_HANDLE_VALUE) FindClose(search);
  free(pattern);
  free(after);
  free(before);
  free(text);
  free(target);
}

static int Hold(const char* path, const char* eventName) {
  /* Share mode 0 refuses other opens of the file until this handle is closed. */
  HANDLE file = CreateFileA(path, GENERIC_READ | GENERIC_WRITE, 0, NULL, OPEN_EXISTING, 0, NULL);
  HANDLE release = OpenEventA(SYNCHRONIZE, FALSE, eventName);
  /* Returning before the H is written tells the parent that nothing is held. */
  if (file == INVALID_HANDLE_VALUE || release == NULL) return 1;
  DWORD written = 0;
  WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), "H", 1, &written, NULL);
  WaitForSingleObject(release, INFINITE);
  CloseHandle(file);
  return 0;
}

int main(int argc, char** argv) {
  /* Unbuffered, so lines already printed survive if a call into the DLL crashes the process. */
  setvbuf(stdout, NULL, _IONBF, 0);
  /* Has to come before the usage test, because an argc of 4 also fits a normal run. */
  if (argc == 4 && strcmp(argv[1], "--hold") == 0) return Hold(argv[2], argv[3]);
  if (argc != 4 && argc != 5) {
    fprintf(stderr, "usage: quvo-host-test DLL EXAMPLES OUT [ACCEPTANCE]\n");
    return 2;
  }
  if (!LoadQuvo(argv[1], &quvo)) return 1;
  CreateDirectoryA(argv[3], NULL);

  char* templatePath = Joined(argv[2], "fatura.docx");
  char* dataPath = Joined(argv[2], "fatura.json");
  size_t templateSize = 0;
  char* templateBytes = ReadWholeFile(templatePath, &templateSize);
  char* json = ReadWholeFile(dataPath, NULL);
  if (templateBytes == NULL || json == NULL) {
    fprintf(stderr, "cannot read %s or %s\n", templatePath, dataPath);
    return 2;
  }
  char* sablon = EncodeBase64(templateBytes, templateSize);

  CheckVersion();
  Check(CallBayrak(quvo.bilinmeyeniSil, 0) == 0, "QuvoBilinmeyeniSil", "non-zero result");
  CheckFatura(sablon, json, argv[3]);
  char* reference = Joined(argv[3], kTurkishName);
  Check(IsPdfFile(reference), "fatura is a PDF", "no %PDF- header");
  free(reference);
  CheckShortBuffers(sablon, argv[3]);
  if (argc == 5) {
    static const char* cases[] = {"hata-bos-sablon", "hata-base64-degil", "hata-eski-doc", "hata-bozuk-json"};
    for (int i = 0; i < 4; ++i) CheckAcceptanceCase(argv[4], cases[i], argv[3]);
  } else {
    printf("SKIP acceptance error cases: no acceptance folder given\n");
  }
  CheckThreads(sablon, json, argv[3]);
  CheckMissingFolder(sablon, json);
  CheckHeldFile(argv[0], sablon, json, argv[3]);
  /* Comes last so that the total covers every call above, including those made on the threads. */
  Check(StackFaults() == 0, "the stack pointer is the same after every call", "see the lines above");

  printf("%d passed, %d failed\n", passed, failed);
  free(sablon);
  free(json);
  free(templateBytes);
  free(dataPath);
  free(templatePath);
  return failed == 0 ? 0 : 1;
}
