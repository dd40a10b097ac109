/*
 * Builds the values behind headers and footers: text segments, the context describing one page,
 * and the content object holding the callback that produces blocks. The segment factories go
 * through the public constructors, so a segment cannot exist with an unsupported kind or a refused
 * run. The With methods never change an existing content object but return an altered copy.
 */
#include "pdf/model/running/PdfRunningContent.h"

#include "core/Errors.h"
#include "core/text/RecordText.h"
#include "core/office/OfficeValueHash.h"
#include "core/text/Utf.h"
#include "pdf/model/options/PdfArgument.h"

namespace marlune::pdf {

// The range check catches integers cast to the enumeration. Only the Text kind requires text, and
// an empty string satisfies it; text given with one of the number kinds is kept as it is.
PdfFooterSegment::PdfFooterSegment(PdfFooterSegmentKind kind, std::optional<std::u16string> text)
    : kind_(kind), text_(std::move(text)) {
  if (static_cast<int>(kind) < 0 || static_cast<int>(kind) > 3) {
    throw core::ArgumentOutOfRangeError("kind", "Footer segments must use a supported segment kind.");
  }
  if (kind == PdfFooterSegmentKind::Text && !text_) {
    throw core::ArgumentNullError("text", "Footer text segments cannot be null.");
  }
}

// Delegating first means a bad kind or missing text is reported before any fault of the run. A run
// is required here; a segment without one comes from the two-argument constructor.
PdfFooterSegment::PdfFooterSegment(PdfFooterSegmentKind kind, std::optional<std::u16string> text,
                                   PdfTextRunPtr styledRun)
    : PdfFooterSegment(kind, std::move(text)) {
  ValidateStyledRun(styledRun, "styledRun");
  styledRun_ = std::move(styledRun);
}

PdfFooterSegmentPtr PdfFooterSegment::RichText(const PdfTextRunPtr& run) {
  PdfArgument::NotNull(run, "run");
  // The text comes from the run itself, so the segment's text and its run agree. The null check
  // above must stay ahead of this dereference.
  return std::make_shared<const PdfFooterSegment>(PdfFooterSegmentKind::Text, run->Text(), run);
}

// The run supplies only the styling and the segment keeps no text. The run's own text is still
// checked by ValidateStyledRun, so a style run containing a tab is refused although its text is
// not used here.
PdfFooterSegmentPtr PdfFooterSegment::PageNumber(const PdfTextRunPtr& style) {
  return std::make_shared<const PdfFooterSegment>(PdfFooterSegmentKind::PageNumber, std::nullopt,
                                                  PdfArgument::NotNull(style, "style"));
}

PdfFooterSegmentPtr PdfFooterSegment::TotalPages(const PdfTextRunPtr& style) {
  return std::make_shared<const PdfFooterSegment>(PdfFooterSegmentKind::TotalPages, std::nullopt,
                                                  PdfArgument::NotNull(style, "style"));
}

PdfFooterSegmentPtr PdfFooterSegment::DocumentPages(const PdfTextRunPtr& style) {
  return std::make_shared<const PdfFooterSegment>(PdfFooterSegmentKind::DocumentPages, std::nullopt,
                                                  PdfArgument::NotNull(style, "style"));
}

// The checks run in a fixed order (null, inline element, link, tab), so a run with several faults
// reports the first of them.
void PdfFooterSegment::ValidateStyledRun(const PdfTextRunPtr& run, const std::string& parameterName) {
  PdfArgument::NotNull(run, parameterName);
  if (run->InlineElement()) {
    throw core::ArgumentError(
        "PDF header/footer rich text cannot contain inline visuals. Use the header/footer image or shape "
        "APIs "
        "instead.",
        parameterName);
  }
  if (run->LinkUri() || run->LinkDestinationName()) {
    throw core::ArgumentError("PDF header/footer rich text cannot contain interactive links.", parameterName);
  }
  // Tab settings count even without a tab character: a run reading "Page" with a dotted leader is
  // refused, and so is a run with default settings whose text holds a tab.
  if (run->TabLeader() != PdfTabLeaderStyle::None || run->TabAlignment() != PdfTabAlignment::Left ||
      run->Text().find(u'\t') != std::u16string::npos) {
    throw core::ArgumentError("PDF header/footer rich text cannot contain paragraph tabs.", parameterName);
  }
}

PdfRunningContent::PdfRunningContent(Materializer materialize, double distanceFromEdge, double bodyGap,
                                     bool isComposed, bool allowTextFallback, bool reserveEmptyDistance,
                                     bool retainTextProjection)
    : materialize_(std::move(materialize)),
      distanceFromEdge_(distanceFromEdge),
      bodyGap_(bodyGap),
      isComposed_(isComposed),
      allowTextFallback_(allowTextFallback),
      reserveEmptyDistance_(reserveEmptyDistance),
      retainTextProjection_(retainTextProjection) {
  // Tests the member because the parameter was moved from in the initializer list and its state is
  // no longer known. An empty callback is refused here rather than throwing at its first call
  // during layout.
  if (!materialize_) PdfArgument::ThrowNull("materialize");
  PdfArgument::NonNegative(distanceFromEdge, "distanceFromEdge");
  PdfArgument::NonNegative(bodyGap, "bodyGap");
}

// The flag is set while the copy is still private, before it is returned as pointer to const. The
// callback, distances and other flags carry over, so calls can be chained: WithTextFallback
// followed by WithTextProjection yields both flags.
PdfRunningContentPtr PdfRunningContent::WithTextFallback() const {
  auto copy = std::make_shared<PdfRunningContent>(*this);
  copy->allowTextFallback_ = true;
  return copy;
}

PdfRunningContentPtr PdfRunningContent::WithReservedEmptyDistance() const {
  auto copy = std::make_shared<PdfRunningContent>(*this);
  copy->reserveEmptyDistance_ = true;
  return copy;
}

PdfRunningContentPtr PdfRunningContent::WithTextProjection() const {
  auto copy = std::make_shared<PdfRunningContent>(*this);
  copy->retainTextProjection_ = true;
  return copy;
}

namespace {

std::string FooterSegmentKindName(PdfFooterSegmentKind kind) {
  constexpr const char* kNames[] = {"Text", "PageNumber", "TotalPages", "DocumentPages"};
  const auto value = static_cast<std::int32_t>(kind);
  // The constructor limits a segment's kind to 0 to 3, so the numeric branch only keeps the array
  // index within bounds.
  return value >= 0 && value <= 3 ? kNames[value] : std::to_string(value);
}

}  // namespace

std::size_t PdfFooterSegment::Hash() const noexcept {
  std::int32_t hash = text_ ? core::HashText(core::text::Utf16ToUtf8(*text_)) : 0;
  // Hashes the run's address, matching equality, which compares the pointers. Two segments with
  // equal text but separate run objects are therefore unequal, and a hash that includes a run has
  // no meaning outside the current process.
  hash = core::CombineHash(hash, core::HashInteger(reinterpret_cast<std::intptr_t>(styledRun_.get())));
  return core::ToStdHash(core::CombineHash(hash, static_cast<std::int32_t>(kind_)));
}

std::string PdfFooterSegment::ToString() const {
  // Missing text and empty text are both passed on as an empty view, so this form cannot tell them
  // apart. A run appears by its type name only.
  return core::text::RecordText("PdfFooterSegment")
      .Add("Text", text_ ? std::u16string_view(*text_) : std::u16string_view())
      .Add("StyledRun", styledRun_ ? "PdfTextRun" : "")
      .Add("Kind", FooterSegmentKindName(kind_))
      .Finish();
}

// Equality is defaulted and picks up a new field by itself, but this list does not. A field left
// out here still gives a valid hash, only with more collisions.
std::size_t PdfRunningContentContext::Hash() const noexcept {
  std::int32_t hash = PageNumber;
  for (const std::int32_t value :
       {TotalPages, PhysicalPageNumber, DocumentPages, VariantPageNumber, SectionPages})
    hash = core::CombineHash(hash, value);
  hash = core::CombineHash(hash, static_cast<std::int32_t>(PageNumberStyle));
  for (const core::OfficeLength length : {ContentWidth, PageWidth, PageHeight})
    hash = core::CombineHash(hash, length.GetHashCode());
  return core::ToStdHash(hash);
}

std::string PdfRunningContentContext::ToString() const {
  // The style's ToString needs its namespace qualifier, since inside this method the plain name
  // finds the member function, which takes no argument.
  return core::text::RecordText("PdfRunningContentContext")
      .Add("PageNumber", PageNumber)
      .Add("TotalPages", TotalPages)
      .Add("PhysicalPageNumber", PhysicalPageNumber)
      .Add("DocumentPages", DocumentPages)
      .Add("VariantPageNumber", VariantPageNumber)
      .Add("SectionPages", SectionPages)
      .Add("PageNumberStyle", pdf::ToString(PageNumberStyle))
      .Add("ContentWidth", ContentWidth.ToPoints())
      .Add("PageWidth", PageWidth.ToPoints())
      .Add("PageHeight", PageHeight.ToPoints())
      .Finish();
}

}  // namespace marlune::pdf
