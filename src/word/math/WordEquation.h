#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <pugixml.hpp>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/office/OfficeValueHash.h"

namespace marlune::word {

class WordDocument;
class WordParagraph;
struct WordEquationOccurrence;
struct WordEquationContentSegment;

// One equation shown in a paragraph: an Office Math zone (m:oMath, or a
// display m:oMathPara) or an EQ field, simple (w:fldSimple) or complex (the
// runs from its "begin" to its "end" field character). Copies share the
// linear text once it has been read.
class WordEquation {
 public:
  static WordEquation ForMath(WordDocument& document, pugi::xml_node paragraph, pugi::xml_node math,
                              pugi::xml_node mathParagraph);
  static WordEquation ForSimpleField(WordDocument& document, pugi::xml_node paragraph,
                                     pugi::xml_node simpleField);
  static WordEquation ForFieldRuns(WordDocument& document, pugi::xml_node paragraph,
                                   std::vector<pugi::xml_node> runs);

  WordDocument& Document() const noexcept { return *document_; }
  pugi::xml_node Paragraph() const noexcept { return paragraph_; }
  pugi::xml_node OfficeMath() const noexcept { return officeMath_; }
  pugi::xml_node MathParagraph() const noexcept { return mathParagraph_; }
  pugi::xml_node SimpleField() const noexcept { return simpleField_; }
  const std::optional<std::vector<pugi::xml_node>>& FieldRuns() const noexcept { return fieldRuns_; }

  // The linear math text (after the 256-level nesting check, which fails
  // with an InvalidDataError), else the field's shown text; never null.
  const std::u16string& Text() const;
  // For a field, a paragraph facade bound to it; none for math.
  std::optional<WordParagraph> FieldParagraph() const;
  // The m:oMath, m:oMathPara, w:fldSimple or one of the field's runs.
  bool IsBackingElement(pugi::xml_node element) const noexcept;
  // Takes every backing element out of the tree.
  void Remove();

  // The same equation: the same paragraph and backing elements.
  friend bool operator==(const WordEquation& a, const WordEquation& b) noexcept;
  std::int32_t GetHashCode() const noexcept;

  // The equations of the paragraph as ranges of its child elements,
  // ordered by start.
  static std::vector<WordEquationOccurrence> GetOccurrences(WordDocument& document, pugi::xml_node paragraph);
  // The equation whose range holds the child of the paragraph that contains
  // element; none when element is not inside the paragraph.
  static std::optional<WordEquation> GetFirstOccurrenceForContainer(WordDocument& document,
                                                                    pugi::xml_node paragraph,
                                                                    pugi::xml_node element);
  // Whether the paragraph can hold an equation at all (math, or a field):
  // a paragraph without any needs no walk.
  static bool MayHoldEquations(pugi::xml_node paragraph);
  // The visible pieces of an inline container (w:p, w:hyperlink, w:sdt or
  // a run) in reading order, each equation of occurrences once where it
  // starts. ArgumentNullError for a null container.
  static std::vector<WordEquationContentSegment> GetVisibleContentSegments(
      pugi::xml_node container, const std::vector<WordEquationOccurrence>& occurrences,
      const std::function<bool(pugi::xml_node)>& filter = {});

  // The per-conversion cache of occurrences, one list per paragraph (each
  // equation's text then read once as well). Outside a scope every call
  // computes afresh.
  class OccurrenceCache {
   public:
    OccurrenceCache() = default;
    OccurrenceCache(const OccurrenceCache&) = delete;
    OccurrenceCache& operator=(const OccurrenceCache&) = delete;

   private:
    friend class WordEquation;
    struct NodeHash {
      std::size_t operator()(pugi::xml_node node) const noexcept {
        return std::hash<const void*>()(node.internal_object());
      }
    };
    std::unordered_map<pugi::xml_node, std::shared_ptr<const std::vector<WordEquationOccurrence>>, NodeHash>
        paragraphs_;
  };
  // Installs the cache for the conversion on this thread until destroyed.
  class ConversionScope {
   public:
    explicit ConversionScope(OccurrenceCache& cache) noexcept;
    ConversionScope(const ConversionScope&) = delete;
    ConversionScope& operator=(const ConversionScope&) = delete;
    ~ConversionScope();

   private:
    OccurrenceCache* previous_;
  };
  // The paragraph's occurrences, from the conversion's cache when one is in
  // force; an empty list for a paragraph that cannot hold equations.
  static std::shared_ptr<const std::vector<WordEquationOccurrence>> GetCachedOccurrences(
      WordDocument& document, pugi::xml_node paragraph);

 private:
  WordEquation(WordDocument& document, pugi::xml_node paragraph) noexcept;

  WordDocument* document_;
  pugi::xml_node paragraph_;
  pugi::xml_node officeMath_;
  pugi::xml_node mathParagraph_;
  pugi::xml_node simpleField_;
  std::optional<std::vector<pugi::xml_node>> fieldRuns_;
  std::shared_ptr<std::optional<std::u16string>> text_;
};

// Where an equation sits among the paragraph's child elements: start and
// end index, end >= start.
struct WordEquationOccurrence {
  WordEquation Equation;
  std::int32_t Start;
  std::int32_t End;
  bool ContainsChildIndex(std::int32_t index) const noexcept { return Start <= index && index <= End; }

  // Member-wise, the equation by its elements.
  friend bool operator==(const WordEquationOccurrence&, const WordEquationOccurrence&) noexcept = default;
  std::int32_t GetHashCode() const noexcept;
  // "WordEquationOccurrence { Equation = WordEquation, Start = 0, End = 2 }".
  std::string ToString() const;
};

// One piece of a paragraph in reading order: plain text, an equation, a run
// artifact (a break, a note or comment reference, a picture; its run the
// source) or a content control shown as its whole text (source and artifact
// the w:sdt).
struct WordEquationContentSegment {
  std::optional<std::u16string> Text;
  std::optional<WordEquation> Equation;
  pugi::xml_node Source;  // the w:r, w:hyperlink or inline w:sdt it came from
  pugi::xml_node Artifact;
  std::optional<std::u16string> ArtifactText;

  // A facade for the piece's formatting and link: the paragraph bound to
  // the source (and to the hyperlink around it below the paragraph), or
  // fallback without a usable source.
  WordParagraph CreateSourceParagraph(WordDocument& document, const WordParagraph& fallback,
                                      pugi::xml_node paragraph) const;

  // Member-wise, the elements by identity.
  friend bool operator==(const WordEquationContentSegment&,
                         const WordEquationContentSegment&) noexcept = default;
  std::int32_t GetHashCode() const noexcept;
  // "WordEquationContentSegment { Text = a, Equation = , Source = w:r, ... }",
  // elements by their qualified names.
  std::string ToString() const;
};

}  // namespace marlune::word

template <>
struct std::hash<marlune::word::WordEquation> : marlune::core::GetHashCodeHasher {};
template <>
struct std::hash<marlune::word::WordEquationOccurrence> : marlune::core::GetHashCodeHasher {};
template <>
struct std::hash<marlune::word::WordEquationContentSegment> : marlune::core::GetHashCodeHasher {};
