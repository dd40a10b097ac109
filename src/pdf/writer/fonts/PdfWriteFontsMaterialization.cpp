/*
 * Hands out object numbers for fonts while pages are being written and fills those objects in
 * afterwards. EnsureFont and EnsureNamedFont map a face, its font data and its shaping context to
 * a number, reusing one where the data can be shared, and queue what must be written.
 * MaterializePendingFontObjects then drains the queues: standard slots, their aliases, named
 * faces. Before a program is subset, the glyph usage of the options sharing its object is merged
 * into it, so the number maps, user lists and usage sources filled during page writing decide what
 * the embedded file contains.
 */
#include <algorithm>

#include "core/Errors.h"
#include "core/compression/PdfFlateEncoder.h"
#include "core/fonts/cff/PdfOpenTypeCffFontFilePlan.h"
#include "core/fonts/cff/PdfOpenTypeCffFontProgram.h"
#include "core/fonts/truetype/PdfSubsetTag.h"
#include "core/fonts/truetype/PdfToUnicodeCMapBuilder.h"
#include "core/fonts/truetype/PdfTrueTypeFontProgram.h"
#include "core/fonts/truetype/SubsetFontFingerprint.h"
#include "pdf/model/fonts/PdfStandardFontMemberName.h"
#include "pdf/model/report/PdfFontEmbeddingDiagnostic.h"
#include "pdf/writer/fonts/PdfEmbeddedFontDictionaryBuilder.h"
#include "pdf/writer/fonts/PdfWriteFonts.h"
#include "pdf/writer/objects/PdfWriterObjects.h"

// Font objects of one write: reservation per configuration while the pages
// are written, and the objects themselves once the last page is done.

namespace marlune::pdf::PdfWriter {
namespace {

using core::fonts::PdfOpenTypeCffFontProgram;
using core::fonts::PdfToUnicodeCMapBuilder;
namespace Dictionaries = PdfEmbeddedFontDictionaryBuilder;

// Standard slots over one file share its objects only for TrueType, whose
// alias codes let each slot keep its own font name and texts.
bool IsTrueTypeData(const PdfEmbeddedFont::Bytes& data) {
  // Null data, as for a face with no registered font, counts as not TrueType, so such a face never
  // enters the sharing by file.
  return data && !PdfCreateOptions::IsOpenTypeCffFontData(*data);
}

// The real-subset test comes first: a plan that is both a subset and compact is reported as a
// subset.
const char* OpenTypeCffEmbeddingKind(const core::fonts::PdfOpenTypeCffCompactFontFile& plan) {
  if (plan.IsRealSubset()) return "subset-opentype-cff";
  return plan.IsCompact ? "compact-opentype-cff" : "full-opentype-cff";
}

// Copies the glyphs and text pins recorded in one program into another, so that one subset covers
// both. A null source is skipped, which lets callers pass a lookup result unchecked, and so is a
// merge of a program into itself.
void MergeUsage(const PdfCreateOptions::TrueTypeProgramPtr& into,
                const PdfCreateOptions::TrueTypeProgramPtr& from) {
  if (!from || from == into) return;
  for (const auto& [text, glyph] : from->GetUsedGlyphToUnicodeMappings()) into->RecordGlyphUsage(glyph, text);
  into->MergeTextPinsFrom(*from);
}

// Options are compared by pointer, so two equal but separate option objects are both kept, each
// with its own recorded usage to merge.
void AppendUnique(std::vector<PdfCreateOptionsPtr>& list, const PdfCreateOptionsPtr& options) {
  if (std::find(list.begin(), list.end(), options) == list.end()) list.push_back(options);
}

}  // namespace

// Null options mean no embedding and no ToUnicode map, so the calls for one face all share a
// single plain font object.
std::int32_t PdfWriteFonts::EnsureFont(IPdfObjectStore& objects, PdfStandardFont face) {
  return EnsureFont(objects, face, nullptr);
}

// Numbers the distinct combinations of provider, language, features and mode in order of first
// use. The result is the list position plus one, so the first context is 1 and 0 stays free for
// faces without an embedded font. The list must only grow at its end, because the ids are part of
// the font keys.
int PdfWriteFonts::GetShapingContextId(const PdfCreateOptions& options) {
  const auto& features = options.DefaultFontFeatureSettings();
  for (std::size_t i = 0; i < shapingContexts_.size(); ++i) {
    const auto& context = shapingContexts_[i];
    // Feature settings match when they are the same object, when both are absent, or when their
    // contents are equal.
    const bool sameFeatures =
        context.features == features || (context.features && features && *context.features == *features);
    if (context.mode == options.TextShapingMode() && context.provider == options.TextShapingProvider &&
        context.language == options.Language && sameFeatures) {
      return static_cast<int>(i) + 1;
    }
  }
  shapingContexts_.push_back(
      {options.TextShapingProvider, options.Language, features, options.TextShapingMode()});
  return static_cast<int>(shapingContexts_.size());
}

// Stores a callback rather than a program, so the usage is fetched when the font is written and
// includes glyphs recorded on later pages.
void PdfWriteFonts::AddSharedUsageSource(std::int32_t number, ProgramSource source) {
  sharedSources_[number].push_back(std::move(source));
}

// Has to run before the subset is built, since glyphs merged later would be missing from the file.
// A number without sources is left as it is.
void PdfWriteFonts::MergeSharedFontUsage(std::int32_t number, const Program& program) {
  const auto it = sharedSources_.find(number);
  if (it == sharedSources_.end()) return;
  for (const auto& source : it->second) MergeUsage(program, source());
}

// Resolves in three steps: an exact key match, then a TrueType object already made for the same
// data and shaping context, then a new object. Each path also records the options as a user or a
// usage source, or their glyphs would not reach the shared subset.
std::int32_t PdfWriteFonts::EnsureFont(IPdfObjectStore& objects, PdfStandardFont face,
                                       const PdfCreateOptionsPtr& options) {
  const auto registration = options ? options->TryGetEmbeddedStandardFont(face) : nullptr;
  const PdfEmbeddedFont::Bytes data = registration ? registration->Data() : nullptr;
  const int shapingId = registration ? GetShapingContextId(*options) : 0;
  // Applies only to a face that is not embedded. It is part of the key because a font dictionary
  // with a ToUnicode map differs from one without: two options that disagree here get two objects
  // for the same face.
  const bool toUnicode = !registration && options && options->IncludeStandardFontToUnicodeMaps;
  const FontKey key{data.get(), registration ? registration->FontName() : std::nullopt, face, shapingId,
                    toUnicode};
  // The callback dereferences options. It is stored only for slots with registered font data,
  // which implies that options is not null.
  const auto programSource = [options, face] {
    return options->TryGetEmbeddedStandardFontProgramForGeneration(face);
  };

  if (const auto found = fontObjects_.find(key); found != fontObjects_.end()) {
    const std::int32_t number = found->second;
    // A number found here is either a standard object with its own user list, or an alias or named
    // object whose usage goes through the shared sources.
    if (const auto users = standardUsers_.find(number); users != standardUsers_.end()) {
      if (options) AppendUnique(users->second, options);
    } else {
      // An alias has no font file of its own, so its usage is credited to the primary, whose
      // subset it points to.
      const auto alias = aliasTarget_.find(number);
      AddSharedUsageSource(alias != aliasTarget_.end() ? alias->second : number, programSource);
    }
    return number;
  }
  if (IsTrueTypeData(data)) {
    if (const auto primary = primaryByData_.find({data.get(), shapingId}); primary != primaryByData_.end()) {
      const std::int32_t p = primary->second;
      AddSharedUsageSource(p, programSource);
      // When the primary is a standard slot, this face gets its own font object over the same
      // file, since its font name can differ. When the primary is a named face, that object's
      // number is returned directly and no alias is made.
      if (standardUsers_.contains(p)) {
        const std::int32_t alias = ReserveObject(objects);
        fontObjects_.emplace(key, alias);
        aliasTarget_.emplace(alias, p);
        pendingAliases_.push_back({options, alias, p, face});
        return alias;
      }
      fontObjects_.emplace(key, p);
      return p;
    }
  }
  const std::int32_t number = ReserveObject(objects);
  fontObjects_.emplace(key, number);
  pending_.push_back({options, number, face});
  // The entry is created even for null options, with an empty list, because its presence is what
  // marks the number as a standard primary.
  standardUsers_[number] =
      options ? std::vector<PdfCreateOptionsPtr>{options} : std::vector<PdfCreateOptionsPtr>{};
  // Only TrueType data is registered here. CFF entries in this map therefore come from
  // EnsureNamedFont alone, which its name lookup relies on.
  if (IsTrueTypeData(data)) primaryByData_.emplace(DataKey{data.get(), shapingId}, number);
  return number;
}

// Looks first among the faces these options already asked for, then for the same face over the
// same data, then for another face over that data, and reserves a new object last. The result is
// remembered per options, so a repeated call does not register its usage twice.
std::int32_t PdfWriteFonts::EnsureNamedFont(IPdfObjectStore& objects, const PdfCreateOptionsPtr& options,
                                            const core::fonts::PdfNamedFontFace& face) {
  auto& known = namedObjects_[options.get()];
  for (const auto& [knownFace, number] : known) {
    if (knownFace == face) return number;
  }
  PdfEmbeddedFont::Bytes data;
  std::optional<std::string> fontName;
  options->TryGetNamedFontData(face, data, fontName);
  const int shapingId = GetShapingContextId(*options);
  // The data is identified by its address, not its contents, so two loaded copies of one file lead
  // to two objects.
  const auto dataKey = std::make_tuple(face.FaceKey(), data.get(), fontName, shapingId);
  std::int32_t number = 0;
  // Null data is never matched, otherwise unrelated faces without data would end up on one object.
  // Such a face gets its own number, and the write throws if no program turns up for it.
  if (const auto found = namedByData_.find(dataKey); data && found != namedByData_.end()) {
    number = found->second;
    AppendUnique(namedUsers_[number], options);
  } else if (const auto primary = primaryByData_.find({data.get(), shapingId});
             data && primary != primaryByData_.end() &&
             (IsTrueTypeData(data) || cffNamedObjectNames_.at(primary->second) == fontName)) {
    // Named faces over one file share its font object (the bold face also
    // serves bold italic); no alias codes are needed for that. A CFF object
    // is written under the name of the face it was made for, so a face of
    // another name keeps its own.
    number = primary->second;
    // The object belongs to another face, so this face's glyphs are handed over through a callback
    // and merged when that object is written.
    AddSharedUsageSource(number,
                         [options, face] { return options->TryGetNamedFontProgramForGeneration(face); });
  } else {
    number = ReserveObject(objects);
    pendingNamed_.push_back({options, number, face});
    namedUsers_[number] = {options};
    if (data) namedByData_.emplace(dataKey, number);
    // The name is recorded exactly when a CFF object becomes the primary for its data. This keeps
    // the at() lookup above from throwing for any CFF primary it finds.
    if (data && primaryByData_.emplace(DataKey{data.get(), shapingId}, number).second && !IsTrueTypeData(data))
      cffNamedObjectNames_.emplace(number, fontName);
  }
  known.emplace_back(face, number);
  return number;
}

// Expects a program that is not null. Shared usage is merged first because both writers build the
// subset from the usage recorded in the program.
PdfWriteFonts::Materialized PdfWriteFonts::WriteFont(IPdfObjectStore& objects, std::int32_t number,
                                                     const Program& program, PdfCreateOptions& options,
                                                     PdfStandardFont slot, const std::string& label) {
  MergeSharedFontUsage(number, program);
  if (const auto* cff = dynamic_cast<const PdfOpenTypeCffFontProgram*>(program.get()))
    return WriteOpenTypeCffFont(objects, number, program, *cff, options, slot, label);
  return WriteTrueTypeFont(objects, number, program, options, label);
}

// Writes the font file, descriptor, descendant and ToUnicode map in the order in which they refer
// to each other, then fills the reserved number with the Type0 font. The zero in the result stands
// for the CID-to-glyph map, which this path does not write.
PdfWriteFonts::Materialized PdfWriteFonts::WriteOpenTypeCffFont(IPdfObjectStore& objects, std::int32_t number,
                                                                const Program& program,
                                                                const PdfOpenTypeCffFontProgram& font,
                                                                PdfCreateOptions& options,
                                                                PdfStandardFont slot,
                                                                const std::string& label) {
  embedsOpenTypeCff_ = true;
  using Form = PdfCreateOptions::OpenTypeCffFontFile;
  // Whole embeds the full font; the other forms build a compact plan, with the flag set only for
  // CidKeyed.
  const core::fonts::PdfOpenTypeCffCompactFontFile plan =
      options.OpenTypeCffFontFileForm == Form::Whole
          ? core::fonts::PdfOpenTypeCffFontFilePlan::BuildWhole(font.Parsed())
          : font.BuildCompactOpenTypeFontFilePlan(options.OpenTypeCffFontFileForm == Form::CidKeyed);
  options.AddFontDiagnostics(slot, PdfFontDiagnostics::AnalyzeOpenTypeCffCompactEmbedding(font, label, plan));
  std::string name = font.FontName();
  // The tag is derived from the planned bytes and the used glyphs, so the plan must exist first.
  // The same name goes into the descriptor, the descendant and the Type0 font; a font that is not
  // a real subset keeps its plain name.
  if (plan.IsRealSubset()) {
    const auto hash = core::fonts::SubsetFontFingerprint::Of(plan.Data).ToHashBytes();
    name = core::fonts::PdfSubsetTag::ApplyWithFontHash(font.FontName(), font.GetUsedGlyphIds(), hash);
  }

  const bool compress = options.CompressFontStreams;
  std::string stored = compress ? core::compression::PdfFlateEncoder().Compress(plan.Data, {}) : plan.Data;
  std::string dictionary =
      "<< /Length " + std::to_string(stored.size()) + " /Subtype /" + plan.FontFileSubtype;
  if (compress) dictionary += " /Filter /FlateDecode";
  dictionary += " >>";
  // The size is read before the buffer is moved into the object store, because the report below
  // still needs it.
  const auto storedLength = static_cast<std::int64_t>(stored.size());
  const std::int32_t fontFile = AddStreamObject(objects, dictionary, std::move(stored));
  options.ReportFontEmbedding(label, font.FontName(), "OpenType/CFF", fontFile,
                              static_cast<std::int64_t>(font.Parsed().FontData().size()),
                              static_cast<std::int64_t>(plan.Data.size()), storedLength, compress,
                              OpenTypeCffEmbeddingKind(plan));
  const std::int32_t descriptor =
      AddObject(objects, Dictionaries::BuildOpenTypeCffFontDescriptorObject(&font, fontFile, name));
  const std::int32_t descendant =
      AddObject(objects, Dictionaries::BuildCidFontType0DescendantObject(&font, descriptor, name));
  const std::int32_t toUnicode = AddStreamObject(objects, PdfToUnicodeCMapBuilder::BuildToUnicodeCMap(font));
  ReplaceObject(objects, number,
                Dictionaries::BuildEmbeddedType0FontObject(&font, descendant, name, toUnicode));
  return {program, fontFile, 0, toUnicode};
}

// Same chain of objects as for CFF, plus an optional CID-to-glyph map. The nullopt names leave the
// naming to the builders; aliases pass a name of their own instead.
PdfWriteFonts::Materialized PdfWriteFonts::WriteTrueTypeFont(IPdfObjectStore& objects, std::int32_t number,
                                                             const Program& program,
                                                             PdfCreateOptions& options,
                                                             const std::string& label) {
  const bool compress = options.CompressFontStreams;
  auto [file, length] = program->BuildSubsetFontFile(compress, {});
  const auto storedLength = static_cast<std::int64_t>(file.size());
  // Length counts the stored bytes and Length1 the font before compression: a 50000-byte subset
  // deflated to 30000 gives /Length 30000 /Length1 50000. Both are written before the file is
  // moved away.
  std::string dictionary =
      "<< /Length " + std::to_string(file.size()) + " /Length1 " + std::to_string(length);
  if (compress) dictionary += " /Filter /FlateDecode";
  dictionary += " >>";
  const std::int32_t fontFile = AddStreamObject(objects, dictionary, std::move(file));
  // A subset as large as its source is the whole font.
  const auto sourceLength = static_cast<std::int64_t>(program->Parsed().FontData().size());
  options.ReportFontEmbedding(
      label, program->FontName(), "TrueType", fontFile, sourceLength, static_cast<std::int64_t>(length),
      storedLength, compress,
      static_cast<std::int64_t>(length) == sourceLength ? "full-truetype" : "subset-truetype");
  const std::int32_t descriptor = AddObject(
      objects, Dictionaries::BuildTrueTypeFontDescriptorObject(program.get(), fontFile, std::nullopt));
  // Stays 0 when the program yields no map, and the descendant builder and any aliases receive
  // that 0.
  std::int32_t cidToGlyphMap = 0;
  if (!compress) {
    if (auto map = program->BuildCidToGlyphMap()) cidToGlyphMap = AddStreamObject(objects, std::move(*map));
  } else if (auto map = program->BuildCompressedCidToGlyphMap(objects.Flate())) {
    const std::string mapDictionary = FlateStreamDictionary(map->size());
    cidToGlyphMap = AddStreamObject(objects, mapDictionary, std::move(*map));
  }
  const std::int32_t descendant =
      AddObject(objects, Dictionaries::BuildCidFontType2DescendantObject(program.get(), descriptor,
                                                                         std::nullopt, cidToGlyphMap));
  const std::int32_t toUnicode =
      AddStreamObject(objects, PdfToUnicodeCMapBuilder::BuildToUnicodeCMap(*program));
  // Pages already refer to this number, so the finished font replaces the reserved object instead
  // of being added as a new one.
  ReplaceObject(
      objects, number,
      Dictionaries::BuildEmbeddedType0FontObject(program.get(), descendant, std::nullopt, toUnicode));
  return {program, fontFile, cidToGlyphMap, toUnicode};
}

// Call it once the last page has recorded its glyphs. Standard fonts must precede the aliases,
// which take the file, map and ToUnicode numbers from the primary's entry in materialized_.
void PdfWriteFonts::MaterializePendingFontObjects(IPdfObjectStore& objects) {
  for (const auto& [options, number, face] : pending_) {
    const Program program = options ? options->TryGetEmbeddedStandardFontProgramForGeneration(face) : nullptr;
    // Without a program the face becomes a plain Type 1 font and gets no materialized_ entry,
    // which the alias loop takes as its sign to fall back too.
    if (!program) {
      const std::int32_t toUnicode =
          options && options->IncludeStandardFontToUnicodeMaps
              ? AddStreamObject(objects, PdfToUnicodeCMapBuilder::BuildWinAnsiToUnicodeCMap())
              : 0;
      ReplaceObject(objects, number, BuildStandardType1FontObject(face, toUnicode));
      continue;
    }
    // The other options that use this object recorded glyphs in programs of their own, so these
    // are merged before the subset is built.
    for (const auto& user : standardUsers_[number]) {
      if (user != options) MergeUsage(program, user->TryGetEmbeddedStandardFontProgramForGeneration(face));
    }
    materialized_.emplace(number, WriteFont(objects, number, program, *options, face,
                                            "embedded-font:" + PdfStandardFontMemberName(face)));
  }
  for (const auto& [options, number, primary, face] : pendingAliases_) {
    const auto written = materialized_.find(primary);
    const Program own = options ? options->TryGetEmbeddedStandardFontProgramForGeneration(face) : nullptr;
    // Without a written primary or a program of its own, the alias cannot borrow a font file, but
    // its reserved number still needs an object.
    if (written == materialized_.end() || !own) {
      ReplaceObject(objects, number, BuildStandardType1FontObject(face));
      continue;
    }
    const auto& [program, fontFile, cidToGlyphMap, toUnicode] = written->second;
    // The primary's subset tag with this face's own program name.
    const std::string subsetName = program->SubsetFontName();
    std::string name;
    if (subsetName.size() >= program->FontName().size() && subsetName.ends_with(program->FontName())) {
      // Keeps what stands before the font name: from "ABCDEF+Sans" and "Sans" it takes "ABCDEF+",
      // and an own name of "Sans-Bold" then gives "ABCDEF+Sans-Bold". If the subset name does not
      // end in the font name, the own name stands alone.
      name = subsetName.substr(0, subsetName.size() - program->FontName().size());
    }
    name += own->FontName();
    // Only the descriptor, the descendant and the Type0 font are new. They are built from the
    // primary's program, because the embedded file holds its glyphs.
    const std::int32_t descriptor =
        AddObject(objects, Dictionaries::BuildTrueTypeFontDescriptorObject(program.get(), fontFile, name));
    const std::int32_t descendant = AddObject(objects, Dictionaries::BuildCidFontType2DescendantObject(
                                                           program.get(), descriptor, name, cidToGlyphMap));
    ReplaceObject(objects, number,
                  Dictionaries::BuildEmbeddedType0FontObject(program.get(), descendant, name, toUnicode));
  }
  for (const auto& [options, number, face] : pendingNamed_) {
    const Program program = options->TryGetNamedFontProgramForGeneration(face);
    // A named face has no standard font to fall back to, so a failed lookup ends the write with an
    // error.
    if (!program) {
      throw core::InvalidOperationError("Named font resource '" + face.FamilyName() +
                                        "' could not be materialized.");
    }
    for (const auto& user : namedUsers_[number]) {
      if (user != options) MergeUsage(program, user->TryGetNamedFontProgramForGeneration(face));
    }
    // Helvetica fills the slot argument because a named face has no slot; only the diagnostics of
    // the CFF path use it.
    materialized_.emplace(number, WriteFont(objects, number, program, *options, PdfStandardFont::Helvetica,
                                            "named-font:" + face.FaceKey()));
  }
  // Only the queues are emptied. The number maps stay, so asking for a known font after this
  // returns an object that is already written and takes no more glyphs.
  pending_.clear();
  pendingAliases_.clear();
  pendingNamed_.clear();
}

}  // namespace marlune::pdf::PdfWriter
