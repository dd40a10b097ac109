/*
 * Walks a document's text before it is written and gathers the encoding findings, while
 * script-shaping findings go straight to the report of the options in effect. AnalyzeTextEncoding
 * drives one PreflightWalk over watermarks and running text, then the blocks, then the cited
 * footnotes, and that order is the order of the result. Block containers recurse, and each level
 * extends a dotted location string. The walk's methods share one output list and one set of
 * running texts already seen. Cancellation is polled along the way and leaves by exception, so no
 * partial list is returned.
 */
#include "pdf/model/text/PdfTextEncodingPreflight.h"

#include <map>
#include <set>
#include <string>
#include <utility>

#include "core/drawing/OfficeDrawing.h"
#include "core/drawing/OfficeDrawingGroup.h"
#include "core/drawing/OfficeDrawingText.h"
#include "core/drawing/effects/OfficeDrawingEffectGroup.h"
#include "core/text/Utf.h"
#include "core/text/WhiteSpace.h"
#include "core/text/layout/OfficeTextDecoration.h"
#include "pdf/layout/graphics/drawingtext/DrawingText.h"
#include "pdf/layout/headings/HeadingPreparation.h"
#include "pdf/layout/text/FontSelection.h"
#include "pdf/model/PdfDocument.h"
#include "pdf/model/blocks/ContainerBlock.h"
#include "pdf/model/blocks/PdfBlocks.h"
#include "pdf/model/blocks/PdfListBlock.h"
#include "pdf/model/canvas/DrawingBlock.h"
#include "pdf/model/canvas/PdfCanvasBlock.h"
#include "pdf/model/canvas/PdfCanvasFormFieldItem.h"
#include "pdf/model/canvas/PdfCanvasItems.h"
#include "pdf/model/canvas/PdfCanvasTextBoxItem.h"
#include "pdf/model/fonts/PdfTextFallbackPlan.h"
#include "pdf/model/forms/FormFieldBlocks.h"
#include "pdf/model/notes/PdfFootnote.h"
#include "pdf/model/notes/PdfFootnoteTraversal.h"
#include "pdf/model/report/PdfAdvancedTextLayoutDiagnostics.h"
#include "pdf/model/report/PdfTextDiagnostics.h"
#include "pdf/model/running/PdfWatermarks.h"
#include "pdf/model/tables/RowBlock.h"
#include "pdf/model/tables/TableBlock.h"
#include "pdf/model/text/HeadingBlock.h"
#include "pdf/model/text/RichParagraphBlock.h"
#include "pdf/writer/fonts/PdfStandardFontMapper.h"
#include "pdf/writer/fonts/PdfWriteFonts.h"

namespace marlune::pdf {
namespace {

using Diagnostics = std::vector<PdfTextEncodingDiagnostic>;

// Joins two location parts with a dot and drops a blank side, so top-level blocks get no leading
// dot. "PdfRow[1]" and "Column[0]" give "PdfRow[1].Column[0]", while an empty left side gives just
// the right one.
std::string AppendLocation(const std::string& left, const std::string& right) {
  const bool leftBlank = core::text::IsBlank(core::text::Utf8ToUtf16(left));
  const bool rightBlank = core::text::IsBlank(core::text::Utf8ToUtf16(right));
  if (leftBlank) return rightBlank ? std::string() : right;
  if (rightBlank) return left;
  return left + "." + right;
}

// The index is the block's place in its own list, counted from zero. Kinds without a label here
// share "PdfBlock[", so a container at index 2 reads "PdfBlock[2]", and a table inside it
// "PdfBlock[2].PdfTable[0]".
std::string BlockLocation(const IPdfBlock& block, std::size_t index) {
  std::string label;
  switch (block.Kind()) {
    case PdfBlockKind::RichParagraph:
      label = "PdfParagraph[";
      break;
    case PdfBlockKind::Heading:
      label = "PdfHeading[";
      break;
    case PdfBlockKind::BulletList:
      label = "PdfBulletList[";
      break;
    case PdfBlockKind::NumberedList:
      label = "PdfNumberedList[";
      break;
    case PdfBlockKind::Table:
      label = "PdfTable[";
      break;
    case PdfBlockKind::TextField:
      label = "PdfTextField[";
      break;
    case PdfBlockKind::ChoiceField:
      label = "PdfChoiceField[";
      break;
    case PdfBlockKind::Drawing:
      label = "PdfDrawing[";
      break;
    case PdfBlockKind::PdfCanvas:
      label = "PdfCanvas[";
      break;
    case PdfBlockKind::Row:
      label = "PdfRow[";
      break;
    case PdfBlockKind::Page:
      label = "PdfPage[";
      break;
    default:
      label = "PdfBlock[";
      break;
  }
  return label + std::to_string(index) + "]";
}

// A face counts as bold when asking for its bold or bold italic form gives the same face back.
// IsItalic works the same way, and a bold italic face satisfies both.
bool IsBold(PdfStandardFont face) {
  return face == PdfWriter::ChooseBold(face) || face == PdfWriter::ChooseBoldItalic(face);
}
bool IsItalic(PdfStandardFont face) {
  return face == PdfWriter::ChooseItalic(face) || face == PdfWriter::ChooseBoldItalic(face);
}

// With OpenType shaping (or a provider), the findings shaping takes care
// of are left out for text an embedded program writes: the run's named
// family's, its slot's, or the fallbacks' when they write all of it.
bool ShouldDeferProviderCoveredTextShapingDiagnostics(PdfCreateOptions& options, PdfStandardFont font,
                                                      const PdfTextRun* run, std::u16string_view text) {
  // Without a provider or OpenType shaping nothing takes care of the findings, so they are kept
  // whatever fonts are embedded.
  if (!options.TextShapingProvider &&
      options.TextShapingMode() != core::text::PdfTextShapingMode::OpenTypeShaping)
    return false;
  // The checks run from the most specific program to the least: the run's named family, then the
  // standard slot, then the fallbacks. Plain text comes with a null run and starts at the slot.
  if (run)
    if (const auto face = NamedFaceForRun(*run, &options))
      if (options.TryGetNamedFontProgram(*face)) return true;
  if (options.TryGetEmbeddedStandardFontProgram(font)) return true;
  const PdfEmbeddedFontFallbackSet* fallbacks = options.EmbeddedFontFallbacks();
  if (!fallbacks || text.empty()) return false;
  // The fallbacks are planned last, as this is the only check that has to go through the text
  // itself. A plan that leaves part of the text uncovered does not defer anything.
  const PdfTextFallbackPlan plan = PlanEmbeddedFontFallbackText(text, fallbacks->Candidates(),
                                                                options.TextShapingMode(), "PdfTextShaping");
  return plan.IsComplete() && !plan.Segments().empty();
}

// Shaping findings have nowhere to go without a report, so callers test this first and spare the
// analysis.
bool ShapingDiagnosticsActive(const PdfCreateOptions& options) {
  return options.ReportInEffect() != nullptr;
}

void AddTextShapingDiagnostics(std::u16string_view text, PdfCreateOptions& options, const std::string& kind,
                               PdfStandardFont font, const PdfTextRun* run) {
  // Text without warnings returns before the deferral question is asked, which avoids planning
  // fallbacks for ordinary text.
  const auto warnings = PdfTextDiagnostics::AnalyzeAdvancedTextLayout(text, kind);
  if (warnings.empty()) return;
  options.AddTextShapingDiagnostics(
      warnings, text, "", false, ShouldDeferProviderCoveredTextShapingDiagnostics(options, font, run, text));
}

// Each run's script findings, in the face that writes it: a run planned
// over fallback faces is judged piece by piece, as each piece is written.
void AddRunTextShapingDiagnostics(const PdfRunList& runs, PdfCreateOptions& options, const std::string& kind,
                                  PdfStandardFont font) {
  for (const PdfTextRunPtr& run : runs) {
    // Only a run that is exactly one line break or one tab is skipped; a run such as "a\tb" is
    // still analysed. Runs that preserve their painted glyphs are left out as well.
    if (!run || run->PreservePaintedGlyphs() || run->Text() == u"\n" || run->Text() == u"\t") continue;
    // Every piece brings its own face, so the deferral is decided per piece: one piece of a run
    // may be deferred while its neighbour is reported.
    for (const PdfTextRunPtr& piece : options.ResolvePlannedNamedFallbackRuns(*run))
      AddTextShapingDiagnostics(piece->Text(), options, kind, ResolveFontForRun(*piece, font), piece.get());
  }
}

// The script findings of the runs go to the report; the encoding findings
// are returned.
Diagnostics AnalyzeRuns(const PdfRunList& runs, PdfCreateOptions& options, const std::string& location,
                        const std::string& kind, PdfStandardFont font) {
  // The two analyses are independent. Shaping findings go out through the options and never appear
  // in the returned list, so an empty result does not mean that nothing was reported.
  if (ShapingDiagnosticsActive(options)) AddRunTextShapingDiagnostics(runs, options, kind, font);
  return PdfTextDiagnostics::AnalyzeGeneratedTextRuns(runs, options, location, kind, font);
}

class PreflightWalk {
 public:
  // Both arguments are kept by reference, so the list and the token must outlive the walk.
  // Findings are appended, and what the list already holds stays in front.
  PreflightWalk(Diagnostics& found, const core::CancellationToken& token) : found_(found), token_(token) {}

  // Reads the text that belongs to a set of options and not to a block: three watermarks, then
  // headers and footers. It runs once for the document and again for each page group, with the
  // group's location in front.
  void AnalyzeOptionsText(PdfCreateOptions& options, const std::string& location) {
    token_.ThrowIfCancellationRequested();
    // Running text is deduplicated within one set of options only. The same header under another
    // page group may be written with other fonts, so it has to be looked at again.
    seen_.clear();
    // The table holds addresses of the options' own pointers, so no watermark is copied. The label
    // serves both as the location part and as the kind of the finding.
    const std::pair<const PdfCreateOptions::TextWatermarkPtr*, const char*> watermarks[] = {
        {&options.TextWatermark(), "PdfTextWatermark"},
        {&options.FirstPageTextWatermark(), "PdfFirstPageTextWatermark"},
        {&options.EvenPageTextWatermark(), "PdfEvenPageTextWatermark"}};
    for (const auto& [watermark, kind] : watermarks) {
      if (!*watermark) continue;
      const PdfTextWatermark& mark = **watermark;
      AddText(mark.Text(), options, AppendLocation(location, kind), kind,
              PdfStandardFontMapper::GetStyledFont(mark.Font(), mark.Bold(), mark.Italic()), {});
    }
    // Pages 1 to 3 reach the first-page, the even-page and the default variant.
    for (std::int32_t page = 1; page <= 3; ++page) {
      AnalyzePageText(options, true, page, location);
      AnalyzePageText(options, false, page, location);
    }
  }

  // Dispatches each block by kind and recurses into rows, containers and page groups. The static
  // casts rely on Kind() naming the block's real class, so a new kind needs its own branch here
  // and should get a label in BlockLocation.
  void AnalyzeBlocks(const PdfBlockList& blocks, PdfCreateOptions& options, const std::string& location) {
    // Null entries are passed over but still count, so the index in a location matches the
    // position in the list the caller filled.
    for (std::size_t i = 0; i < blocks.size(); ++i) {
      token_.ThrowIfCancellationRequested();
      if (!blocks[i]) continue;
      const IPdfBlock& block = *blocks[i];
      const std::string here = AppendLocation(location, BlockLocation(block, i));
      if (block.Kind() == PdfBlockKind::RichParagraph) {
        const auto& paragraph = static_cast<const RichParagraphBlock&>(block);
        // The default font is the face for runs that name none of their own; a run's own choice is
        // resolved in the analysis.
        Add(AnalyzeRuns(paragraph.Runs(), options, here, "PdfParagraph", options.DefaultFont()),
            std::nullopt);
      } else if (block.Kind() == PdfBlockKind::Heading) {
        AnalyzeHeading(static_cast<const HeadingBlock&>(block), options, here);
      } else if (IsListBlock(block)) {
        AnalyzeListItems(static_cast<const PdfListBlock&>(block), options, here);
      } else if (block.Kind() == PdfBlockKind::Table) {
        AnalyzeTable(static_cast<const TableBlock&>(block), options, here);
      } else if (block.Kind() == PdfBlockKind::TextField) {
        const auto& field = static_cast<const TextFieldBlock&>(block);
        // The field's name travels beside the location, so a finding can be traced to the field
        // even when the block index means little to the reader.
        AddFormWidgetText(field.Value(), options, here, "PdfTextField", {field.Name(), std::nullopt});
      } else if (block.Kind() == PdfBlockKind::ChoiceField) {
        const auto& field = static_cast<const ChoiceFieldBlock&>(block);
        AddChoices(field.Options(), field.SelectedValues(), options, here, "Option", "PdfChoiceFieldOption",
                   "Value", "PdfChoiceFieldValue", {field.Name(), std::nullopt});
      } else if (block.Kind() == PdfBlockKind::Drawing) {
        AnalyzeDrawing(static_cast<const DrawingBlock&>(block).Drawing(), options, here);
      } else if (block.Kind() == PdfBlockKind::PdfCanvas) {
        AnalyzeCanvasItems(static_cast<const PdfCanvasBlock&>(block).Items(), options, here);
      } else if (block.Kind() == PdfBlockKind::Row) {
        const auto& row = static_cast<const RowBlock&>(block);
        // Columns have no block kind, so their label is made here. The first paragraph in the
        // second column of a row at index 3 is located at "PdfRow[3].Column[1].PdfParagraph[0]".
        for (std::size_t c = 0; c < row.Columns().size(); ++c)
          AnalyzeBlocks(row.Columns()[c].Blocks(), options,
                        AppendLocation(here, "Column[" + std::to_string(c) + "]"));
      } else if (block.Kind() == PdfBlockKind::Container) {
        // A container frames a table (a table with an indent or a frame of
        // its own) or holds a panel's blocks.
        const auto& container = static_cast<const ContainerBlock&>(block);
        // A container with a table is read through that table alone, and its block list is used
        // only when there is no table.
        if (container.Table()) {
          AnalyzeTable(*container.Table(), options, AppendLocation(here, "PdfTable[0]"));
        } else {
          AnalyzeBlocks(container.Blocks(), options, here);
        }
      } else if (block.Kind() == PdfBlockKind::Page) {
        const auto& group = static_cast<const PageBlock&>(block);
        // A page group without options of its own is read with those of its surroundings. The
        // chosen options are passed down, so all blocks nested in the group are judged with the
        // same fonts.
        PdfCreateOptions& groupOptions = group.Options() ? *group.Options() : options;
        AnalyzeOptionsText(groupOptions, here);
        AnalyzeBlocks(group.Blocks(), groupOptions, here);
      }
      // Multi-column flows and the other blocks hold no text the preflight
      // reads.
    }
  }

  // The notes the blocks cite, each once in the order first cited, in the
  // options of the page group that cites it: body, separator and
  // continuation separator.
  void AnalyzeFootnotes(const PdfBlockList& blocks, PdfCreateOptions& options) {
    // Notes are told apart by the address of their definition, not by content: two equal notes are
    // both read, while one note cited five times is read once.
    std::set<const PdfFootnoteDefinition*> analysed;
    for (const PdfBlockPtr& block : blocks) {
      if (!block) continue;
      // Only the top-level page group decides the options here. A note cited from several groups
      // is checked in the options of the first, since later citations find it already in the set.
      PdfCreateOptions* blockOptions = &options;
      if (block->Kind() == PdfBlockKind::Page) {
        const auto& group = static_cast<const PageBlock&>(*block);
        if (group.Options()) blockOptions = group.Options().get();
      }
      PdfFootnoteTraversal::VisitReferences(*block, [&](const PdfFootnoteDefinitionPtr& definition) {
        // The insertion is the test itself: its second member is false when the definition was
        // there before. The null check must come first, because a null pointer would otherwise be
        // recorded and then dereferenced.
        if (!definition || !analysed.insert(definition.get()).second) return true;
        token_.ThrowIfCancellationRequested();
        // The location carries no note number, so the first paragraph of any note reads
        // "Footnote.PdfParagraph[0]".
        AnalyzeBlocks(definition->Blocks(), *blockOptions, "Footnote");
        AnalyzeBlocks(definition->Separator(), *blockOptions, "FootnoteSeparator");
        AnalyzeBlocks(definition->ContinuationSeparator(), *blockOptions, "FootnoteContinuationSeparator");
        return true;
      });
    }
  }

 private:
  // A heading is checked in the face it is painted with: its runs, else its
  // plain text in the heading font of its style.
  void AnalyzeHeading(const HeadingBlock& heading, PdfCreateOptions& options, const std::string& location) {
    // The style is resolved before the font because the font depends on it. The same font then
    // serves both the runs and the plain text.
    const PdfHeadingStyle* style = ResolveHeadingStyle(heading, options);
    const PdfStandardFont font = GetHeadingFont(options, style);
    if (heading.Runs() && !heading.Runs()->empty()) {
      Add(AnalyzeRuns(*heading.Runs(), options, location, "PdfHeading", font), std::nullopt);
      return;
    }
    AddText(heading.Text(), options, location, "PdfHeading", font, {});
  }

  // Each item's marker in the marker face of the list's style, then its runs.
  void AnalyzeListItems(const PdfListBlock& list, PdfCreateOptions& options, const std::string& location) {
    // A list without a style falls back to the default list style of the options, which may be
    // null too. That is why each use of the style below tests it first.
    const PdfListStyle* style = list.Style() ? list.Style().get() : options.DefaultListStyle.get();
    const PdfStandardFont font = style != nullptr && style->MarkerStandardFont()
                                     ? *style->MarkerStandardFont()
                                     : options.DefaultFont();
    for (std::size_t i = 0; i < list.Items().size(); ++i) {
      const std::string item = AppendLocation(location, "PdfListItem[" + std::to_string(i) + "]");
      PdfTextRun::Parameters marker;
      marker.text = list.MarkerOf(i);
      // The marker's weight and slant come from the style's flags, so the face is first reduced to
      // its normal form. Passing a bold face along as it is would blur which of the two asked for
      // bold.
      marker.standardFont = PdfWriter::ChooseNormal(font);
      marker.bold = style != nullptr && style->MarkerBold();
      marker.italic = style != nullptr && style->MarkerItalic();
      if (style != nullptr) marker.fontFamily = style->MarkerFontFamily();
      const PdfRunList markerRuns{PdfTextRun::Create(marker)};
      // Marker and item text are analysed separately because they may use different faces. Their
      // locations differ too: "PdfListItem[0].Marker" for the marker and "PdfListItem[0]" for the
      // runs.
      Add(AnalyzeRuns(markerRuns, options, AppendLocation(item, "Marker"), "PdfListMarker", font),
          std::nullopt);
      Add(AnalyzeRuns(list.Items()[i]->Runs(), options, item, "PdfListItem", options.DefaultFont()),
          std::nullopt);
    }
  }

  // Where a text sits besides its location: its field and its cell.
  struct Annotation {
    // A blank name means that the text belongs to no field, so AddAnnotated leaves the field name
    // of the finding alone.
    std::u16string FieldName;
    // Row first, then column, both counted from zero.
    std::optional<std::pair<std::int32_t, std::int32_t>> Cell;
  };

  void AddAnnotated(const Diagnostics& diagnostics, const Annotation& annotation) {
    // Each finding is taken by value because the With calls return a changed one, which replaces
    // the copy. The caller's list stays as it was, and cell and field name can be applied one
    // after the other.
    for (PdfTextEncodingDiagnostic diagnostic : diagnostics) {
      if (annotation.Cell)
        diagnostic = diagnostic.WithTableCell(annotation.Cell->first, annotation.Cell->second);
      if (!core::text::IsBlank(annotation.FieldName))
        diagnostic = diagnostic.WithFieldName(core::text::Utf16ToUtf8(annotation.FieldName));
      found_.push_back(std::move(diagnostic));
    }
  }

  // Plain text in the standard face.
  void AddText(const std::u16string& text, PdfCreateOptions& options, const std::string& location,
               const std::string& kind, PdfStandardFont font, const Annotation& annotation) {
    // Plain text takes no part in run handling: there is no named family, no bold or italic flag,
    // and the standard face passed in decides everything.
    if (text.empty()) return;
    if (ShapingDiagnosticsActive(options)) AddTextShapingDiagnostics(text, options, kind, font, nullptr);
    Diagnostics found;
    // The core analysis knows no location, so it is given none, and each finding gets its location
    // afterwards. The run index stays empty because there is no run.
    for (const PdfTextEncodingDiagnostic& diagnostic :
         PdfTextDiagnostics::AnalyzeGeneratedTextCore(text, options, std::nullopt, kind, font))
      found.push_back(diagnostic.WithRunLocation(location, std::nullopt));
    AddAnnotated(found, annotation);
  }

  // A field's text, written in Helvetica's face: only text beyond WinAnsi,
  // or any text when that face has a program of its own, is looked at.
  void AddFormWidgetText(const std::u16string& text, PdfCreateOptions& options, const std::string& location,
                         const std::string& kind, const Annotation& annotation) {
    if (text.empty()) return;
    // "Müller" lies within WinAnsi and is passed over as long as Helvetica has no embedded
    // program. With one, the same text is checked, since that program may lack a glyph. The early
    // return skips the shaping findings as well.
    if (PdfTextDiagnostics::IsWinAnsiText(text) &&
        !options.TryGetEmbeddedStandardFontProgram(PdfStandardFont::Helvetica))
      return;
    AddText(text, options, location, kind, PdfStandardFont::Helvetica, annotation);
  }

  // Choices and selected values are numbered apart, each from zero, under their own labels. A
  // selected value that equals a choice is therefore looked at twice and can give two findings
  // with different locations.
  void AddChoices(const std::vector<std::u16string>& choices, const std::vector<std::u16string>& values,
                  PdfCreateOptions& options, const std::string& location, const char* choiceLabel,
                  const char* choiceKind, const char* valueLabel, const char* valueKind,
                  const Annotation& annotation) {
    for (std::size_t i = 0; i < choices.size(); ++i)
      AddFormWidgetText(choices[i], options, AppendLocation(location, Indexed(choiceLabel, i)), choiceKind,
                        annotation);
    for (std::size_t i = 0; i < values.size(); ++i)
      AddFormWidgetText(values[i], options, AppendLocation(location, Indexed(valueLabel, i)), valueKind,
                        annotation);
  }

  static std::string Indexed(const char* label, std::size_t index) {
    return std::string(label) + "[" + std::to_string(index) + "]";
  }

  // The style's caption, then each cell: its blocks when it has any, else
  // its runs, else its plain text; then its drawings and its fields.
  void AnalyzeTable(const TableBlock& table, PdfCreateOptions& options, const std::string& location) {
    // The caption is optional at three levels: the table may have no style, the style no caption,
    // and the caption no visible text. The order of the tests keeps each dereference valid.
    if (table.Style() && table.Style()->Caption && !core::text::IsBlank(*table.Style()->Caption))
      AddText(*table.Style()->Caption, options, AppendLocation(location, "PdfTableCaption"),
              "PdfTableCaption", options.DefaultFont(), {});
    for (std::size_t r = 0; r < table.Rows().size(); ++r) {
      const PdfTableRow& row = table.Rows()[r];
      for (std::size_t c = 0; c < row.size(); ++c) {
        // A null entry is skipped, but r and c still count it, so the cell label gives the real
        // grid position.
        if (!row[c]) continue;
        token_.ThrowIfCancellationRequested();
        const PdfTableCell& cell = *row[c];
        const std::string here =
            AppendLocation(location, "PdfTableCell[" + std::to_string(r) + "," + std::to_string(c) + "]");
        // The cell is recorded as a pair besides the location text "PdfTableCell[2,0]", so a
        // reader of the finding need not parse the string to get row 2 and column 0.
        const Annotation inCell{{}, std::pair(static_cast<std::int32_t>(r), static_cast<std::int32_t>(c))};
        // Only one of the three kinds of content is read. A cell with blocks has its runs and
        // plain text ignored, and a cell with runs has its plain text ignored.
        if (!cell.Blocks().empty()) {
          AnalyzeBlocks(cell.Blocks(), options, here);
        } else if (!cell.Runs().empty()) {
          AddAnnotated(AnalyzeRuns(cell.Runs(), options, here, "PdfTableCell", options.DefaultFont()),
                       inCell);
        } else {
          // A cell of plain text is written in the default font.
          AddText(cell.Text(), options, here, "PdfTableCell", options.DefaultFont(), inCell);
        }
        // The charts a cell stacks below its content.
        for (std::size_t d = 0; d < cell.Drawings().size(); ++d)
          if (cell.Drawings()[d])
            AnalyzeDrawing(cell.Drawings()[d]->Drawing(), options,
                           AppendLocation(here, Indexed("PdfDrawing", d)));
        for (const PdfTableCellFormFieldPtr& field : cell.FormFields()) {
          if (!field) continue;
          // The field's findings carry both its name and the cell it stands in.
          const Annotation annotation{field->Name(), inCell.Cell};
          // Each kind other than Text is handled as a choice field, so a new kind of cell field
          // would be read through its options and selected values.
          if (field->Kind() == PdfTableCellFormFieldKind::Text) {
            AddFormWidgetText(field->Value(), options, AppendLocation(here, "PdfTableTextField"),
                              "PdfTableTextField", annotation);
          } else {
            AddChoices(field->Options(), field->SelectedValues(), options, here, "PdfTableChoiceFieldOption",
                       "PdfTableChoiceFieldOption", "PdfTableChoiceFieldValue", "PdfTableChoiceFieldValue",
                       annotation);
          }
        }
      }
    }
  }

  // Each text element of the scene, then of each of its groups in turn (a
  // group's own text before its groups'), as the drawing writer sets it:
  // in its own family, over the standard face the writer gives that family.
  void AnalyzeDrawing(const core::drawing::OfficeDrawing& drawing, PdfCreateOptions& options,
                      const std::string& location) {
    using Kind = core::drawing::OfficeDrawingElementKind;
    using Style = core::text::OfficeFontStyle;
    // An explicit stack takes the place of recursion, so deeply nested groups do not deepen the
    // call stack. It holds plain pointers into the drawing, which must stay unchanged during the
    // walk.
    std::vector<const core::drawing::OfficeDrawing*> stack{&drawing};
    // The counter runs across all groups of the drawing and moves only for text that is analysed.
    // With two texts in the scene and one in a group, the last is "PdfDrawingText[2]" whatever its
    // place among the elements.
    std::size_t index = 0;
    while (!stack.empty()) {
      token_.ThrowIfCancellationRequested();
      const core::drawing::OfficeDrawing* scene = stack.back();
      stack.pop_back();
      // Groups are gathered apart because pushing them straight away would put them on the stack
      // in element order, and the last would then be read first.
      std::vector<const core::drawing::OfficeDrawing*> nested;
      for (const auto& element : scene->Elements()) {
        if (!element) continue;
        if (element->Kind() == Kind::Group) {
          nested.push_back(&static_cast<const core::drawing::OfficeDrawingGroup&>(*element).Drawing());
        } else if (element->Kind() == Kind::EffectGroup) {
          nested.push_back(&static_cast<const core::drawing::OfficeDrawingEffectGroup&>(*element).Drawing());
        } else if (element->Kind() == Kind::Text) {
          const auto& text = static_cast<const core::drawing::OfficeDrawingText&>(*element);
          if (text.Text().empty()) continue;
          const core::fonts::OfficeFontInfo& font = text.Font();
          // The face is resolved from the family even when that is blank, while the family itself
          // is set on the run only when it names something. A blank name therefore leaves the
          // choice to the standard face.
          const PdfStandardFont face = ResolveDrawingTextFont(options, font.FamilyName);
          PdfTextRun::Parameters parameters;
          parameters.text = text.Text();
          if (!core::text::IsBlank(font.FamilyName)) parameters.fontFamily = font.FamilyName;
          parameters.standardFont = face;
          // The font style is a set of bit flags, so each is masked out by itself and bold with
          // italic sets both.
          parameters.bold = (font.Style & Style::Bold) != 0;
          parameters.italic = (font.Style & Style::Italic) != 0;
          parameters.underline = (font.Style & Style::Underline) != 0;
          const PdfRunList runs{PdfTextRun::Create(parameters)};
          Add(AnalyzeRuns(runs, options, AppendLocation(location, Indexed("PdfDrawingText", index++)),
                          "PdfDrawingText", face),
              std::nullopt);
        }
      }
      // Groups are read after the scene's own text, the first group first.
      stack.insert(stack.end(), nested.rbegin(), nested.rend());
    }
  }

  void AnalyzeCanvasItems(const PdfCanvasItemList& items, PdfCreateOptions& options,
                          const std::string& location) {
    for (std::size_t i = 0; i < items.size(); ++i) {
      if (!items[i]) continue;
      const PdfCanvasItem& item = *items[i];
      // The label differs by kind but the index is always the item's place in its list, so a text
      // box after one clip is "PdfCanvasTextBox[1]", not 0.
      const auto child = [&](const char* name) { return AppendLocation(location, Indexed(name, i)); };
      switch (item.Kind()) {
        case PdfCanvasItemKind::TextBox:
          Add(AnalyzeRuns(static_cast<const PdfCanvasTextBoxItem&>(item).Runs(), options,
                          child("PdfCanvasTextBox"), "PdfCanvasTextBox", options.DefaultFont()),
              std::nullopt);
          break;
        case PdfCanvasItemKind::FormField:
          AnalyzeCanvasFormField(static_cast<const PdfCanvasFormFieldItem&>(item), options,
                                 child("PdfCanvasFormField"));
          break;
        case PdfCanvasItemKind::Drawing:
          AnalyzeDrawing(static_cast<const PdfCanvasDrawingItem&>(item).Drawing().Drawing(), options,
                         child("PdfCanvasDrawing"));
          break;
        case PdfCanvasItemKind::Clip:
        case PdfCanvasItemKind::Effect:
        case PdfCanvasItemKind::ParagraphAnchor:
        case PdfCanvasItemKind::MarginAnchor:
        case PdfCanvasItemKind::BehindText: {
          // The table must hold every kind listed in the cases above, because at() throws for a
          // missing one. A new wrapper kind needs both a case and a name.
          static const std::map<PdfCanvasItemKind, const char*> kNames{
              {PdfCanvasItemKind::Clip, "PdfCanvasClip"},
              {PdfCanvasItemKind::Effect, "PdfCanvasEffect"},
              {PdfCanvasItemKind::ParagraphAnchor, "PdfCanvasParagraphAnchor"},
              {PdfCanvasItemKind::MarginAnchor, "PdfCanvasMarginAnchor"},
              {PdfCanvasItemKind::BehindText, "PdfCanvasBehindText"}};
          // Wrappers have no text of their own. Their items start again at index 0 below the
          // wrapper's label, as in "PdfCanvasClip[1].PdfCanvasTextBox[0]".
          AnalyzeCanvasItems(static_cast<const PdfCanvasWrapperItem&>(item).Items(), options,
                             child(kNames.at(item.Kind())));
          break;
        }
        // The remaining item kinds add nothing to the findings.
        default:
          break;
      }
    }
  }

  void AnalyzeCanvasFormField(const PdfCanvasFormFieldItem& field, PdfCreateOptions& options,
                              const std::string& location) {
    // A canvas field sits in no table cell, so only its name is noted.
    const Annotation annotation{field.Name(), std::nullopt};
    if (field.Kind() == PdfCanvasFormFieldKind::Text) {
      AddFormWidgetText(field.Value(), options, location, "PdfCanvasTextField", annotation);
    } else if (field.Kind() == PdfCanvasFormFieldKind::Choice) {
      // Display texts and export values are read as pairs only when both lists are filled;
      // otherwise the plain options are read.
      if (!field.DisplayOptions().empty() && !field.ExportValues().empty()) {
        // The loop ends with the shorter list, which keeps both subscripts in range.
        for (std::size_t i = 0; i < field.DisplayOptions().size() && i < field.ExportValues().size(); ++i) {
          const std::string option = AppendLocation(location, Indexed("Option", i));
          // Both halves of a pair share one option index and differ in suffix and kind, so
          // "Option[1].ExportValue" and "Option[1].DisplayText" belong to the same choice.
          AddFormWidgetText(field.ExportValues()[i], options, option + ".ExportValue",
                            "PdfCanvasChoiceFieldExportValue", annotation);
          AddFormWidgetText(field.DisplayOptions()[i], options, option + ".DisplayText",
                            "PdfCanvasChoiceFieldDisplayText", annotation);
        }
        for (std::size_t i = 0; i < field.SelectedValues().size(); ++i)
          AddFormWidgetText(field.SelectedValues()[i], options, AppendLocation(location, Indexed("Value", i)),
                            "PdfCanvasChoiceFieldValue", annotation);
      } else {
        AddChoices(field.Options(), field.SelectedValues(), options, location, "Option",
                   "PdfCanvasChoiceFieldOption", "Value", "PdfCanvasChoiceFieldValue", annotation);
      }
    }
  }

  // The list is taken by value so that its findings can be moved into the result when no page
  // number has to be set.
  void Add(Diagnostics diagnostics, std::optional<std::int32_t> page) {
    for (PdfTextEncodingDiagnostic& diagnostic : diagnostics)
      found_.push_back(page ? diagnostic.WithPageNumber(*page) : std::move(diagnostic));
  }

  void AddPageText(PdfCreateOptions& options, std::int32_t page, const std::string& location,
                   const std::string& kind, const std::optional<std::u16string>& family, PdfStandardFont font,
                   const std::u16string& text) {
    if (text.empty()) return;
    const std::string familyText = family ? core::text::Utf16ToUtf8(*family) : std::string();
    // The key leaves out page and location on purpose to the effect that the first occurrence
    // wins: a footer text shared by pages 1 to 3 is reported for page 1 only. The kind is part of
    // it, so equal text in header and footer is looked at for both.
    const std::string key = kind + "|" + std::to_string(static_cast<int>(font)) + "|" + familyText + "|" +
                            core::text::Utf16ToUtf8(text);
    if (!seen_.insert(key).second) return;
    PdfTextRun::Parameters parameters;
    parameters.text = text;
    // The face is split into its normal form and two flags, so the run asks for its weight and
    // slant in the same way as body runs do.
    parameters.standardFont = PdfWriter::ChooseNormal(font);
    parameters.bold = IsBold(font);
    parameters.italic = IsItalic(font);
    parameters.fontFamily = family;
    const PdfRunList runs{PdfTextRun::Create(parameters)};
    // The runs are analysed without a location, and WithPageLocation then adds place and page
    // together.
    for (const PdfTextEncodingDiagnostic& diagnostic :
         AnalyzeRuns(runs, options, std::string(), kind, font)) {
      found_.push_back(diagnostic.WithPageLocation(location, page));
    }
  }

  void AddSegments(PdfCreateOptions& options, std::int32_t page, const std::string& location,
                   const std::string& kind, const std::optional<std::u16string>& family, PdfStandardFont font,
                   const PdfFooterSegmentList& segments) {
    for (std::size_t i = 0; i < segments.size(); ++i) {
      // A null segment is an error of the caller and ends the preflight with an exception, unlike
      // null blocks and cells, which are passed over.
      if (!segments[i]) {
        throw core::ArgumentError(kind + " segments cannot contain null entries.", "segments");
      }
      const PdfFooterSegment& segment = *segments[i];
      // Segments of other kinds hold no fixed text to check. They still count in the index, so the
      // text after one such segment is "Segment[1]".
      if (segment.Kind() != PdfFooterSegmentKind::Text) continue;
      const std::string here = AppendLocation(location, "Segment[" + std::to_string(i) + "]");
      // A styled run takes precedence over the plain text of the same segment.
      if (segment.StyledRun()) {
        AddStyledRun(options, page, here, kind, family, font, *segment.StyledRun());
      } else if (segment.Text()) {
        AddPageText(options, page, here, kind, family, font, *segment.Text());
      }
    }
  }

  void AddStyledRun(PdfCreateOptions& options, std::int32_t page, const std::string& location,
                    const std::string& kind, const std::optional<std::u16string>& family,
                    PdfStandardFont font, const PdfTextRun& run) {
    if (run.Text().empty()) return;
    const std::optional<std::u16string> runFamily = run.FontFamily() ? run.FontFamily() : family;
    const PdfStandardFont runFont = run.StandardFont() ? *run.StandardFont() : font;
    // Bold and italic are part of the key because they can select another face for the same text.
    // The "StyledRun" mark keeps these entries apart from the plain ones that AddPageText puts in
    // the same set.
    const std::string key = kind + "|StyledRun|" + std::to_string(static_cast<int>(runFont)) + "|" +
                            (runFamily ? core::text::Utf16ToUtf8(*runFamily) : std::string()) + "|" +
                            (run.Bold() ? "True" : "False") + "|" + (run.Italic() ? "True" : "False") + "|" +
                            core::text::Utf16ToUtf8(run.Text());
    if (!seen_.insert(key).second) return;
    const PdfRunList runs{run.WithText(run.Text())};
    for (const PdfTextEncodingDiagnostic& diagnostic :
         AnalyzeRuns(runs, options, std::string(), kind, font)) {
      found_.push_back(diagnostic.WithPageLocation(location, page));
    }
  }

  // Looks for the content of one header or footer in four places and reads only the first that has
  // any: zone segments, zone texts, the segment list, then the format string.
  void AnalyzePageText(PdfCreateOptions& options, bool header, std::int32_t page,
                       const std::string& location) {
    if (header ? !options.HasHeaderTextContentForPage(page) : !options.HasFooterTextContentForPage(page))
      return;
    const std::string kind = header ? "PdfHeader" : "PdfFooter";
    // The page is part of the location from the start, so a zone segment on page 2 reads
    // "PdfHeader[page=2].Left.Segment[0]".
    const std::string here = AppendLocation(location, kind + "[page=" + std::to_string(page) + "]");
    const PdfStandardFont font = header ? options.HeaderFont() : options.FooterFont();
    const std::optional<std::u16string>& family =
        header ? options.HeaderFontFamily() : options.FooterFontFamily();
    const PdfRunningContentVariant variant = options.VariantForPage(page);
    static const char* const kZones[] = {"Left", "Center", "Right"};
    // One zone with content is enough to settle on the zone segments. The others may be unset,
    // hence the test on each list inside the loop.
    if (const auto& zones = options.ZoneSegments(header, variant); zones && zones->HasContent()) {
      const std::optional<PdfFooterSegmentList>* lists[] = {&zones->Left, &zones->Center, &zones->Right};
      for (int z = 0; z < 3; ++z) {
        if (*lists[z]) AddSegments(options, page, here + "." + kZones[z], kind, family, font, **lists[z]);
      }
      return;
    }
    const auto& texts = options.Zones(header, variant);
    // An array of zone texts that are all unset or empty counts as no content, so the search goes
    // on to the segment list.
    bool anyZone = false;
    for (const auto& zone : texts) anyZone = anyZone || (zone && !zone->empty());
    if (anyZone) {
      for (int z = 0; z < 3; ++z) {
        if (texts[z]) AddPageText(options, page, here + "." + kZones[z], kind, family, font, *texts[z]);
      }
      return;
    }
    if (const auto& segments = options.Segments(header, variant); segments && !segments->empty()) {
      AddSegments(options, page, here, kind, family, font, *segments);
      return;
    }
    // The format string is checked as it stands, before anything is filled in.
    if (const auto& format = options.Format(header, variant)) {
      AddPageText(options, page, here, kind, family, font, *format);
    }
  }

  Diagnostics& found_;
  const core::CancellationToken& token_;
  // Keys of the running texts already looked at in the current set of options. Body text does not
  // pass through it, so a repeated paragraph is reported each time.
  std::set<std::string> seen_;
};

}  // namespace

// The result is empty both when nothing was found and when the document has no options, as there
// are then no fonts to judge the text by.
std::vector<PdfTextEncodingDiagnostic> AnalyzeTextEncoding(const PdfDocument& document,
                                                           const core::CancellationToken& token) {
  token.ThrowIfCancellationRequested();
  Diagnostics found;
  if (!document.Options()) return found;
  PreflightWalk walk(found, token);
  // The document's own running text is read before the blocks, because every page group met there
  // clears seen_ for its own options.
  walk.AnalyzeOptionsText(*document.Options(), std::string());
  walk.AnalyzeBlocks(document.Blocks(), *document.Options(), std::string());
  walk.AnalyzeFootnotes(document.Blocks(), *document.Options());
  return found;
}

// Checks blocks used as a header or footer on one page. It reads neither the options' own running
// text nor footnotes, and the page shows only in the location, as in
// "PdfFooter[page=2].PdfParagraph[0]".
std::vector<PdfTextEncodingDiagnostic> AnalyzeRunningContentTextEncoding(
    const PdfBlockList& blocks, PdfCreateOptions& options, bool header, std::int32_t page,
    const core::CancellationToken& token) {
  token.ThrowIfCancellationRequested();
  Diagnostics found;
  PreflightWalk walk(found, token);
  walk.AnalyzeBlocks(blocks, options,
                     std::string(header ? "PdfHeader" : "PdfFooter") + "[page=" + std::to_string(page) + "]");
  return found;
}

// Returns the exception instead of throwing it, so the caller decides whether findings stop the
// save. No value means that there were no encoding findings.
std::optional<PdfTextEncodingPreflightException> TryCreateTextEncodingPreflightException(
    const PdfDocument& document, const core::CancellationToken& token) {
  Diagnostics found = AnalyzeTextEncoding(document, token);
  if (found.empty()) return std::nullopt;
  // The report and the error share the one list of findings.
  const auto shared = std::make_shared<const Diagnostics>(std::move(found));
  // The options can be dereferenced here without a test, since a document without them yields no
  // findings and has returned above.
  document.Options()->AddTextDiagnostics(shared);
  return PdfTextEncodingPreflightException(shared);
}

}  // namespace marlune::pdf
