#include "convert/notes/NativeNoteContext.h"

#include <charconv>
#include <string>

#include "core/text/Utf.h"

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
  std::string name = key.Kind == NativeNoteKind::Footnote ? "Vantrelox.Footnote." : "Vantrelox.Endnote.";
  char digits[24];
  const auto written = std::to_chars(digits, digits + sizeof digits, key.Id);
  name.append(digits, written.ptr);
  return core::text::Utf8ToUtf16(name);
}

}  // namespace marlune::convert
