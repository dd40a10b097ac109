// The projection of a paragraph into its facades.
#include <algorithm>
#include <optional>
#include <string_view>
#include <vector>

#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "word/package/WordDocument.h"
#include "word/paragraphs/WordParagraph.h"
#include "word/sections/WordSection.h"

namespace marlune::word {
namespace {

namespace ox = core::ooxml;
namespace names = core::ooxml::names;

std::optional<std::string_view> FirstFieldCharType(pugi::xml_node run) {
  return ox::Attribute(ox::FirstChild(run, names::w::fldChar), names::w::fldCharType);
}

// Whether the end of the runs lies in the results of every field open
// there: each begin met has been followed by its separate.
bool EndsInFieldResult(const std::vector<pugi::xml_node>& runs) {
  std::vector<bool> inResult;
  for (pugi::xml_node run : runs) {
    for (pugi::xml_node marker : ox::ElementChildren(run, names::w::fldChar)) {
      const std::optional<std::string_view> type = ox::Attribute(marker, names::w::fldCharType);
      if (type == "begin") {
        inResult.push_back(false);
      } else if (type == "separate" && !inResult.empty()) {
        inResult.back() = true;
      } else if (type == "end" && !inResult.empty()) {
        inResult.pop_back();
      }
    }
  }
  return !inResult.empty() && std::find(inResult.begin(), inResult.end(), false) == inResult.end();
}

// A detached run (in the document's scratch tree) holding a copy of the
// run properties followed by copies of the elements.
pugi::xml_node CreateLogicalRun(WordDocument& document, pugi::xml_node runProperties,
                                const std::vector<pugi::xml_node>& elements) {
  pugi::xml_node run = ox::AppendElement(document.Scratch(), names::w::r);
  if (runProperties) ox::AppendCopy(run, runProperties);
  for (pugi::xml_node element : elements) ox::AppendCopy(run, element);
  return run;
}

std::vector<pugi::xml_node> ExtractComplexFieldResultRuns(WordDocument& document,
                                                          const std::vector<pugi::xml_node>& runs) {
  std::vector<pugi::xml_node> result;
  int depth = 0;
  bool inResult = false;
  for (pugi::xml_node run : runs) {
    pugi::xml_node runProperties = ox::FirstChild(run, names::w::rPr);
    std::vector<pugi::xml_node> current;
    for (pugi::xml_node child : ox::ElementChildren(run)) {
      if (ox::Is(child, names::w::rPr)) continue;
      if (ox::Is(child, names::w::fldChar)) {
        std::optional<std::string_view> type = ox::Attribute(child, names::w::fldCharType);
        if (type == "begin") {
          ++depth;
          continue;
        }
        if (type == "separate" && depth > 0) {
          inResult = true;
          continue;
        }
        if (type == "end" && depth > 0) {
          if (!current.empty()) {
            result.push_back(CreateLogicalRun(document, runProperties, current));
            current.clear();
          }
          if (depth == 1) return result;
          --depth;
          continue;
        }
      }
      if (inResult && depth > 0) current.push_back(child);
    }
    if (!current.empty()) result.push_back(CreateLogicalRun(document, runProperties, current));
  }
  return result;
}

class Projection {
 public:
  Projection(WordDocument& document, pugi::xml_node paragraph, std::vector<WordParagraph>& target,
             const core::CancellationToken& cancellation)
      : document_(document), paragraph_(paragraph), target_(target), cancellation_(cancellation) {}

  // w:ins, w:moveTo, w:customXml and w:smartTag are entered with an
  // explicit stack, so deep nesting in outside input cannot exhaust the call
  // stack. A smart tag, like custom XML, only marks its runs: Word shows them
  // as ordinary text.
  void Run() {
    using namespace names;
    std::vector<pugi::xml_node> pending{ox::FirstElement(paragraph_)};
    while (!pending.empty()) {
      pugi::xml_node child = pending.back();
      if (!child) {
        pending.pop_back();
        continue;
      }
      pending.back() = ox::NextElement(child);
      cancellation_.ThrowIfCancellationRequested();
      if (ox::Is(child, w::r)) {
        AddRun(child);
      } else if (ox::Is(child, w::ins) || ox::Is(child, w::moveTo) || ox::Is(child, w::customXml) ||
                 ox::Is(child, w::smartTag)) {
        pending.push_back(ox::FirstElement(child));
      } else if (ox::Is(child, w::hyperlink) || ox::Is(child, w::fldSimple) ||
                 ox::Is(child, w::bookmarkStart) || ox::Is(child, m::oMath) || ox::Is(child, m::oMathPara) ||
                 ox::Is(child, w::sdt)) {
        target_.push_back(WordParagraph::ForInline(document_, paragraph_, child));
      }
    }
    // A field that ends in a later paragraph shows the part of its result
    // that stands here: the paragraph keeps a facade for it. A paragraph
    // that ends inside the field's instruction shows nothing of it.
    if (inField_ && EndsInFieldResult(openRuns_)) CloseField();
  }

 private:
  void AddRun(pugi::xml_node run) {
    cancellation_.ThrowIfCancellationRequested();
    std::optional<std::string_view> type = FirstFieldCharType(run);
    if (inField_) {
      openRuns_.push_back(run);
      if (type == "end") CloseField();
      return;
    }
    if (type == "begin") {
      openRuns_.push_back(run);
      inField_ = true;
      return;
    }
    target_.push_back(WordParagraph::ForRun(document_, paragraph_, run));
  }

  // The open runs become the field's facade.
  void CloseField() {
    inField_ = false;
    std::vector<pugi::xml_node> fieldRuns = std::move(openRuns_);
    openRuns_.clear();
    if (!ProcessComplexFieldWithHardBreaks(fieldRuns))
      target_.push_back(WordParagraph::ForFieldRuns(document_, paragraph_, std::move(fieldRuns)));
  }

  // A field whose result holds a hard page or column break becomes one run
  // facade per result run, so the layout sees the break.
  bool ProcessComplexFieldWithHardBreaks(const std::vector<pugi::xml_node>& fieldRuns) {
    std::vector<pugi::xml_node> resultRuns = ExtractComplexFieldResultRuns(document_, fieldRuns);
    bool hasMarker = false;
    for (pugi::xml_node run : resultRuns)
      hasMarker = hasMarker || WordParagraph::ContainsPaginationMarker(run);
    if (!hasMarker) return false;
    for (pugi::xml_node run : resultRuns) AddRun(run);
    return true;
  }

  WordDocument& document_;
  pugi::xml_node paragraph_;
  std::vector<WordParagraph>& target_;
  const core::CancellationToken& cancellation_;
  std::vector<pugi::xml_node> openRuns_;
  bool inField_ = false;
};

}  // namespace

void WordSection::AppendParagraphToWordParagraphs(WordDocument& document, pugi::xml_node paragraph,
                                                  std::vector<WordParagraph>& target,
                                                  const core::CancellationToken& cancellation) {
  using namespace names;
  cancellation.ThrowIfCancellationRequested();
  pugi::xml_node first = ox::FirstElement(paragraph);
  pugi::xml_node second = ox::NextElement(first);
  if (!first || (!second && ox::Is(first, w::pPr))) {
    target.emplace_back(document, paragraph);
    return;
  }
  if (!second && ox::Is(first, w::r)) {
    target.push_back(WordParagraph::ForRun(document, paragraph, first));
    return;
  }
  if (ox::Is(first, w::pPr) && ox::Is(second, w::r) && !ox::NextElement(second)) {
    target.push_back(WordParagraph::ForRun(document, paragraph, second));
    return;
  }
  Projection(document, paragraph, target, cancellation).Run();
}

std::vector<WordParagraph> WordSection::ConvertParagraphsToWordParagraphs(
    WordDocument& document, const std::vector<pugi::xml_node>& paragraphs) {
  std::vector<WordParagraph> facades;
  for (pugi::xml_node paragraph : paragraphs) AppendParagraphToWordParagraphs(document, paragraph, facades);
  return facades;
}

}  // namespace marlune::word
