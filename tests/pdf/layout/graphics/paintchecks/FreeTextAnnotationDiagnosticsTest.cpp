// What a free-text annotation's appearance could not show, checked when its
// page is flushed: lines beyond the ones its box admits, and admitted
// lines painted beyond its rectangle.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "pdf/layout/passes/LayoutContext.h"
#include "pdf/layout/passes/LayoutPageLifecycle.h"
#include "pdf/model/report/PdfConversionReport.h"

namespace marlune::pdf {
namespace {

struct AnnotationPage {
  std::shared_ptr<PdfCreateOptions> Options = std::make_shared<PdfCreateOptions>();
  std::shared_ptr<PdfConversionReport> Report = std::make_shared<PdfConversionReport>();
  std::unique_ptr<LayoutContext> Context;

  AnnotationPage() {
    Options->DefaultFontEmbeddingEnabled = false;
    Options->ReportDiagnosticsTo(Report, "Test");
    LayoutContextInputs inputs;
    inputs.Options = Options;
    Context = std::make_unique<LayoutContext>(std::move(inputs));
    StartPage(*Context, Options);
  }

  // The codes and locations the flush of a page holding the annotation
  // records.
  std::vector<std::string> Flush(const PdfWriter::FreeTextAnnotation& annotation) {
    Context->currentPage->FreeTextAnnotations.push_back(annotation);
    FlushPage(*Context, true);
    std::vector<std::string> findings;
    for (const auto& warning : *Report->Warnings())
      findings.push_back(warning.Code() + " | " + warning.Location());
    return findings;
  }
};

PdfWriter::FreeTextAnnotation Box(std::u16string text, double width, double height, double inset,
                                  double size) {
  PdfWriter::FreeTextAnnotation annotation;
  annotation.Left = 100;
  annotation.Top = 700;
  annotation.Right = 100 + width;
  annotation.Bottom = 700 - height;
  annotation.Inset = inset;
  annotation.FontSize = size;
  annotation.Text = std::move(text);
  return annotation;
}

TEST(FreeTextAnnotationDiagnostics, LinesBeyondTheAdmittedOnesAreOmitted) {
  const std::string omitted =
      "free-text-annotation-content-omitted | PdfFreeTextAnnotation[0] on page 1 at 100,92";
  struct Case {
    const char* Name;
    PdfWriter::FreeTextAnnotation Annotation;
    std::vector<std::string> Findings;
  };
  const Case cases[] = {
      {"the text fits", Box(u"Not", 100, 30, 2, 10), {}},
      // 16 pt inside admit one line of 12 pt; the rest wraps below it.
      {"three lines in one", Box(u"Birinci ikinci \u00FC\u00E7\u00FCnc\u00FC", 60, 20, 2, 10), {omitted}},
      {"no room inside the inset", Box(u"Not", 100, 3, 2, 10), {omitted}},
      {"nothing but spaces left out", Box(u"   ", 100, 3, 2, 10), {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(AnnotationPage().Flush(c.Annotation), c.Findings);
  }
}

TEST(FreeTextAnnotationDiagnostics, OnlyALineTheAppearanceCanWriteIsTracedForPaint) {
  // 20 pt text on a baseline 3 pt below the box: admitted, its descent cut
  // by the rectangle.
  const std::vector<std::string> clipped = AnnotationPage().Flush(Box(u"Ag", 100, 18, 1, 20));
  ASSERT_EQ(clipped.size(), 1u);
  EXPECT_EQ(clipped[0].substr(0, clipped[0].find(" on page")),
            "free-text-annotation-paint-clipped | PdfFreeTextAnnotation[0]");
  EXPECT_TRUE(AnnotationPage().Flush(Box(u"A\u2192", 100, 18, 1, 20)).empty())
      << "a line WinAnsi cannot write is neither traced nor omitted";
}

}  // namespace
}  // namespace marlune::pdf
