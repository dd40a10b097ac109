/*
 * Works out which header and footer stories apply to each section, carrying them forward from
 * earlier sections, and makes the result available to code on the same thread. The constructor
 * does all the resolving; later calls only look up. Use() installs the snapshot in a thread-local
 * pointer through a Scope, Current() reads that pointer back, and Find() gives the stories of one
 * section. Sections and stories are held as plain pointers, so the document must outlive the
 * snapshot's use.
 */
#include "word/sections/WordHeaderFooterResolutionSnapshot.h"

#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "core/text/RecordText.h"
#include "word/package/WordDocument.h"
#include "word/sections/WordHeaderFooter.h"
#include "word/sections/WordSection.h"

namespace marlune::word {
namespace {

namespace ooxml = core::ooxml;
namespace w = ooxml::names::w;

// Not owned. Each thread has its own pointer, so a snapshot installed on one thread is not seen on
// another until it is installed there too.
thread_local const WordHeaderFooterResolutionSnapshot* current = nullptr;

}  // namespace

WordHeaderFooter* WordHeaderFooterResolutionSnapshot::Stories::Header(std::string_view type) const noexcept {
  // Any type other than "first" and "even", an empty one included, gives the default story.
  return type == "first" ? headerFirst : type == "even" ? headerEven : headerDefault;
}

WordHeaderFooter* WordHeaderFooterResolutionSnapshot::Stories::Footer(std::string_view type) const noexcept {
  return type == "first" ? footerFirst : type == "even" ? footerEven : footerDefault;
}

std::int32_t WordHeaderFooterResolutionSnapshot::Stories::GetHashCode() const noexcept {
  // Hashes the pointer, not the content, in line with the pointer comparison of operator==.
  const auto identity = [](const WordHeaderFooter* story) {
    return core::FoldHash(std::hash<const void*>{}(story));
  };
  std::int32_t hash = identity(headerDefault);
  for (const WordHeaderFooter* story : {headerFirst, headerEven, footerDefault, footerFirst, footerEven})
    hash = core::CombineHash(hash, identity(story));
  return hash;
}

std::string WordHeaderFooterResolutionSnapshot::Stories::ToString() const {
  const auto kind = [](const WordHeaderFooter* story) -> std::string_view {
    if (story == nullptr) return {};
    return story->IsHeader() ? "WordHeader" : "WordFooter";
  };
  return core::text::RecordText("Stories")
      .Add("HeaderDefault", kind(headerDefault))
      .Add("HeaderFirst", kind(headerFirst))
      .Add("HeaderEven", kind(headerEven))
      .Add("FooterDefault", kind(footerDefault))
      .Add("FooterFirst", kind(footerFirst))
      .Add("FooterEven", kind(footerEven))
      .Finish();
}

// The member initializer saves the old pointer before the body overwrites it.
WordHeaderFooterResolutionSnapshot::Scope::Scope(const WordHeaderFooterResolutionSnapshot* installed) noexcept
    : previous_(current) {
  current = installed;
}

WordHeaderFooterResolutionSnapshot::Scope::Scope(Scope&& other) noexcept
    : previous_(other.previous_), disposed_(other.disposed_) {
  // Marks the source as disposed, so its destructor does not undo the installation now owned by
  // the new scope.
  other.disposed_ = true;
}

// Restores once, however often it is called. Scopes must end in reverse order on the thread that
// made them: with B opened inside A, ending A first would let B put A's snapshot back.
void WordHeaderFooterResolutionSnapshot::Scope::Dispose() noexcept {
  if (disposed_) return;
  disposed_ = true;
  current = previous_;
}

WordHeaderFooterResolutionSnapshot::WordHeaderFooterResolutionSnapshot(
    WordDocument& document, const core::CancellationToken& cancellationToken)
    : document_(&document) {
  // Declared outside the loop so that values carry over: if section 1 sets a default header and
  // section 2 has no reference for it, section 2 gets section 1's story.
  Stories running;
  for (const auto& section : document.Sections()) {
    cancellationToken.ThrowIfCancellationRequested();
    for (pugi::xml_node child : ooxml::ElementChildren(section->SectionProperties())) {
      const bool header = ooxml::Is(child, w::headerReference);
      if (!header && !ooxml::Is(child, w::footerReference)) continue;
      const auto type = ooxml::Attribute(child, w::type);
      if (!type) continue;
      WordHeaderFooter* story = nullptr;
      WordHeaderFooter** target = nullptr;
      if (*type == "default") {
        story = header ? static_cast<WordHeaderFooter*>(section->Headers().Default())
                       : section->Footers().Default();
        target = header ? &running.headerDefault : &running.footerDefault;
      } else if (*type == "first") {
        story =
            header ? static_cast<WordHeaderFooter*>(section->Headers().First()) : section->Footers().First();
        target = header ? &running.headerFirst : &running.footerFirst;
      } else if (*type == "even") {
        story =
            header ? static_cast<WordHeaderFooter*>(section->Headers().Even()) : section->Footers().Even();
        target = header ? &running.headerEven : &running.footerEven;
      }
      // A recognized reference replaces the inherited story even when the section's slot is empty,
      // and null is then carried forward. An unrecognized type leaves the target null and changes
      // nothing.
      if (target != nullptr) *target = story;
    }
    // Stores a copy, so changes made for later sections do not reach this one.
    stories_[section.get()] = running;
  }
}

WordHeaderFooterResolutionSnapshot::Scope WordHeaderFooterResolutionSnapshot::Use() const {
  // The scope keeps a plain pointer, so the snapshot must live at least as long as the scope.
  return Scope(this);
}

const WordHeaderFooterResolutionSnapshot* WordHeaderFooterResolutionSnapshot::Current(
    const WordDocument& document) noexcept {
  // Only the innermost installed snapshot is considered; one for this document hidden under
  // another document's is not found.
  return current != nullptr && current->document_ == &document ? current : nullptr;
}

const WordHeaderFooterResolutionSnapshot::Stories* WordHeaderFooterResolutionSnapshot::Find(
    const WordSection& section) const noexcept {
  // Looks up by address. A section added after construction gives null.
  const auto found = stories_.find(&section);
  return found == stories_.end() ? nullptr : &found->second;
}

}  // namespace marlune::word
