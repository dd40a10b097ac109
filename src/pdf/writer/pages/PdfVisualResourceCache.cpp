/*
 * Judges objects by their dictionary text alone and remembers which object number holds each
 * identity. The intended cycle is Hash, then Find, and after a miss Record under the same hash.
 * The tests rely on the exact spelling and spacing the writers use, so a changed key order or
 * space can quietly change their answer.
 */
#include "pdf/writer/pages/PdfVisualResourceCache.h"

namespace marlune::pdf {
namespace {

bool Contains(std::string_view text, std::string_view part) noexcept {
  return text.find(part) != std::string_view::npos;
}

}  // namespace

bool PdfVisualResourceCache::IsVisualDictionary(std::string_view text) noexcept {
  return text.starts_with("<< /Type /ExtGState ") || text.starts_with("<< /ShadingType ") ||
         text.starts_with("<< /FunctionType ");
}

// The prefix is 11 characters long, and its final space keeps "/Length1" from matching there; the
// last test finds that key further on.
bool PdfVisualResourceCache::IsAnonymousContentStream(std::string_view dictionary) noexcept {
  return dictionary.size() >= 11 && dictionary.starts_with("<< /Length ") &&
         !Contains(dictionary, " /Type ") && !Contains(dictionary, " /Subtype ") &&
         !Contains(dictionary, " /Length1 ");
}

bool PdfVisualResourceCache::IsShareableStream(std::string_view dictionary) noexcept {
  // Comes first because it overrules every match below. It also catches "/StructParents": such a
  // stream is tied to its own place in the structure tree.
  if (Contains(dictionary, "/StructParent")) return false;
  if (IsAnonymousContentStream(dictionary) || dictionary.starts_with("<< /N ")) return true;
  return Contains(dictionary, " /Type /Pattern ") || Contains(dictionary, " /FunctionType ") ||
         Contains(dictionary, " /Subtype /Image ") || Contains(dictionary, " /Subtype /Form ");
}

bool PdfVisualResourceCache::ShouldCompressStream(std::string_view dictionary) noexcept {
  // A stream that already names a filter is left as it is.
  if (Contains(dictionary, "/Filter ")) return false;
  return dictionary.starts_with("<< /Type /EmbeddedFile ") || dictionary.starts_with("<< /N ") ||
         Contains(dictionary, " /Subtype /Form ");
}

// Works on the member digest, so one cache must not hash on two threads at once; the static
// overload serves that case.
std::string PdfVisualResourceCache::Hash(std::string_view dictionary, std::string_view content) {
  return Hash(digest_, dictionary, content);
}

std::string PdfVisualResourceCache::Hash(core::crypto::Sha256& digest, std::string_view dictionary,
                                         std::string_view content) {
  // Clears whatever an earlier use left in the digest, which would otherwise change the identity.
  digest.Reset();
  digest.Update(dictionary);
  digest.Update(" ");
  digest.Update(content);
  const core::crypto::Sha256::Digest value = digest.Final();
  return std::string(reinterpret_cast<const char*>(value.data()), value.size());
}

std::optional<std::int32_t> PdfVisualResourceCache::Find(const std::string& hash) const {
  const auto found = entries_.find(hash);
  if (found == entries_.end()) return std::nullopt;
  return found->second;
}

// emplace keeps an existing entry: after recording 7 and then 9 under one hash, Find still returns
// 7.
void PdfVisualResourceCache::Record(std::string hash, std::int32_t objectNumber) {
  entries_.emplace(std::move(hash), objectNumber);
}

}  // namespace marlune::pdf
