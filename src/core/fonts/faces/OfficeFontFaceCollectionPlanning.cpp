/*
 * Chooses the faces that draw a text. A family list is parsed, the collection's own fallback
 * families are appended, and the faces of each family are ranked against the descriptor; the
 * joined result is one candidate order, kept in a selection. PlanFallbackRuns walks that order for
 * each text element and joins neighbours with the same face into runs, while TryResolveFaceForText
 * wants a single face for the whole text. Parsed lists, rankings, selections and answers are
 * memoised in one cache per collection, so they stay valid only while the registered faces do not
 * change.
 */
#include <algorithm>
#include <cmath>
#include <limits>

#include "core/fonts/OfficeMissingSpaceMetrics.h"
#include "core/fonts/discovery/OfficeSystemFontFamilyAliases.h"
#include "core/fonts/faces/OfficeFontFaceCollection.h"
#include "core/fonts/faces/OfficeFontFaceSelectionCache.h"
#include "core/fonts/faces/OfficeFontFamilyParser.h"
#include "core/text/CaseMapping.h"
#include "core/text/CodePoints.h"
#include "core/text/OfficeTextElements.h"
#include "core/text/Utf.h"
#include "core/text/WhiteSpace.h"

namespace marlune::core::fonts {
namespace {

using Face = OfficeFontFaceCollection::Face;

// Tab lies inside the first range, so it counts here along with the real line breaks.
bool IsLineSeparatingControl(char16_t c) {
  return (c >= 0x09 && c <= 0x0D) || c == 0x85 || c == 0x2028 || c == 0x2029;
}

// True for an empty element, as all_of is on an empty range; OnlyWhiteSpace gives false there.
bool OnlyLineSeparatingControls(std::u16string_view element) {
  return std::all_of(element.begin(), element.end(), IsLineSeparatingControl);
}

// The walk over code points has no early exit, so the flag carries the first failure to the end.
bool OnlyWhiteSpace(std::u16string_view element) {
  bool white = !element.empty();
  text::ForEachCodePoint(element, [&](char32_t c) { white = white && text::IsWhiteSpace(c); });
  return white;
}

// The set must hold upper-cased names, since only the name looked up is folded here.
// GetFallbackSelection fills its sets that way.
bool Contains(const NameSet& names, std::u16string_view name) {
  return names.contains(text::ToUpperInvariant(name));
}

// The length test comes first so that other names skip the case mapping.
bool IsMath(std::u16string_view family) {
  return family.size() == 4 && text::ToUpperInvariant(family) == u"MATH";
}

// The largest int stands for a face that is no math family; RankFamilyCandidates drops such faces.
int MathRank(const OfficeFontFace& face) {
  return OfficeSystemFontFamilyAliases::MathFamilyRank(text::Utf16ToUtf8(face.FamilyName));
}

// The face covers an element: its glyphs, and its ranges unless the
// caller asked for the face by its resource name.
bool CoversElement(const OfficeFontFace& face, std::u16string_view element,
                   const OfficeFontFallbackSelection& selection) {
  // Unranged holds raw pointers. They stay valid because the same selection owns those faces
  // through Candidates.
  const bool ranged = !selection.Unranged.contains(&face);
  return (!ranged || face.UnicodeRanges.ContainsTextCore(element, true)) && face.Program.Covers(element);
}

// The range rule is the same as in CoversElement; only the glyph test differs.
bool CoversWithSynthesis(const OfficeFontFace& face, std::u16string_view element,
                         const OfficeFontFallbackSelection& selection) {
  const bool ranged = !selection.Unranged.contains(&face);
  return (!ranged || face.UnicodeRanges.ContainsTextCore(element, true)) &&
         OfficeMissingSpaceMetrics::CoversWithSynthesis(face.Program, element);
}

// One face must take every element. Line-separating controls pass with neither a glyph nor a range
// test, so a text of nothing but line breaks is covered by whichever candidate is asked first.
// With synthesis off, the first element that lacks plain coverage ends the search.
bool CoversPlannedText(const OfficeFontFace& face, std::u16string_view text, bool synthesis,
                       const OfficeFontFallbackSelection& selection) {
  if (text.empty()) return false;
  for (const std::u16string_view element : text::OfficeTextElements::Enumerate(text)) {
    if (OnlyLineSeparatingControls(element) || CoversElement(face, element, selection)) continue;
    if (!synthesis || !CoversWithSynthesis(face, element, selection)) return false;
  }
  return true;
}

// White space after a covered element stays with its face, with no lookup.
bool CanInheritWhitespace(const OfficeFontFace& previous, std::u16string_view element,
                          const OfficeFontFallbackSelection& selection) {
  if (!OnlyWhiteSpace(element)) return false;
  return OnlyLineSeparatingControls(element) || CoversElement(previous, element, selection);
}

}  // namespace

// Creates the cache on first use without a lock. When two threads race, the failed exchange loads
// the winner's cache into the local pointer, so both return the same object; after a successful
// exchange the local pointer is still null and has to be set.
OfficeFontFaceSelectionCache& OfficeFontFaceCollection::Selections() const {
  std::shared_ptr<OfficeFontFaceSelectionCache> cache = selections_.load();
  if (cache) return *cache;
  auto created = std::make_shared<OfficeFontFaceSelectionCache>();
  if (selections_.compare_exchange_strong(cache, created)) cache = created;
  // The collection keeps the cache alive until its faces change, which
  // planning threads never do.
  return *cache;
}

// The key is the list exactly as written, so two spellings of one list are parsed and stored
// separately.
std::shared_ptr<const std::vector<std::u16string>> OfficeFontFaceCollection::ParseFamilies(
    std::u16string_view familyList) const {
  OfficeFontFaceSelectionCache& cache = Selections();
  const std::u16string key(familyList);
  if (auto found = cache.Families.TryGetValue(key)) return *found;
  // Threads that miss at the same moment may each parse the list; each returns its own result,
  // whichever one is stored.
  auto parsed = std::make_shared<const std::vector<std::u16string>>(
      OfficeFontFamilyParser::Parse(familyList, 32, 256, false, false));
  cache.Families.TryAdd(key, parsed);
  return parsed;
}

// Gathers the faces whose family or resource name matches, best match first. A request for the
// family Math also takes faces known as math families under other names.
std::vector<Face> OfficeFontFaceCollection::RankFamilyCandidates(
    std::u16string_view family, const OfficeFontFaceDescriptor& requested) const {
  const bool math = IsMath(family);
  struct Ranked {
    Face face;
    std::size_t index;
    int mathRank;
  };
  std::vector<Ranked> matches;
  // Testing before the decrement lets the unsigned index count down to 0 and skips an empty
  // collection. The order of collecting does not matter, because the sort below settles it.
  for (std::size_t i = faces_.size(); i-- > 0;) {
    const OfficeFontFace& face = *faces_[i];
    const bool named =
        SameFamilyName(face.FamilyName, family) || SameFamilyName(face.ResourceFamilyName, family);
    // A face matched by name gets rank 0. An unmatched face gets the largest int unless the
    // request is for Math, and the next test then leaves it out.
    const int mathRank = named ? 0 : math ? MathRank(face) : std::numeric_limits<int>::max();
    if (named || (math && mathRank != std::numeric_limits<int>::max()))
      matches.push_back({faces_[i], i, mathRank});
  }
  // For Math the family rank outweighs style, so the descriptor decides only between faces of
  // equal rank.
  const auto better = [&](const Ranked& a, const Ranked& b) {
    if (math && a.mathRank != b.mathRank) return a.mathRank < b.mathRank;
    if (const int order = OfficeFontFaceMatcher::Compare(a.face->Descriptor, b.face->Descriptor, requested))
      return order < 0;
    // The higher index wins a tie: of two equal matches at 2 and 5, the one at 5 comes first.
    // Indexes are unique, so no two entries compare equal and the unstable std::sort still gives a
    // fixed order.
    return a.index > b.index;
  };
  std::sort(matches.begin(), matches.end(), better);
  std::vector<Face> ranked;
  ranked.reserve(matches.size());
  for (Ranked& match : matches) ranked.push_back(std::move(match.face));
  return ranked;
}

// Keeps the order of the requested families, then adds the fallback families. That order is the
// priority used by all the coverage searches in this file.
std::vector<Face> OfficeFontFaceCollection::ResolveFallbackCandidates(
    std::u16string_view familyList, const OfficeFontFaceDescriptor& descriptor) const {
  std::vector<Face> candidates;
  if (faces_.empty()) return candidates;
  // A copy, because the parsed list is shared through the cache and must not receive the
  // fallbacks.
  std::vector<std::u16string> families = *ParseFamilies(familyList);
  // The check also sees fallbacks already appended, so a name repeated among them is added once.
  for (const std::u16string& fallback : fallbackFamilies_)
    if (std::none_of(families.begin(), families.end(),
                     [&](const auto& f) { return SameFamilyName(f, fallback); }))
      families.push_back(fallback);
  OfficeFontFaceSelectionCache& cache = Selections();
  for (const std::u16string& family : families) {
    // Rankings are kept per family, not per list, so different lists that name the same family
    // share the work.
    const DescribedText key{family, descriptor};
    std::shared_ptr<const std::vector<Face>> ranked;
    if (auto found = cache.Rankings.TryGetValue(key)) {
      ranked = *found;
    } else {
      ranked = std::make_shared<const std::vector<Face>>(RankFamilyCandidates(family, descriptor));
      cache.Rankings.TryAdd(key, ranked);
    }
    // A face can be reached twice, once by its family name and once by its resource name. It keeps
    // its earlier place.
    for (const Face& face : *ranked)
      if (std::find(candidates.begin(), candidates.end(), face) == candidates.end())
        candidates.push_back(face);
  }
  return candidates;
}

// Besides the candidates, the selection carries the memo tables that planning fills later, so all
// texts with the same list and descriptor profit from one another.
std::shared_ptr<const OfficeFontFallbackSelection> OfficeFontFaceCollection::GetFallbackSelection(
    std::u16string_view familyList, const OfficeFontFaceDescriptor& descriptor) const {
  OfficeFontFaceSelectionCache& cache = Selections();
  const DescribedText key{std::u16string(familyList), descriptor};
  if (auto found = cache.Selections.TryGetValue(key)) return *found;
  auto selection = std::make_shared<OfficeFontFallbackSelection>();
  selection->Candidates = ResolveFallbackCandidates(familyList, descriptor);
  // Only the caller's own list goes in here. A face reached through a fallback family is therefore
  // still held to its Unicode ranges.
  for (const std::u16string& family : *ParseFamilies(familyList))
    selection->RequestedFamilies.insert(text::ToUpperInvariant(family));
  for (const Face& face : selection->Candidates) {
    selection->CandidateResourceNames.insert(text::ToUpperInvariant(face->ResourceFamilyName));
    // Asking for "Alpha" finds a face whose resource name is "Alpha" plus a key hash but keeps its
    // ranges in force; listing the full resource name lifts them.
    if (Contains(selection->RequestedFamilies, face->ResourceFamilyName))
      selection->Unranged.insert(face.get());
  }
  // Other threads can see the selection from here on, so its candidates and name sets must be
  // complete.
  cache.Selections.TryAdd(key, selection);
  return selection;
}

// The runs join up without gaps: each starts where the one before was closed, and the last ends at
// the end of the text. An empty text gives no runs; without faces or candidates the whole text is
// one run under the list as given.
OfficeFontFaceCollection::Runs OfficeFontFaceCollection::PlanFallbackRuns(
    std::u16string_view text, std::u16string_view familyList,
    const OfficeFontFaceDescriptor& descriptor) const {
  if (text.empty()) return std::make_shared<const std::vector<OfficeFontFallbackRun>>();
  // Trimming first lets lists that differ only in outer white space share one selection.
  const std::u16string list(text::Trim(familyList));
  const auto single = [&] {
    return std::make_shared<const std::vector<OfficeFontFallbackRun>>(
        std::vector<OfficeFontFallbackRun>{{std::u16string(text), list, list}});
  };
  if (faces_.empty()) return single();
  const std::shared_ptr<const OfficeFontFallbackSelection> selection = GetFallbackSelection(list, descriptor);
  // A longer text is planned anew on each call, though its elements still use the cluster memo.
  const bool memoised = text.size() <= kMemoisedTextLength;
  const std::u16string key = memoised ? std::u16string(text) : std::u16string();
  if (memoised)
    if (auto found = selection->RunPlans.TryGetValue(key)) return *found;
  Runs plan;
  if (selection->Candidates.empty()) {
    plan = single();
  } else {
    std::vector<OfficeFontFallbackRun> runs;
    // Only a candidate's resource name is quoted. The fallback value is a whole family list, and
    // quoting it would turn it into one name.
    const auto close = [&](std::size_t start, std::size_t end, const std::u16string& family) {
      const std::u16string quoted = Contains(selection->CandidateResourceNames, family)
                                        ? OfficeFontFamilyParser::Quote(family)
                                        : family;
      runs.push_back({std::u16string(text.substr(start, end - start)), quoted, family});
    };
    Face previous;
    std::u16string runFamily;
    std::size_t runStart = 0, position = 0;
    bool open = false;
    for (const std::u16string_view element : text::OfficeTextElements::Enumerate(text)) {
      std::u16string family;
      Face face;
      // After an element that no face covers, previous is null, so white space there goes through
      // the normal lookup.
      if (previous && CanInheritWhitespace(*previous, element, *selection)) {
        family = runFamily;
        face = previous;
      } else {
        const std::u16string cluster(element);
        // Misses are stored too, as a null face with the list for a family, so an uncovered
        // element is searched for once.
        if (auto found = selection->Clusters.TryGetValue(cluster)) {
          std::tie(family, face) = *found;
        } else {
          for (const Face& candidate : selection->Candidates)
            if (CoversElement(*candidate, element, *selection)) {
              face = candidate;
              break;
            }
          // Synthesis is tried only after every candidate has failed to cover the element with its
          // own glyphs.
          const bool synthesised = !face && OfficeMissingSpaceMetrics::ContainsEmSpace(element);
          if (synthesised) {
            // The previous face when it can show the element, so that the
            // run goes on; this choice depends on it and is not memoised.
            for (const Face& candidate : selection->Candidates)
              if (CoversWithSynthesis(*candidate, element, *selection)) {
                // With candidates A and B both able to show the element, B is taken if it drew the
                // previous one; otherwise A, the first match, stays.
                if (!face || candidate == previous) face = candidate;
                if (candidate == previous) break;
              }
          }
          family = face ? face->ResourceFamilyName : list;
          if (!synthesised) selection->Clusters.TryAdd(cluster, {family, face});
        }
      }
      // The face is compared as well as the name, since two faces can share a resource name. If A
      // covers two one-unit elements and B the third, the third closes units 0 to 2 and starts a
      // run at 2.
      if (open && (!SameFamilyName(family, runFamily) || face != previous)) {
        close(runStart, position, runFamily);
        runStart = position;
      }
      open = true;
      runFamily = std::move(family);
      // Advanced only after the close above, whose end must be the start of this element.
      position += element.size();
      previous = std::move(face);
    }
    // The loop closes a run only when the next one begins, so the last is still open here.
    close(runStart, text.size(), runFamily);
    plan = std::make_shared<const std::vector<OfficeFontFallbackRun>>(std::move(runs));
  }
  if (memoised) selection->RunPlans.TryAdd(key, plan);
  return plan;
}

// Looks for plain coverage through all candidates before it allows synthesis, so a later face with
// real glyphs beats an earlier one that needs help. Unlike PlanFallbackRuns, it refuses a blank
// family list.
bool OfficeFontFaceCollection::TryResolveFaceForText(std::u16string_view text, std::u16string_view familyList,
                                                     const OfficeFontFaceDescriptor& descriptor,
                                                     Face& face) const {
  face = nullptr;
  const std::u16string_view list = text::Trim(familyList);
  if (text.empty() || list.empty() || faces_.empty()) return false;
  const std::shared_ptr<const OfficeFontFallbackSelection> selection = GetFallbackSelection(list, descriptor);
  if (selection->Candidates.empty()) return false;
  const bool memoised = text.size() <= kMemoisedTextLength;
  if (memoised)
    if (auto found = selection->TextFaces.TryGetValue(std::u16string(text))) {
      // A stored null means that an earlier search found no face, so a hit can still return false.
      face = *found;
      return face != nullptr;
    }
  for (const Face& candidate : selection->Candidates)
    if (CoversPlannedText(*candidate, text, false, *selection)) {
      face = candidate;
      break;
    }
  if (!face && OfficeMissingSpaceMetrics::ContainsEmSpace(text))
    for (const Face& candidate : selection->Candidates)
      if (CoversPlannedText(*candidate, text, true, *selection)) {
        face = candidate;
        break;
      }
  if (memoised) selection->TextFaces.TryAdd(std::u16string(text), face);
  return face != nullptr;
}

// For an empty text, which TryResolveFaceForText refuses, the best-ranked candidate is taken
// without any coverage test. A text that no single face covers gives nullopt and leaves style at
// 0.
std::optional<OfficeFontFaceProgram> OfficeFontFaceCollection::ResolveForText(
    std::u16string_view text, std::u16string_view familyList, const OfficeFontFaceDescriptor& descriptor,
    double pointSize, bool useOpticalSize, std::int32_t& style) const {
  style = 0;
  Face face;
  if (!TryResolveFaceForText(text, familyList, descriptor, face) && text.empty() &&
      !text::IsBlank(familyList)) {
    const std::vector<Face> candidates = ResolveFallbackCandidates(text::Trim(familyList), descriptor);
    if (!candidates.empty()) face = candidates.front();
  }
  if (!face) return std::nullopt;
  // The style comes from the chosen face, not the request, so a caller can see that a bold request
  // got a regular face.
  style = face->Descriptor.ToStyle();
  if (useOpticalSize)
    if (const auto variant = face->ForOpticalSize(pointSize)) return variant->Program;
  return face->Program;
}

}  // namespace marlune::core::fonts
