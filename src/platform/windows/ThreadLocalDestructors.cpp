// Destructors of thread_local objects, run when their thread ends.
//
// The compiler's runtime keeps them under a winpthread key. Linked into the
// DLL, that made a process unable to finish exiting once a thread of the host
// (made with CreateThread, not by winpthread) had run a conversion. Here they
// are kept in fiber-local storage instead, whose callback the system runs when
// each thread ends; the thread that unloads the DLL runs its own at unload.
//
// A thread made by winpthread (std::thread) ends differently: before the
// system ends it, winpthread runs its key destructors in the order the keys
// were made, and one of them frees the storage of every thread_local object
// (the compiler emulates thread-local storage under a key of its own, made
// when the first such object is touched). The fiber-local callback would come
// after that and destroy freed objects. So a key of this file, made while the
// module starts and before any thread_local object is touched, runs the
// destructors first on such threads.
#include <cxxabi.h>
#include <pthread.h>

#include <cstdlib>
#include <new>

#include "platform/windows/WindowsCalls.h"

namespace {

struct Destructor {
  void(__thiscall* run)(void*);
  void* object;
  Destructor* next;
};

DWORD slot = FLS_OUT_OF_INDEXES;

// Runs the destructors of one thread, the latest first, including any that
// they register in turn.
void NTAPI RunDestructors(void* list) {
  while (list != nullptr) {
    FlsSetValue(slot, nullptr);
    for (auto* entry = static_cast<Destructor*>(list); entry != nullptr;) {
      Destructor* next = entry->next;
      entry->run(entry->object);
      delete entry;
      entry = next;
    }
    list = FlsGetValue(slot);
  }
}

// At unload: this thread's destructors, then no callback may point into the
// DLL any more.
void RunAtUnload() {
  RunDestructors(FlsGetValue(slot));
  FlsFree(slot);
}

BOOL CALLBACK AllocateSlot(INIT_ONCE*, void*, void**) {
  slot = FlsAlloc(RunDestructors);
  if (slot == FLS_OUT_OF_INDEXES) return FALSE;
  std::atexit(RunAtUnload);
  return TRUE;
}

// The winpthread key whose destructor runs a thread's destructors; its value
// is only a mark that the thread registered some.
pthread_key_t threadEndKey;
bool haveThreadEndKey = false;
char registeredMark;

void RunAtThreadEnd(void*) {
  RunDestructors(FlsGetValue(slot));
}

// The earliest constructor priority: no other initialiser of the module has
// touched a thread_local object yet, so this key comes before the emulation's.
[[gnu::constructor(101)]] void MakeThreadEndKey() {
  haveThreadEndKey = pthread_key_create(&threadEndKey, RunAtThreadEnd) == 0;
}

}  // namespace

extern "C" int __cxa_thread_atexit(void(__thiscall* run)(void*), void* object, void*) noexcept {
  static INIT_ONCE once = INIT_ONCE_STATIC_INIT;
  if (!InitOnceExecuteOnce(&once, AllocateSlot, nullptr, nullptr)) return -1;
  auto* entry = new (std::nothrow) Destructor{run, object, static_cast<Destructor*>(FlsGetValue(slot))};
  if (entry == nullptr) return -1;
  FlsSetValue(slot, entry);
  if (haveThreadEndKey) pthread_setspecific(threadEndKey, &registeredMark);
  return 0;
}
