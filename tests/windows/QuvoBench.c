/* quvo-bench DLL TEMPLATE.docx DATA.json OUT.pdf [RUNS]
 *
 * Converts one template RUNS times (50 by default) in one process through the
 * DLL's exports and prints the first call's time (it builds the font index)
 * and the median of all runs, in milliseconds. */
#include <windows.h>

#include <stdio.h>
#include <stdlib.h>

#include "QuvoHost.h"

static int Ascending(const void* a, const void* b) {
  const double x = *(const double*)a;
  const double y = *(const double*)b;
  return (x > y) - (x < y);
}

int main(int argc, char** argv) {
  if (argc != 5 && argc != 6) {
    fprintf(stderr, "usage: quvo-bench DLL TEMPLATE.docx DATA.json OUT.pdf [RUNS]\n");
    return 2;
  }
  const int runs = argc == 6 ? atoi(argv[5]) : 50;
  QuvoExports quvo;
  if (runs < 1 || !LoadQuvo(argv[1], &quvo)) return 1;
  size_t size = 0;
  char* templateBytes = ReadWholeFile(argv[2], &size);
  char* json = ReadWholeFile(argv[3], NULL);
  if (templateBytes == NULL || json == NULL) {
    fprintf(stderr, "cannot read the template or the data\n");
    return 2;
  }
  char* sablon = EncodeBase64(templateBytes, size);
  LARGE_INTEGER frequency;
  QueryPerformanceFrequency(&frequency);
  double* times = malloc(sizeof(double) * (size_t)runs);
  for (int i = 0; i < runs; ++i) {
    LARGE_INTEGER start;
    LARGE_INTEGER end;
    QueryPerformanceCounter(&start);
    const int status = CallPdfOlustur(&quvo, sablon, json, argv[4]);
    QueryPerformanceCounter(&end);
    if (status != 0) {
      fprintf(stderr, "run %d: status %d\n", i, status);
      return 1;
    }
    times[i] = (double)(end.QuadPart - start.QuadPart) * 1000.0 / (double)frequency.QuadPart;
  }
  const double first = times[0];
  qsort(times, (size_t)runs, sizeof(double), Ascending);
  printf("first call: %.1f ms\nmedian of %d: %.1f ms\n", first, runs, times[runs / 2]);
  free(times);
  free(sablon);
  free(json);
  free(templateBytes);
  return 0;
}
