#include <gtest/gtest.h>

#include "pdf/model/PdfDocument.h"

using namespace marlune::pdf;

TEST(PdfDocumentLayoutState, OnlyTheOutermostScopeSnapshotsAndClears) {
  PdfDocument document;
  EXPECT_EQ(document.SectionCounter(), 1);
  EXPECT_EQ(document.SecondCounter(), 1);
  EXPECT_FALSE(document.GeneratedSectionLookup());
  {
    auto outer = document.BeginGeneratedSectionLayout();
    EXPECT_EQ(document.GeneratedSectionLayoutSnapshot(), 1);
    ASSERT_TRUE(document.GeneratedSectionLookup());
    EXPECT_TRUE(document.GeneratedSectionLookup()->empty());
    {
      auto inner = document.BeginGeneratedSectionLayout();
      EXPECT_EQ(document.GeneratedSectionLayoutDepth(), 2);
    }
    EXPECT_TRUE(document.GeneratedSectionLookup());
  }
  EXPECT_EQ(document.GeneratedSectionLayoutDepth(), 0);
  EXPECT_EQ(document.GeneratedSectionLayoutSnapshot(), 0);
  EXPECT_FALSE(document.GeneratedSectionLookup());
  document.EndGeneratedSectionLayout();  // at depth 0 nothing happens
  EXPECT_EQ(document.GeneratedSectionLayoutDepth(), 0);
}
