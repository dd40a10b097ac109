#include "convert/links/NativeBookmarkTargets.h"

#include <vector>

#include "convert/NativeExportWarnings.h"
#include "convert/WordPdfExportOptions.h"
#include "convert/controls/NativeBuiltInProperties.h"
#include "convert/controls/NativeStructuredBlocks.h"
#include "convert/document/NativeElementWalk.h"
#include "convert/links/NativeHyperLinks.h"
#include "convert/links/NativeParagraphBookmarks.h"
#include "convert/paragraphs/NativeEmptySectionMarks.h"
#include "convert/runs/NativeHiddenText.h"
#include "convert/runs/NativeVisibleRuns.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "core/ooxml/Package.h"
#include "core/text/IsBlankUtf8.h"
#include "word/BlockContentControls.h"
#include "word/WordElement.h"
#include "word/package/WordDocument.h"
#include "word/paragraphs/WordParagraph.h"
#include "word/paragraphs/runs/WordHyperLink.h"
#include "word/sections/WordBlockContent.h"
#include "word/sections/WordSection.h"
#include "word/tables/WordTable.h"
#include "word/toc/WordTableOfContentReaders.h"

namespace marlune::convert {
namespace {

namespace ox = core::ooxml;
namespace w = ox::names::w;
namespace types = ox::RelationshipTypes;

std::optional<std::string_view> NonBlankAnchor(pugi::xml_node hyperlink) {
  const auto anchor = ox::Attribute(hyperlink, w::anchor);
  if (!anchor || core::text::IsBlankUtf8(*anchor)) return std::nullopt;
  return anchor;
}

// The roots of the stories links can stand in: the body, every header and
// footer, the notes.
std::vector<pugi::xml_node> StoryRoots(word::WordDocument& document) {
  ox::Part& main = document.MainDocumentPartRoot();
  std::vector<pugi::xml_node> roots{main.Root()};
  for (const std::string_view type : {types::kHeader, types::kFooter, types::kFootnotes, types::kEndnotes}) {
    for (ox::Part* part : main.PartsOfType(type)) roots.push_back(part->Root());
  }
  return roots;
}

// The walk that sorts a section's content into the paragraphs whose links
// are checked and the bookmarks the body writes as destinations.
class Collector {
 public:
  explicit Collector(WordPdfExportOptions* options) : options_(options) {}

  void Collect(const NativeElementList& elements, bool projectable, std::int32_t controlDepth) {
    for (const auto& element : elements) {
      if (options_ != nullptr) options_->CancellationToken.ThrowIfCancellationRequested();
      switch (element->Kind()) {
        case word::WordElementKind::Paragraph: {
          const auto& paragraph = static_cast<const word::WordParagraph&>(*element);
          if (!paragraph.Paragraph()) break;
          AddChecked(paragraph.Paragraph());
          if (projectable) AddProjected(paragraph);
          break;
        }
        case word::WordElementKind::Table:
          // Cell paragraphs write no destinations; their links are checked.
          AddCheckedDescendants(static_cast<const word::WordTable&>(*element).Element());
          break;
        case word::WordElementKind::StructuredDocumentTag: {
          const auto& control = static_cast<const word::WordStructuredDocumentTag&>(*element);
          EnsureNativeContentControlDepth(controlDepth);
          // A control shown as its property's value does not show its content.
          if (TryGetNativeStructuredBlockPropertyValue(control.Document(), control.Element())) break;
          Collect(CollapseNativeParagraphElements(word::WordDocumentTraversal::GetBlockContentElements(
                      control.Document(), control.Element(), Token())),
                  projectable, controlDepth + 1);
          break;
        }
        case word::WordElementKind::TableOfContent: {
          // Only its title paragraph is written; its stored entries are not.
          const pugi::xml_node title = word::WordTableOfContentReaders::TitleParagraph(
              static_cast<const word::WordBlockControl&>(*element).Element());
          if (!title) break;
          AddChecked(title);
          if (projectable) AddProjectedNames(title);
          break;
        }
        case word::WordElementKind::CoverPage: {
          const auto& cover = static_cast<const word::WordBlockControl&>(*element);
          EnsureNativeContentControlDepth(controlDepth);
          Collect(CollapseNativeParagraphElements(word::WordDocumentTraversal::GetBlockContentElements(
                      cover.Document(), cover.Element(), Token())),
                  projectable, controlDepth + 1);
          break;
        }
        default:
          break;
      }
    }
  }

  void AddProjectedNames(pugi::xml_node paragraph) {
    for (const pugi::xml_node start : ox::ElementChildren(paragraph, w::bookmarkStart)) {
      const auto name = ox::Attribute(start, w::name);
      if (name && !core::text::IsBlankUtf8(*name)) projected_.emplace(*name);
    }
  }

  void AddCheckedDescendants(pugi::xml_node root) {
    ox::WalkDescendants(root, [&](pugi::xml_node node) {
      if (!ox::Is(node, w::p)) return true;
      AddChecked(node);
      return false;
    });
  }

  const std::vector<pugi::xml_node>& Checked() const noexcept { return checked_; }
  std::unordered_set<std::string> TakeProjected() { return std::move(projected_); }

 private:
  core::CancellationToken Token() const {
    return options_ != nullptr ? options_->CancellationToken : core::CancellationToken();
  }

  // Only paragraphs holding a link are read again for reports.
  void AddChecked(pugi::xml_node paragraph) {
    if (ox::FirstDescendant(paragraph, w::hyperlink)) checked_.push_back(paragraph);
  }

  // The parts of a paragraph split at its breaks keep its direct bookmarks,
  // and each part writes its own.
  void AddProjected(const word::WordParagraph& paragraph) {
    for (std::string& name : GetNativeParagraphBookmarkNames(paragraph)) projected_.insert(std::move(name));
  }

  WordPdfExportOptions* options_;
  std::vector<pugi::xml_node> checked_;
  std::unordered_set<std::string> projected_;
};

}  // namespace

std::optional<std::string> NativeBookmarkTargets::Resolve(std::string_view anchor) const {
  if (core::text::IsBlankUtf8(anchor)) return std::nullopt;
  const std::string name(anchor);
  if (!projectedNames_.contains(name)) return std::nullopt;
  return name;
}

void NativeBookmarkTargets::Report(const word::WordHyperLink& hyperlink) {
  if (GetNativeHyperLinkUri(hyperlink)) return;
  const std::optional<std::string_view> anchor = NonBlankAnchor(hyperlink.Element());
  if (!anchor) return;
  const std::string name(*anchor);
  if (projectedNames_.contains(name) || options_ == nullptr) return;
  if (!reported_.insert(name).second) return;
  if (documentNames_.contains(name)) {
    AddNativeExportWarning(
        *options_, "native-bookmark-target-unprojected", "hyperlink",
        "Internal link target '" + name +
            "' exists in the Word document but its source story or bookmark position is not "
            "projected as a PDF destination. The visible link text is retained without "
            "navigation.");
  } else {
    AddNativeExportWarning(
        *options_, "native-bookmark-target-missing", "hyperlink",
        "Internal link target '" + name +
            "' was not found in the source stories inspected for conversion. The visible link "
            "text is retained without navigation.");
  }
}

std::optional<NativeBookmarkTargets> CreateNativeBookmarkTargets(word::WordDocument& document,
                                                                 WordPdfExportOptions* options) {
  const std::vector<pugi::xml_node> roots = StoryRoots(document);
  bool internalLinks = false;
  std::unordered_set<std::string> documentNames;
  for (const pugi::xml_node root : roots) {
    ox::WalkDescendants(root, [&](pugi::xml_node node) {
      if (ox::Is(node, w::hyperlink) && NonBlankAnchor(node)) {
        internalLinks = true;
      } else if (ox::Is(node, w::bookmarkStart)) {
        const auto name = ox::Attribute(node, w::name);
        if (name && !core::text::IsBlankUtf8(*name)) documentNames.emplace(*name);
      }
      return true;
    });
  }
  if (!internalLinks) return std::nullopt;

  Collector collector(options);
  for (const auto& section : document.Sections()) {
    const NativeElementList elements = CollapseNativeParagraphElements(section->GetWordElements());
    if (const pugi::xml_node mark = GetNativeEmptySectionMarkSource(*section, elements))
      collector.AddProjectedNames(mark);
    collector.Collect(elements, true, 0);
  }
  // Running stories and notes: their links are checked, their bookmarks are
  // not written as destinations.
  for (std::size_t i = 1; i < roots.size(); ++i) collector.AddCheckedDescendants(roots[i]);

  NativeBookmarkTargets targets(std::move(documentNames), options, collector.TakeProjected());
  for (const pugi::xml_node element : collector.Checked()) {
    const word::WordParagraph paragraph(document, element);
    for (const word::WordParagraph& run : GetNativeRuns(paragraph, true)) {
      if (!run.HyperlinkElement() || IsNativeHiddenTextRun(run, &paragraph)) continue;
      const word::WordHyperLink hyperlink(document, element, run.HyperlinkElement(), run.Run());
      if (!hyperlink.Text().empty()) targets.Report(hyperlink);
    }
  }
  return targets;
}

}  // namespace marlune::convert
