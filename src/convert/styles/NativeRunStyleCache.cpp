/*
 * Resolves a run's formatting and text on first request and hands out references to the stored
 * results. Get compares the remembered panel fill with the current one and overwrites the entry
 * when they differ, so a reference obtained earlier then shows the new style.
 */
#include "convert/styles/NativeRunStyleCache.h"

#include "convert/paragraphs/NativePaintedPanel.h"
#include "word/paragraphs/WordParagraph.h"

namespace marlune::convert {

const NativeResolvedTextStyle& NativeRunStyleCache::Get(const word::WordParagraph& run) {
  const pugi::xml_node key = run.Run();
  if (!key) {
    // Hyperlink, field and control facades have no run element of their own.
    uncached_ = ResolveNativeTextRunStyle(run, &paragraph_, defaults_, fontMap_);
    // The single slot is overwritten by the next facade, so this reference holds one style only
    // until then.
    return uncached_;
  }
  std::optional<core::OfficeColor> fill = CurrentPanelFill(run);
  auto found = styles_.find(key);
  if (found == styles_.end()) {
    found =
        styles_.emplace(key, Entry{ResolveNativeTextRunStyle(run, &paragraph_, defaults_, fontMap_), fill})
            .first;
  } else if (found->second.PanelFill != fill) {
    found->second = Entry{ResolveNativeTextRunStyle(run, &paragraph_, defaults_, fontMap_), std::move(fill)};
  }
  return found->second.Style;
}

std::optional<core::OfficeColor> NativeRunStyleCache::CurrentPanelFill(const word::WordParagraph& run) {
  const NativePaintedPanel& panel = CurrentNativePaintedPanel();
  // A panel painting another paragraph counts as no fill, so it doesn't invalidate this run's
  // style.
  if (!panel.Paragraph || panel.Paragraph != run.Paragraph()) return std::nullopt;
  return panel.Fill;
}

const std::u16string& NativeRunStyleCache::Text(const word::WordParagraph& run) {
  // Growing a deque at its end leaves references to earlier elements valid.
  if (!run.Run()) return uncachedTexts_.emplace_back(run.Text());
  const pugi::xml_node source = run.ContentViewRun() ? run.ContentViewRun() : run.Run();
  auto found = texts_.find(source);
  if (found == texts_.end()) found = texts_.emplace(source, run.Text()).first;
  return found->second;
}

}  // namespace marlune::convert
