/*
 * Diagrams pass through here in two steps: preparing walks a paragraph's runs and builds a list of
 * shared drawings, and rendering places that list in a PDF flow or hands it to a collector.
 * Warnings arise only while preparing or in the header and footer diagnostics, which reuse the
 * preparing step for its warnings and drop the drawings. A diagram that cannot be read costs at
 * most a warning, while cancellation ends the work. The options' warning list doubles as the
 * record of what has already been reported.
 */
#include "convert/smartart/NativeSmartArt.h"

#include <algorithm>
#include <unordered_set>

#include "convert/NativeExportWarnings.h"
#include "convert/WordPdfExportOptions.h"
#include "convert/document/INativePdfFlow.h"
#include "convert/panels/NativeObjectParagraphSpacing.h"
#include "convert/paragraphs/NativeBodyParagraphDiagnostics.h"
#include "convert/runs/NativeContentRuns.h"
#include "convert/runs/NativeHiddenText.h"
#include "core/Errors.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "pdf/model/canvas/PdfDrawingStyle.h"
#include "word/drawings/smartart/WordSmartArt.h"
#include "word/drawings/smartart/WordSmartArtDrawingRenderer.h"
#include "word/paragraphs/WordParagraph.h"

namespace marlune::convert {
namespace {

namespace ox = core::ooxml;
namespace w = ox::names::w;

constexpr const char* kPersistedMessage =
    "Painted supported persisted SmartArt preset geometry and node positions with simplified colors and "
    "typography; full diagram styles, effects and connector geometry are not reconstructed.";
constexpr const char* kUnavailableMessage =
    "SmartArt has no readable editable nodes or supported persisted geometry within the semantic reader's "
    "supported diagram relationships.";

// The kind is part of the text, and repeats are found by comparing the text, so two diagrams of
// different kinds under one source give two warnings and two of the same kind give one.
std::string ApproximatedMessage(const std::string& kind) {
  return "Painted SmartArt node text using an approximate " + kind +
         " layout; authored diagram geometry, styles and relationships are not reproduced.";
}

// The drawing of the diagram; none, with kind "unavailable", when its parts
// cannot be read. Cancellation and other failures pass through.
std::unique_ptr<core::drawing::OfficeDrawing> CreateDrawing(const word::WordSmartArt& smartArt,
                                                            std::string& kind,
                                                            const core::CancellationToken& token) {
  // Handlers are tried in order, so cancellation comes first and no later handler can take it. The
  // listed read failures have empty handlers and fall through to the "unavailable" result; an
  // exception of an unrelated type reaches the caller.
  try {
    return word::WordSmartArtDrawingRenderer::CreateDrawing(smartArt, kind, token);
  } catch (const core::OperationCanceledError&) {
    throw;
  } catch (const core::IoError&) {
  } catch (const core::InvalidDataError&) {
  } catch (const core::FormatError&) {
  } catch (const core::InvalidOperationError&) {
  } catch (const core::ArgumentOutOfRangeError&) {
  } catch (const core::XmlError&) {
  }
  // Replaces whatever the renderer may have stored in kind before it threw.
  kind = "unavailable";
  return nullptr;
}

void Record(WordPdfExportOptions& options, const std::string& code, const std::string& source,
            const std::string& message) {
  // Code, source and message must all match, so the same problem under another source is still
  // recorded. The scan is linear over the warnings gathered so far.
  const bool recorded =
      std::any_of(options.ExportWarnings.begin(), options.ExportWarnings.end(), [&](const auto& warning) {
        return warning.Code() == code && warning.Source() == source && warning.Message() == message;
      });
  if (!recorded) AddNativeExportWarning(options, code, source, message);
}

}  // namespace

NativeSmartArtDrawings PrepareNativeRunSmartArt(const word::WordParagraph& paragraph,
                                                const std::vector<word::WordParagraph>& runs,
                                                WordPdfExportOptions* options, const std::string& source,
                                                bool headerFooter, bool recordWarnings) {
  NativeSmartArtDrawings drawings;
  // Holds node addresses, so it tells diagrams apart by identity, not content: two equal diagrams
  // in separate nodes are both drawn. The set lives for one call, so a diagram met again in
  // another call is not filtered here.
  std::unordered_set<const void*> seen;
  const core::CancellationToken token =
      options != nullptr ? options->CancellationToken : core::CancellationToken();
  for (const word::WordParagraph& run : runs) {
    if (!run.HasGraphicCandidate() || IsNativeHiddenTextRun(run, &paragraph)) continue;
    for (pugi::xml_node element : run.EnumerateEffectiveRunContent()) {
      token.ThrowIfCancellationRequested();
      // A view holds a single element because SmartArt() yields at most one diagram; a view over
      // the whole run would lose the second of two.
      const std::optional<word::WordSmartArt> smartArt = run.CreateContentView({element}).SmartArt();
      // The node is marked as seen before its drawing is tried, so an unreadable diagram shown by
      // two runs is also attempted and reported once.
      if (!smartArt || !seen.insert(smartArt->Drawing().internal_object()).second) continue;
      std::string kind;
      std::unique_ptr<core::drawing::OfficeDrawing> drawing = CreateDrawing(*smartArt, kind, token);
      // Noted before the move below, which leaves the pointer null and would make a drawn diagram
      // look like a failed one.
      const bool drawn = drawing != nullptr;
      if (drawn) drawings.push_back(std::move(drawing));
      // Only the reporting is skipped here; the drawing is already in the list.
      if (!recordWarnings || options == nullptr) continue;
      if (!drawn) {
        Record(
            *options,
            headerFooter ? "native-header-footer-smart-art-unsupported" : "native-body-smart-art-unsupported",
            source, kUnavailableMessage);
      } else if (kind == "persisted") {
        Record(*options, "native-smart-art-persisted-layout", source, kPersistedMessage);
      } else {
        Record(*options, "native-smart-art-layout-approximated", source, ApproximatedMessage(kind));
      }
    }
  }
  return drawings;
}

bool RenderNativeSmartArt(INativePdfFlow& flow, const NativeSmartArtDrawings& drawings,
                          pdf::PdfAlign alignment, NativeObjectParagraphSpacing* collector) {
  for (const std::shared_ptr<const core::drawing::OfficeDrawing>& drawing : drawings) {
    // The action owns a share of the drawing and draws into the flow it is handed, so it stays
    // valid if the collector runs it after the list is gone.
    NativeObjectParagraphSpacing::ObjectAction action = [drawing, alignment](INativePdfFlow& target) {
      auto style = std::make_shared<pdf::PdfDrawingStyle>();
      style->SetFitToWidth(true);
      target.Drawing(*drawing, alignment, 0.0, 0.0, style, std::nullopt, std::nullopt);
    };
    if (collector != nullptr) {
      collector->Add(std::move(action), true);
    } else {
      action(flow);
    }
  }
  return !drawings.empty();
}

void RecordNativeHeaderFooterSmartArtDiagnostics(const word::WordParagraph& paragraph,
                                                 WordPdfExportOptions& options, const std::string& label) {
  const std::vector<word::WordParagraph> runs = CollectNativeContentRuns(paragraph);
  if (!ox::NearestAncestor(paragraph.Paragraph(), {w::tc, w::txbxContent})) {
    // Called for its warnings; the returned drawings are discarded.
    PrepareNativeRunSmartArt(paragraph, runs, &options, label, true, true);
    return;
  }
  // Nested diagrams are only looked for, not built, and the search stops at the first visible one,
  // so a paragraph with three of them adds one warning.
  const bool present = std::any_of(runs.begin(), runs.end(), [&](const word::WordParagraph& run) {
    return run.Run() && HoldsNativeSmartArt(run.Run()) && !IsNativeHiddenTextRun(run, &paragraph);
  });
  if (present) {
    AddNativeExportWarning(options, "native-header-footer-smart-art-unsupported", label,
                           "SmartArt nested in a header/footer table cell or text box is not mapped by the "
                           "shared diagram flow.");
  }
}

}  // namespace marlune::convert
