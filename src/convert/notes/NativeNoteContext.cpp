/*
 * Holds, for each thread, a pointer to the note state now in force, which nested scopes replace
 * and put back in reverse order, and forms the destination name that links to a note's text use.
 */
#include "convert/notes/NativeNoteContext.h"

#include <charconv>
#include <string>

namespace marlune::convert {
namespace {

thread_local NativeNoteContext* current = nullptr;

}  // namespace

NativeNoteContext* CurrentNativeNoteContext() noexcept {
  return current;
}

NativeNoteContextScope::NativeNoteContextScope(NativeNoteContext* context) noexcept : saved_(current) {
  current = context;
}

NativeNoteContextScope::~NativeNoteContextScope() {
  current = saved_;
}

std::u16string GetNativePageNoteDestination(const NativeNoteKey& key) {
  std::u16string name = key.Kind == NativeNoteKind::Footnote ? u"Vantrelox.Footnote." : u"Vantrelox.Endnote.";
  // A 64-bit id needs at most 20 characters, sign included.
  char digits[24];
  const char* end = std::to_chars(digits, digits + sizeof digits, key.Id).ptr;
  for (const char* digit = digits; digit != end; ++digit) name.push_back(static_cast<char16_t>(*digit));
  return name;
}

}  // namespace marlune::convert
