/*
 * Checks that a form XObject built from SVG content is written with only the graphics states its
 * content selects, and that a per-document registry writes one form a single time. A helper
 * supplies a form that declares two states and uses one of them. The test writes it directly to
 * look at the object text, then goes through the registry to look at the object count.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "pdf/writer/images/SvgFormXObjects.h"
#include "pdf/writer/objects/PdfObjectStore.h"

namespace marlune::pdf {
namespace {

std::shared_ptr<PdfWriter::SvgFormXObject> HalfOpaqueSquare() {
  auto form = std::make_shared<PdfWriter::SvgFormXObject>();
  form->ResourceName = "/Sv1";
  form->Width = 30;
  form->Height = 20;
  form->Content = "/GS1 gs\n0 0 10 10 re f\n";
  // GS2 is declared but never selected in Content, so it is the state that must be missing from
  // the written resources.
  form->GraphicsStates = {{0.5, 0.5, "GS1"}, {0.25, 0.25, "GS2"}};
  return form;
}

TEST(WriterSvgForms, AFormNamesOnlyTheResourcesItsContentUsesAndIsWrittenOncePerDocument) {
  PdfObjectStore store(1 << 20);
  const std::shared_ptr<PdfWriter::SvgFormXObject> form = HalfOpaqueSquare();
  const std::int32_t number = PdfWriter::AddSvgFormXObject(store, *form, {});
  ASSERT_EQ(number, store.Count());
  // Object numbers start at 1 while Get takes a zero-based index, hence the minus one.
  const std::string written = store.Get(number - 1);
  EXPECT_NE(written.find("/Subtype /Form /FormType 1 /BBox [0 0 30 20]"), std::string::npos) << written;
  EXPECT_NE(written.find("/GS1 "), std::string::npos) << written;
  EXPECT_EQ(written.find("/GS2"), std::string::npos) << written;

  PdfObjectStore document(1 << 20);
  PdfWriter::SvgFormXObjects forms;
  const std::int32_t first = forms.Ensure(document, form, {});
  // The count is taken after the first Ensure, so a second copy would show up as growth even if
  // the returned number stayed the same.
  const std::int32_t count = document.Count();
  EXPECT_EQ(forms.Ensure(document, form, {}), first);
  EXPECT_EQ(document.Count(), count);
}

}  // namespace
}  // namespace marlune::pdf
