#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "core/fonts/cff/PdfOpenTypeCffFontProgram.h"
#include "core/fonts/faces/PdfNamedFontFace.h"
#include "pdf/model/fonts/PdfStandardFont.h"
#include "pdf/model/options/PdfCreateOptions.h"
#include "pdf/writer/objects/IPdfObjectStore.h"

namespace marlune::pdf::PdfWriter {

PdfStandardFont ChooseNormal(PdfStandardFont face);
PdfStandardFont ChooseBold(PdfStandardFont face);
PdfStandardFont ChooseItalic(PdfStandardFont face);
PdfStandardFont ChooseBoldItalic(PdfStandardFont face);

// "F1" to "F4" for the default family (regular, bold, italic, bold italic),
// else the fixed "F" + (11 + 4 × family + bold + 2 × italic).
std::string GetStandardFontResourceName(PdfStandardFont face, PdfStandardFont defaultFace);

// "<< /Type /Font /Subtype /Type1 /BaseFont /name /Encoding /WinAnsiEncoding
// [/ToUnicode n 0 R] >>\n".
std::string BuildStandardType1FontObject(PdfStandardFont face, std::int32_t toUnicodeObjectId = 0);

// The fonts of one write: a font object is reserved on the first request
// for its configuration and written with the other pending fonts after the
// last page, so that each embedded face is subset once with the glyphs of
// every page. Options with equal shaping settings and the same slot bytes
// share one object; faces over one TrueType file share its font file, CID
// map and ToUnicode stream.
class PdfWriteFonts {
 public:
  // A plain standard Type 1 font.
  std::int32_t EnsureFont(IPdfObjectStore& objects, PdfStandardFont face);
  // The face through the options: the Type 0 font of the TrueType program
  // bound to its slot, else the plain standard font (also without options).
  std::int32_t EnsureFont(IPdfObjectStore& objects, PdfStandardFont face, const PdfCreateOptionsPtr& options);
  std::int32_t EnsureNamedFont(IPdfObjectStore& objects, const PdfCreateOptionsPtr& options,
                               const core::fonts::PdfNamedFontFace& face);
  // Writes every reserved font; a named face without a program raises
  // InvalidOperationError "Named font resource '<family>' could not be
  // materialized.". Parse errors of bound programs pass through.
  void MaterializePendingFontObjects(IPdfObjectStore& objects);
  // Whether an OpenType/CFF program was written, which needs PDF 1.6.
  bool EmbedsOpenTypeCff() const noexcept { return embedsOpenTypeCff_; }

 private:
  using Program = PdfCreateOptions::TrueTypeProgramPtr;
  using ProgramSource = std::function<Program()>;
  // Bytes by identity, font name, face, shaping context id, ToUnicode flag.
  using FontKey = std::tuple<const std::string*, std::optional<std::string>, PdfStandardFont, int, bool>;
  using DataKey = std::pair<const std::string*, int>;
  struct PendingFont {
    PdfCreateOptionsPtr options;
    std::int32_t number;
    PdfStandardFont face;
  };
  struct PendingAlias {
    PdfCreateOptionsPtr options;
    std::int32_t number;
    std::int32_t primary;
    PdfStandardFont face;
  };
  struct PendingNamedFont {
    PdfCreateOptionsPtr options;
    std::int32_t number;
    core::fonts::PdfNamedFontFace face;
  };
  struct ShapingContext {
    std::shared_ptr<const core::text::IOfficeTextShapingProvider> provider;
    std::optional<std::u16string> language;
    PdfTextRun::FeatureSettingsPtr features;
    core::text::PdfTextShapingMode mode;
  };
  struct Materialized {
    Program program;
    std::int32_t fontFile;
    std::int32_t cidToGlyphMap;
    std::int32_t toUnicode;
  };

  int GetShapingContextId(const PdfCreateOptions& options);
  void AddSharedUsageSource(std::int32_t number, ProgramSource source);
  void MergeSharedFontUsage(std::int32_t number, const Program& program);
  // Diagnostics of the embedding go to the options under the slot's face.
  Materialized WriteFont(IPdfObjectStore& objects, std::int32_t number, const Program& program,
                         PdfCreateOptions& options, PdfStandardFont slot, const std::string& label);
  Materialized WriteTrueTypeFont(IPdfObjectStore& objects, std::int32_t number, const Program& program,
                                 PdfCreateOptions& options, const std::string& label);
  Materialized WriteOpenTypeCffFont(IPdfObjectStore& objects, std::int32_t number, const Program& program,
                                    const core::fonts::PdfOpenTypeCffFontProgram& font,
                                    PdfCreateOptions& options, PdfStandardFont slot,
                                    const std::string& label);

  std::map<FontKey, std::int32_t> fontObjects_;
  std::map<std::int32_t, std::vector<PdfCreateOptionsPtr>> standardUsers_;
  std::map<std::int32_t, std::vector<PdfCreateOptionsPtr>> namedUsers_;
  std::map<DataKey, std::int32_t> primaryByData_;
  // The font name each CFF named primary is written under.
  std::map<std::int32_t, std::optional<std::string>> cffNamedObjectNames_;
  std::map<std::int32_t, std::int32_t> aliasTarget_;
  std::map<std::int32_t, std::vector<ProgramSource>> sharedSources_;
  std::vector<PendingFont> pending_;
  std::vector<PendingAlias> pendingAliases_;
  std::vector<PendingNamedFont> pendingNamed_;
  std::map<const PdfCreateOptions*, std::vector<std::pair<core::fonts::PdfNamedFontFace, std::int32_t>>>
      namedObjects_;
  std::map<std::tuple<std::string, const std::string*, std::optional<std::string>, int>, std::int32_t>
      namedByData_;
  std::vector<ShapingContext> shapingContexts_;
  std::map<std::int32_t, Materialized> materialized_;
  bool embedsOpenTypeCff_ = false;
};

// The fonts of one page: face to resource name, and the font resource list
// in ordinal order of the names.
class PdfPageFonts {
 public:
  // The face's existing name, else the preferred name when free, else "F"
  // + the first free number counting from the page's face count plus one.
  // With options, the face goes through them (see PdfWriteFonts).
  std::string EnsurePageFontResource(PdfWriteFonts& fonts, IPdfObjectStore& objects, PdfStandardFont face,
                                     const std::string& preferredName,
                                     const PdfCreateOptionsPtr& options = {});
  // Records the named face under its resource name (replacing) and ensures
  // its object.
  void EnsurePageNamedFontResource(PdfWriteFonts& fonts, IPdfObjectStore& objects,
                                   const PdfCreateOptionsPtr& options,
                                   const core::fonts::PdfNamedFontFace& face);
  bool HasName(std::string_view name) const;
  // Face to name, and the names of the named faces.
  const std::map<PdfStandardFont, std::string>& StandardNames() const noexcept { return names_; }
  std::set<std::string, std::less<>> NamedNames() const;
  // (name, object number): the standard faces in ordinal order of names,
  // then the named faces in ordinal order of names.
  std::vector<std::pair<std::string, std::int32_t>> ResourceList() const;

 private:
  std::map<PdfStandardFont, std::string> names_;
  std::map<std::string, std::int32_t> objects_;
  std::map<std::string, std::int32_t> namedObjects_;
};

}  // namespace marlune::pdf::PdfWriter
