/*
 * Pins the footnote model: how a definition builds its story, which content it refuses, and where
 * it may be cited. DefineFootnote hands a callback a builder that collects blocks for the note;
 * the definition is then attached to a run, which reaches the document inside a block. Refusals
 * come at three moments: while defining, while adding blocks or runs, and in
 * ValidateFootnoteDocument, which catches references added to a paragraph after it joined the
 * document. Traversal visits the cited notes in reading order.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "../../PdfTestSupport.h"
#include "core/Errors.h"
#include "pdf/model/PdfContentBuilder.h"
#include "pdf/model/PdfDocument.h"
#include "pdf/model/blocks/ContainerBlock.h"
#include "pdf/model/blocks/MultiColumnBlock.h"
#include "pdf/model/blocks/PdfBlocks.h"
#include "pdf/model/canvas/PdfCanvasBlock.h"
#include "pdf/model/notes/PdfFootnote.h"
#include "pdf/model/notes/PdfFootnoteTraversal.h"
#include "pdf/model/tables/PdfTableCell.h"
#include "pdf/model/tables/RowBlock.h"
#include "pdf/model/tables/TableBlock.h"
#include "pdf/model/text/HeadingBlock.h"
#include "pdf/model/text/RichParagraphBlock.h"

namespace marlune::pdf {
namespace {

using Definition = std::shared_ptr<const PdfFootnoteDefinition>;

// Defines a note with one paragraph. The nested callbacks capture text by reference, which holds
// because the story is built during the DefineFootnote call.
Definition Note(PdfDocument& document, const std::u16string& text) {
  return document.DefineFootnote([&](PdfContentBuilder& content) {
    content.Document().AddParagraph([&](PdfParagraph& p) { p.AddRun(PdfTextRun::Normal(text)); });
  });
}

// The visible mark is "1" whatever the note, so tests identify a note by its definition pointer
// and not by the text of the run.
PdfTextRunPtr Cite(const Definition& note) {
  return PdfTextRun::Normal(u"1")->WithFootnoteReference(note);
}

// The leading plain run keeps the paragraph from being empty, so Citing({}) serves as an ordinary
// paragraph without notes. The given notes follow it in order.
std::shared_ptr<RichParagraphBlock> Citing(std::vector<Definition> notes) {
  PdfRunList runs{PdfTextRun::Normal(u"metin")};
  for (const Definition& note : notes) runs.push_back(Cite(note));
  return std::make_shared<RichParagraphBlock>(&runs, PdfAlign::Left, std::nullopt, nullptr);
}

// Returning true keeps the walk going, and repeated citations are kept. The result holds raw
// pointers, so the caller must keep the definitions alive while comparing.
std::vector<const PdfFootnoteDefinition*> References(const IPdfBlock& block) {
  std::vector<const PdfFootnoteDefinition*> found;
  PdfFootnoteTraversal::VisitReferences(block, [&](const PdfFootnoteDefinitionPtr& note) {
    found.push_back(note.get());
    return true;
  });
  return found;
}

PdfTableCellPtr Cell(const PdfBlockList& blocks) {
  PdfTableCellParameters parameters;
  parameters.Blocks = blocks;
  return std::make_shared<PdfTableCell>(parameters);
}

TEST(PdfFootnoteModel, DefinitionsBuildTheirStoriesAndShareThemOnRequest) {
  PdfDocument document;
  PdfFootnoteOptions options;
  options.BuildSeparator = [](PdfContentBuilder& content) { content.HR(); };
  options.Placement = PdfFootnotePlacement::BeneathText;
  options.AlwaysReserveContinuationNotice = true;
  // The options set a separator builder but none for the continuation, so the first separator
  // holds one block and the continuation stays empty.
  const Definition first = document.DefineFootnote(
      [](PdfContentBuilder& content) {
        content.Document().AddParagraph([](PdfParagraph& p) { p.AddRun(PdfTextRun::Normal(u"Birinci")); });
      },
      &options);
  ASSERT_EQ(first->Blocks().size(), 1u);
  EXPECT_EQ(first->Separator().size(), 1u);
  EXPECT_TRUE(first->ContinuationSeparator().empty());
  EXPECT_EQ(first->Placement(), PdfFootnotePlacement::BeneathText);
  EXPECT_TRUE(first->AlwaysReserveContinuationNotice());
  EXPECT_TRUE(PdfFootnoteDefinition::AnyDefined());
  // The note's blocks went to its own list, not to the document.
  EXPECT_TRUE(document.Blocks().empty());

  // Reused decorations take precedence over the builder. The replacement builder fails the test if
  // it is called, and the shared note must hold the very same separator block, not an equal copy.
  options.ReuseDecorations(*first);
  options.BuildSeparator = [](PdfContentBuilder&) { ADD_FAILURE() << "rebuilt"; };
  // Decorations belong to the options of a call, not to the document: a note defined without
  // options gets no separator even after one that has it.
  const Definition second = Note(document, u"x");
  const Definition shared = document.DefineFootnote(
      [](PdfContentBuilder& content) {
        content.Document().AddParagraph([](PdfParagraph& p) { p.AddRun(PdfTextRun::Normal(u"İkinci")); });
      },
      &options);
  EXPECT_EQ(shared->Separator()[0], first->Separator()[0]);
  EXPECT_TRUE(second->Separator().empty());

  // The options now carry blocks made for the first document, so another document has to refuse
  // them.
  PdfDocument other;
  pdftest::ExpectError<core::ArgumentError>(
      [&] { other.DefineFootnote([](PdfContentBuilder& c) { c.HR(); }, &options); }, "options",
      "Footnote decoration blocks belong to another document.");
}

// The canvas has no items: being anchored is enough to trigger the refusals, whatever it contains.
std::shared_ptr<const PdfCanvasBlock> SomeCanvas() {
  return std::make_shared<PdfCanvasBlock>(PdfCanvasItemList{});
}

// A paragraph whose style anchors a canvas.
std::shared_ptr<RichParagraphBlock> Anchored() {
  auto style = std::make_shared<PdfParagraphStyle>();
  style->SetAnchoredCanvas(SomeCanvas());
  const PdfRunList runs{PdfTextRun::Normal(u"a")};
  return std::make_shared<RichParagraphBlock>(&runs, PdfAlign::Left, std::nullopt, style);
}

// The paragraph inside is plain, so a refusal can come just from the canvas anchored by the
// panel's own style.
std::shared_ptr<ContainerBlock> AnchoredPanel() {
  auto style = std::make_shared<PdfPanelStyle>();
  style->AnchoredCanvas = SomeCanvas();
  const PdfBlockList inside{Citing({})};
  return std::make_shared<ContainerBlock>(&inside, false, style);
}

TEST(PdfFootnoteModel, DefinitionsRefuseWhatTheFootnoteAreaCannotHold) {
  PdfDocument document;
  pdftest::ExpectError<core::ArgumentError>([&] { document.DefineFootnote([](PdfContentBuilder&) {}); },
                                            "build", "A footnote must contain flow content.");
  PdfFootnoteOptions options;
  // The cast gives a placement outside the known ones. The story is a valid rule, so the placement
  // is what gets refused.
  options.Placement = static_cast<PdfFootnotePlacement>(2);
  pdftest::ExpectError<core::ArgumentOutOfRangeError>(
      [&] { document.DefineFootnote([](PdfContentBuilder& c) { c.HR(); }, &options); }, "options",
      "Unknown footnote placement.");

  // These are the ingredients of the cases below: a note to cite from within another note, a plain
  // table, the same rows with a caption, and a cell with a viewport. The plain table is refused
  // just in a separator and is accepted in a body at the end.
  const Definition inner = Note(document, u"iç");
  const PdfTableRows rows{{Cell({})}};
  auto table = std::make_shared<TableBlock>(&rows, nullptr);
  auto captioned = std::make_shared<PdfTableStyle>();
  captioned->Caption = u"Tablo";
  auto captionedTable = std::make_shared<TableBlock>(&rows, captioned);
  PdfTableCellParameters windowed;
  windowed.Runs = {PdfTextRun::Normal(u"görünür")};
  windowed.Viewport = PdfTableCellViewport(40, 10);
  const PdfTableRows viewportRows{{std::make_shared<PdfTableCell>(windowed)}};
  auto viewportTable = std::make_shared<TableBlock>(&viewportRows, nullptr);
  // The flag says which story receives the content under test: the separator or the note's body.
  struct Case {
    std::function<void(PdfDocument&)> story;
    bool inSeparator;
    const char* message;
  };
  const std::vector<Case> cases{
      {[&](PdfDocument& d) { d.AddBlock(Citing({inner})); }, false,
       "Footnotes cannot contain recursive references, form fields, or anchored canvas content."},
      {[&](PdfDocument& d) { d.AddBlock(table); }, true,
       "Footnote separator and notice stories cannot contain tables."},
      {[&](PdfDocument& d) { d.AddBlock(captionedTable); }, false,
       "Footnote tables require inline flow without floating placement or captions."},
      {[&](PdfDocument& d) { d.AddBlock(viewportTable); }, false,
       "Footnote table cells cannot contain recursive references, form fields, viewports, or rotated text."},
      {[&](PdfDocument& d) { d.AddBlock(Anchored()); }, false,
       "Footnotes cannot contain recursive references, form fields, or anchored canvas content."},
      {[&](PdfDocument& d) { d.AddBlock(AnchoredPanel()); }, false,
       "Footnote panels require static flow without anchored canvas content."},
      {[](PdfDocument& d) { d.AddBlock(std::make_shared<PageBreakBlock>()); }, false,
       "Footnote flow does not support PageBreakBlock. Use paragraphs, eager inline tables, lists, static "
       "panels, images, rules, and spacers."},
  };
  for (const Case& c : cases) {
    PdfFootnoteOptions stories;
    // When the separator is under test, the body gets a plain rule. That keeps the body valid and
    // not empty, so the exception has to come from the separator story.
    if (c.inSeparator)
      stories.BuildSeparator = [&](PdfContentBuilder& content) { c.story(content.Document()); };
    try {
      document.DefineFootnote(
          [&](PdfContentBuilder& content) {
            if (c.inSeparator)
              content.HR();
            else
              c.story(content.Document());
          },
          &stories);
      // Reached when nothing was thrown. An exception of another type is not caught here and fails
      // the whole test.
      ADD_FAILURE() << c.message;
    } catch (const core::NotSupportedError& error) {
      EXPECT_STREQ(error.what(), c.message);
    }
  }
  // The same plain table is welcome in the body.
  EXPECT_NO_THROW(
      document.DefineFootnote([&](PdfContentBuilder& content) { content.Document().AddBlock(table); }));
}

// A merged cell of a note's table spans body rows that may grow and break.
TEST(PdfFootnoteModel, NoteTablesRefuseMergedCellsTheirFlowCannotCarry) {
  PdfDocument document;
  // The merged cell starts in row 0 and spans rows 0 and 1. Row 1 is empty because its single
  // column is covered by the span, and row 2 lies outside it, which lets a case tell rows under
  // the span from rows beside it.
  PdfTableCellParameters merged;
  merged.RowSpan = 2;
  const PdfTableRows rows{{std::make_shared<PdfTableCell>(merged)}, {}, {Cell({})}};
  const auto styled = [](const std::function<void(PdfTableStyle&)>& edit) {
    // No header rows unless a case asks for them.
    auto style = std::make_shared<PdfTableStyle>();
    // The edit runs after this, so the header row case can set the count back to 1 and win.
    style->SetHeaderRowCount(0);
    edit(*style);
    return style;
  };
  struct Case {
    const char* name;
    std::shared_ptr<PdfTableStyle> style;
    bool refused;
  };
  const std::vector<Case> cases{
      {"body rows", styled([](PdfTableStyle&) {}), false},
      {"from a header row", styled([](PdfTableStyle& s) { s.SetHeaderRowCount(1); }), true},
      // The layout's fallback style has one header row.
      {"from the first row of an unstyled table", nullptr, true},
      {"over a fixed row", styled([](PdfTableStyle& s) {
         // Row 0 is left flexible and row 1 is fixed at 20 points. Row 1 lies under the span, so
         // the table is refused even though the row where the span starts may grow.
         s.SetFixedRowHeights({std::nullopt, core::OfficeLength::FromPoints(20)});
       }),
       true},
      {"over rows that keep whole", styled([](PdfTableStyle& s) { s.AllowRowBreakAcrossPages = false; }),
       true},
      {"over a row that keeps whole", styled([](PdfTableStyle& s) {
         // Row 1 must stay whole and lies under the span, so the merged cell could not break
         // there.
         s.RowAllowBreakAcrossPages = {true, false};
       }),
       true},
      {"beside a row that keeps whole", styled([](PdfTableStyle& s) {
         // The row that stays whole is row 2, just past the span, so the merged cell is unaffected
         // and the table is accepted.
         s.RowAllowBreakAcrossPages = {true, true, false};
       }),
       false},
      {"in a row with a data bar", styled([](PdfTableStyle& s) {
         // The first number of the key is the row, here the one where the merged cell starts.
         // Column 1 lies beyond the table's single column, so sharing the row is enough to be
         // refused.
         s.SetCellDataBars({{{0, 1}, std::make_shared<PdfTableCellDataBar>()}});
       }),
       true},
      {"in a row with an icon", styled([](PdfTableStyle& s) {
         s.SetCellIcons({{{0, 3}, std::make_shared<PdfTableCellIcon>()}});
       }),
       true},
      {"above a row with a data bar", styled([](PdfTableStyle& s) {
         // Row 1 is covered by the span but no merged cell starts in it, so its data bar does no
         // harm.
         s.SetCellDataBars({{{1, 0}, std::make_shared<PdfTableCellDataBar>()}});
       }),
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto table = std::make_shared<TableBlock>(&rows, c.style);
    const auto define = [&] {
      document.DefineFootnote([&](PdfContentBuilder& content) { content.Document().AddBlock(table); });
    };
    // Accepted cases catch the exception themselves, so the message is reported under the case's
    // name and the remaining cases still run.
    if (!c.refused) {
      try {
        define();
      } catch (const std::exception& error) {
        ADD_FAILURE() << error.what();
      }
      continue;
    }
    try {
      define();
      ADD_FAILURE() << "accepted";
    } catch (const core::NotSupportedError& error) {
      EXPECT_STREQ(error.what(), "Footnote row spans require flexible body rows and text-only merged cells.");
    }
  }
}

TEST(PdfFootnoteModel, ReferencesComeInFlowOrder) {
  PdfDocument document;
  const Definition a = Note(document, u"a"), b = Note(document, u"b"), c = Note(document, u"c");
  const Definition d = Note(document, u"d");

  // Table: row by row, cell by cell; a note cited twice is met twice.
  const PdfTableRows rows{{Cell({Citing({a})}), Cell({Citing({b, a})})}, {Cell({Citing({c})})}};
  // Row 0 cites a in its first cell and b, a in its second; row 1 cites c. The walk must therefore
  // give a, b, a, c.
  const TableBlock table(&rows, nullptr);
  EXPECT_EQ(References(table),
            (std::vector<const PdfFootnoteDefinition*>{a.get(), b.get(), a.get(), c.get()}));

  // Containers hold their blocks in order; rows their columns in order.
  const PdfBlockList inner{Citing({b}), Citing({c})};
  const ContainerBlock container(&inner, true, nullptr);
  EXPECT_EQ(References(container), (std::vector<const PdfFootnoteDefinition*>{b.get(), c.get()}));
  // Note d was defined after a but stands in the first column, so the order comes from position
  // and not from definition.
  RowBlock row;
  row.AddColumn(RowColumn(PdfColumnWidth::Relative(1), PdfBlockList{Citing({d})}));
  row.AddColumn(RowColumn(PdfColumnWidth::Relative(1), PdfBlockList{Citing({a})}));
  EXPECT_EQ(References(row), (std::vector<const PdfFootnoteDefinition*>{d.get(), a.get()}));

  // A visitor that stops ends the walk.
  int seen = 0;
  // The visitor returns true at the first note (1 < 2) and false at the second (2 < 2). The walk
  // must stop there with two of the four citations seen, and the false result tells the caller it
  // was cut short.
  EXPECT_FALSE(PdfFootnoteTraversal::VisitReferences(
      table, [&](const PdfFootnoteDefinitionPtr&) { return ++seen < 2; }));
  EXPECT_EQ(seen, 2);
}

TEST(PdfFootnoteModel, OnlyOrdinaryFlowOfTheOwnDocumentCitesNotes) {
  // Two documents are needed because ownership is checked: a note defined in one may not be cited
  // in the other.
  PdfDocument document, other;
  const Definition note = Note(document, u"not");
  const Definition foreign = Note(other, u"yabancı");

  const std::string foreignMessage = "A footnote reference must belong to the same PDF document.";
  pdftest::ExpectError<core::ArgumentError>([&] { document.AddBlock(Citing({foreign})); }, "block",
                                            foreignMessage);
  // AddRun takes the run; adding the paragraph's block refuses it.
  bool taken = false;
  // The flag is set right after AddRun returns, so it proves that the exception came later, when
  // the finished paragraph was added. That is why the blamed parameter is "block".
  pdftest::ExpectError<core::ArgumentError>(
      [&] {
        document.AddParagraph([&](PdfParagraph& p) {
          p.AddRun(Cite(foreign));
          taken = true;
        });
      },
      "block", foreignMessage);
  EXPECT_TRUE(taken);
  // AddRuns refuses it at once.
  const std::vector<PdfTextRunPtr> foreignRuns{Cite(foreign)};
  // AddRuns makes the check itself, so the blamed parameter is "runs" and not "block".
  pdftest::ExpectError<core::ArgumentError>(
      [&] { document.AddParagraph([&](PdfParagraph& p) { p.AddRuns(&foreignRuns); }); }, "runs",
      foreignMessage);
  const std::string columnsMessage = "Page-associated footnotes require ordinary single-column flow.";
  try {
    // This note belongs to the document, which leaves the columns as the reason for the refusal.
    document.Columns([&](PdfContentBuilder& content) { content.Document().AddBlock(Citing({note})); },
                     std::make_shared<PdfMultiColumnOptions>());
    ADD_FAILURE() << "columns accepted a note";
  } catch (const core::NotSupportedError& error) {
    EXPECT_EQ(error.what(), columnsMessage);
  }
  // A paragraph inside columns refuses a reference added later through
  // AddRuns; one added through AddRun stops the document's preflight.
  std::shared_ptr<PdfParagraph> inside;
  // The paragraph is kept beyond the callback so that it can be changed after its columns have
  // joined the document.
  document.Columns(
      [&](PdfContentBuilder& content) {
        inside = content.Document().AddParagraph([](PdfParagraph& p) { p.AddRun(PdfTextRun::Normal(u"a")); });
      },
      std::make_shared<PdfMultiColumnOptions>());
  const std::vector<PdfTextRunPtr> late{Cite(note)};
  try {
    inside->AddRuns(&late);
    ADD_FAILURE() << "late reference accepted";
  } catch (const core::NotSupportedError& error) {
    EXPECT_EQ(error.what(), columnsMessage);
  }
  // The refused AddRuns call must leave no reference behind, or this check would throw.
  EXPECT_NO_THROW(document.ValidateFootnoteDocument());
  // AddRun accepts the run without looking at where the paragraph stands, so nothing but the
  // preflight can catch this reference.
  inside->AddRun(Cite(note));
  try {
    document.ValidateFootnoteDocument();
    ADD_FAILURE() << "late reference inside columns passed";
  } catch (const core::NotSupportedError& error) {
    EXPECT_STREQ(error.what(),
                 "Page-associated footnotes require single-column body flow without page-canvas content.");
  }
  // Another document's note added after the block joined is refused there too.
  PdfDocument later;
  // The paragraph joins without notes and receives the foreign one afterwards. The preflight
  // therefore has to repeat the ownership check, with the same error type and message as AddBlock.
  const auto paragraph = later.AddParagraph([](PdfParagraph& p) { p.AddRun(PdfTextRun::Normal(u"b")); });
  paragraph->AddRun(Cite(foreign));
  pdftest::ExpectError<core::ArgumentError>([&] { later.ValidateFootnoteDocument(); }, "block",
                                            foreignMessage);
}

TEST(PdfFootnoteModel, ThePreflightRefusesColumnsOnlyWhenNotesAreCited) {
  PdfDocument document;
  const Definition note = Note(document, u"not");
  // Defining a note is not enough to bring in the restrictions; with none cited, columns pass the
  // preflight.
  document.Columns([](PdfContentBuilder& content) { content.Document().AddBlock(Citing({})); },
                   std::make_shared<PdfMultiColumnOptions>());
  EXPECT_NO_THROW(document.ValidateFootnoteDocument());
  // The citation stands outside the columns, and the document is still refused: the restriction
  // covers the whole body, not just the block that cites.
  document.AddBlock(Citing({note}));
  try {
    document.ValidateFootnoteDocument();
    ADD_FAILURE() << "columns passed";
  } catch (const core::NotSupportedError& error) {
    EXPECT_STREQ(error.what(),
                 "Page-associated footnotes require single-column body flow without page-canvas content.");
  }
}

TEST(PdfFootnoteModel, ThePreflightRefusesAnchoredCanvasesInTheBody) {
  auto heading = std::make_shared<PdfHeadingStyle>();
  heading->SetAnchoredCanvas(SomeCanvas());
  // These are factories, so a fresh block is made for each document. They cover the three carriers
  // of an anchored canvas: paragraph style, panel style and heading style.
  const std::vector<std::function<PdfBlockPtr()>> anchored{
      [] { return Anchored(); }, [] { return AnchoredPanel(); },
      [&] {
        return std::make_shared<HeadingBlock>(1, u"Title", PdfAlign::Left, std::nullopt, std::nullopt,
                                              std::nullopt, std::nullopt, heading);
      }};
  for (const auto& block : anchored) {
    PdfDocument document;
    const Definition note = Note(document, u"not");
    document.AddBlock(block());
    EXPECT_NO_THROW(document.ValidateFootnoteDocument()) << "no note cited yet";
    // The citation comes after the first check, so the same document is seen passing without a
    // cited note and failing with one.
    document.AddBlock(Citing({note}));
    try {
      document.ValidateFootnoteDocument();
      ADD_FAILURE() << "an anchored canvas passed";
    } catch (const core::NotSupportedError& error) {
      EXPECT_STREQ(error.what(), "Page-associated footnotes do not support anchored canvas body content.");
    }
  }
}

// One block and what it holds, under the options that govern it.
TEST(PdfFootnoteModel, TheBodyProfileChecksABlockAndTheBlocksInsideIt) {
  // The profile check is static and works on one block with optional options, so these cases need
  // neither a document nor a cited note.
  const std::string columns =
      "Page-associated footnotes require single-column body flow without page-canvas content.";
  const std::string canvas = "Page-associated footnotes do not support anchored canvas body content.";
  const std::string floating = "Page-associated footnotes do not support floating or non-flow body tables.";
  const auto list = [](PdfBlockPtr block) { return PdfBlockList{std::move(block)}; };
  const auto columnBlock = [&] {
    const PdfBlockList inner = list(Citing({}));
    return std::make_shared<MultiColumnBlock>(&inner, std::make_shared<PdfMultiColumnOptions>());
  };
  const PdfTableRows rows{{Cell({})}};
  // The table has no style of its own, so its flow is decided by the default table style of
  // whichever options apply.
  const auto plainTable = std::make_shared<TableBlock>(&rows, nullptr);
  auto outOfFlow = std::make_shared<PdfCreateOptions>();
  auto offFlowStyle = std::make_shared<PdfTableStyle>();
  offFlowStyle->InlineFlow = false;
  outOfFlow->SetDefaultTableStyle(offFlowStyle);
  // The canvas sits in the default paragraph style, so a paragraph without a style is refused
  // although nothing in the block itself mentions a canvas.
  auto anchoredDefaults = std::make_shared<PdfCreateOptions>();
  anchoredDefaults->DefaultParagraphStyle = std::make_shared<PdfParagraphStyle>();
  anchoredDefaults->DefaultParagraphStyle->SetAnchoredCanvas(SomeCanvas());
  const auto page = [&](const std::shared_ptr<PdfCreateOptions>& options, PdfBlockPtr block) {
    auto result = std::make_shared<PageBlock>(options);
    result->AddBlock(block);
    return result;
  };
  // The options are borrowed and may be null. Those that are set are owned by the shared pointers
  // above, which outlive the cases.
  struct Case {
    const char* name;
    PdfBlockPtr block;
    const PdfCreateOptions* options;
    std::string message;  // empty: the block passes
  };
  // The block constructors take the address of a list, so these lists are named variables.
  const PdfBlockList nestedColumns = list(columnBlock());
  const PdfBlockList anchoredInside = list(Anchored());
  const std::vector<Case> cases{
      {"plain paragraph", Citing({}), nullptr, ""},
      {"columns inside a panel", std::make_shared<ContainerBlock>(&nestedColumns, false, nullptr), nullptr,
       columns},
      {"anchored paragraph under a structure role", std::make_shared<SemanticBlock>(u"TOC", &anchoredInside),
       nullptr, canvas},
      {"paragraph taking the options' anchored style", Citing({}), anchoredDefaults.get(), canvas},
      {"table taking the page's out-of-flow style", page(outOfFlow, plainTable), nullptr, floating},
      {"the same table under the caller's options", plainTable, outOfFlow.get(), floating},
      {"a page's own options replace the caller's", page(std::make_shared<PdfCreateOptions>(), plainTable),
       outOfFlow.get(), ""},
  };
  // The last three cases use one table. It is refused when its page's options or the caller's put
  // it out of flow, and passes when a page with default options stands between it and the
  // caller's.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.message.empty()) {
      EXPECT_NO_THROW(PdfDocument::ValidateFootnoteBodyProfile(*c.block, c.options));
      continue;
    }
    try {
      PdfDocument::ValidateFootnoteBodyProfile(*c.block, c.options);
      ADD_FAILURE() << "passed";
    } catch (const core::NotSupportedError& error) {
      EXPECT_EQ(error.what(), c.message);
    }
  }
}

TEST(PdfFootnoteModel, AReferenceRunIsOrdinaryText) {
  PdfDocument document;
  const Definition note = Note(document, u"not");
  // The tab is a layout control, so the run is refused even though the rest of it is plain text.
  pdftest::ExpectError<core::ArgumentError>(
      [&] { PdfTextRun::Normal(u"a\tb")->WithFootnoteReference(note); }, "definition",
      "A footnote reference must be an ordinary text run without layout controls.");
  pdftest::ExpectError<core::ArgumentNullError>(
      [] { PdfTextRun::Normal(u"1")->WithFootnoteReference(nullptr); }, "definition");
  // Empty text is allowed: a run can carry a reference without showing a mark.
  const PdfTextRunPtr empty = PdfTextRun::Normal(u"")->WithFootnoteReference(note);
  EXPECT_EQ(empty->FootnoteReference(), note);
  // Derivations keep the reference.
  EXPECT_EQ(Cite(note)->WithHorizontalOffset(2)->FootnoteReference(), note);
}

}  // namespace
}  // namespace marlune::pdf
