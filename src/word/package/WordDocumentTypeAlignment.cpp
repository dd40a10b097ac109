// Whether saving to a path would change the kind of Word package.
#include <string_view>

#include "core/ooxml/Package.h"
#include "core/text/AsciiCase.h"
#include "word/package/WordDocument.h"
#include "word/package/WordFormatCatalog.h"

namespace marlune::word {
namespace {

constexpr std::string_view kVbaProjectRelationship =
    "http://schemas.microsoft.com/office/2006/relationships/vbaProject";
constexpr std::string_view kTemplateContentType =
    "application/vnd.openxmlformats-officedocument.wordprocessingml.template.main+xml";
constexpr std::string_view kMacroDocumentContentType =
    "application/vnd.ms-word.document.macroEnabled.main+xml";
constexpr std::string_view kMacroTemplateContentType =
    "application/vnd.ms-word.template.macroEnabledTemplate.main+xml";

struct DocumentKind {
  bool Template = false;
  bool MacroEnabled = false;
  bool operator==(const DocumentKind&) const = default;
};

// What the path's extension asks for; a plain document when it names no Open XML format.
DocumentKind KindOfPath(std::string_view path) {
  const std::size_t slash = path.find_last_of("/\\");
  const std::string_view file = slash == std::string_view::npos ? path : path.substr(slash + 1);
  const std::size_t dot = file.rfind('.');
  if (dot == std::string_view::npos) return {};
  const std::string_view extension = file.substr(dot);
  for (const core::OfficeFormatDescriptor& format : WordFormatCatalog::Formats()) {
    if (format.IsPackage() && core::text::EqualsIgnoringAsciiCase(format.Extension(), extension))
      return {format.IsTemplate(), format.CanCarryMacros()};
  }
  return {};
}

DocumentKind KindOfPackage(const core::ooxml::Part& main) {
  const std::string_view type = main.ContentType();
  const auto is = [&](std::string_view contentType) {
    return core::text::EqualsIgnoringAsciiCase(type, contentType);
  };
  return {is(kTemplateContentType) || is(kMacroTemplateContentType),
          is(kMacroDocumentContentType) || is(kMacroTemplateContentType)};
}

}  // namespace

bool WordDocument::NeedsDocumentTypeAlignment(std::string_view path) {
  core::ooxml::Part& main = MainDocumentPartRoot();
  const DocumentKind wanted = KindOfPath(path);
  if (wanted != KindOfPackage(main)) return true;
  // A plain kind cannot keep macros: its VBA project has to go.
  return !wanted.MacroEnabled && main.FirstPartOfType(kVbaProjectRelationship) != nullptr;
}

}  // namespace marlune::word
