/*
 * Covers two parts of the state a document keeps for itself: the nested scopes of
 * generated-section layout, and the production metadata in its own snapshot of the options. Scopes
 * are counted by depth, and the metadata is completed when a document is constructed.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "pdf/model/PdfDocument.h"

using namespace marlune::pdf;

TEST(PdfDocumentLayoutState, OnlyTheOutermostScopeSnapshotsAndClears) {
  PdfDocument document;
  EXPECT_EQ(document.SectionCounter(), 1);
  EXPECT_EQ(document.SecondCounter(), 1);
  EXPECT_FALSE(document.GeneratedSectionLookup());
  {
    // The scope lasts as long as this object, so it needs a name; an unnamed result would end the
    // scope in the same statement.
    auto outer = document.BeginGeneratedSectionLayout();
    EXPECT_EQ(document.GeneratedSectionLayoutSnapshot(), 1);
    ASSERT_TRUE(document.GeneratedSectionLookup());
    EXPECT_TRUE(document.GeneratedSectionLookup()->empty());
    {
      auto inner = document.BeginGeneratedSectionLayout();
      EXPECT_EQ(document.GeneratedSectionLayoutDepth(), 2);
    }
    // Closing the inner scope only lowers the depth. The table must survive it, because the outer
    // layout is still using it.
    EXPECT_TRUE(document.GeneratedSectionLookup());
  }
  EXPECT_EQ(document.GeneratedSectionLayoutDepth(), 0);
  EXPECT_EQ(document.GeneratedSectionLayoutSnapshot(), 0);
  EXPECT_FALSE(document.GeneratedSectionLookup());
  document.EndGeneratedSectionLayout();  // at depth 0 nothing happens
  EXPECT_EQ(document.GeneratedSectionLayoutDepth(), 0);
}

TEST(PdfDocumentLayoutState, SnapshotCompletesPendingProductionMetadataOnly) {
  // Taken before the document exists, so that the stamp made during its construction cannot be
  // earlier.
  const auto before = std::chrono::system_clock::now();
  auto caller = std::make_shared<PdfCreateOptions>();
  PdfDocument stamped(caller);
  const auto metadata = stamped.Options()->PdfXProductionMetadataSnapshot();
  ASSERT_TRUE(metadata);
  EXPECT_GE(metadata->CreatedAt, before);
  EXPECT_EQ(metadata->CreatedAt, metadata->ModifiedAt);
  // The caller's options are not touched: only the document's snapshot is completed.
  EXPECT_FALSE(caller->PdfXProductionMetadataSnapshot());
  // The caller's options are still marked as configured though they hold no record, which is the
  // pending state a new document completes.
  EXPECT_TRUE(caller->HasPdfXProductionMetadataConfiguration());

  PdfDocument defaults;
  EXPECT_TRUE(defaults.Options()->PdfXProductionMetadataSnapshot());

  // A caller who stored none (or a record of their own) keeps it.
  caller->SetPdfXProductionMetadata(std::nullopt);
  PdfDocument none(caller);
  // An explicit empty value also has no record, but it is not marked as configured, and so no
  // stamp is made for it.
  EXPECT_FALSE(none.Options()->PdfXProductionMetadataSnapshot());
  EXPECT_FALSE(none.Options()->HasPdfXProductionMetadataConfiguration());

  // The clock's epoch can't be mistaken for the current time, so a record replaced by a new stamp
  // would be noticed.
  const PdfXProductionMetadata own{std::chrono::system_clock::time_point{},
                                   std::chrono::system_clock::time_point{}};
  caller->SetPdfXProductionMetadata(own);
  PdfDocument kept(caller);
  ASSERT_TRUE(kept.Options()->PdfXProductionMetadataSnapshot());
  EXPECT_EQ(kept.Options()->PdfXProductionMetadataSnapshot()->CreatedAt, own.CreatedAt);
}
