#pragma once
// Measures of what the UI draws now, for layout checks of the real scenes: captions that
// do not fit their button, and whether two elements overlap on screen.
#include <string>
#include <vector>

#include "platform/core/Object.h"
#include "platform/ui/Ui.h"
#include "platform/ui/UiSystem.h"

namespace layout_check {

inline const tl::Button* ButtonOf(const tl::GameObject* o) {
  for (; o; o = o->parentObject())
    if (const auto* b = o->GetComponent<tl::Button>()) return b;
  return nullptr;
}

// Captions drawn now that are wider than their button less a margin of 8 canvas units
// each side, as "caption (needs N px of M)". Widths come from the font's average advances.
inline std::vector<std::string> CaptionsThatDoNotFit() {
  tl::UiSystem& ui = tl::UiSystem::Get();
  const tl::UiDrawList& list = ui.CurrentDrawList();
  std::vector<std::string> out;
  for (const tl::UiDrawItem& item : list.items) {
    if (item.kind != tl::UiDrawItem::Kind::Text || item.text.empty() || !item.object) continue;
    const tl::Button* button = ButtonOf(item.object);
    if (!button) continue;
    const auto box = ui.WindowRect(button->gameObject());
    if (!box) continue;
    const float width = ui.metrics().TextWidth(item.text, item.pixelSize, item.bold);
    const float room = box->w - 16.0f * list.scale;
    if (width > room)
      out.push_back(std::string(item.text) + " (needs " + std::to_string(static_cast<int>(width)) +
                    " px of " + std::to_string(static_cast<int>(room)) + ")");
  }
  return out;
}

inline tl::UiRect RectOf(const tl::GameObject* o) {
  if (!o) return {};
  return tl::UiSystem::Get().WindowRect(*o).value_or(tl::UiRect{});
}

inline bool Overlap(const tl::UiRect& a, const tl::UiRect& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

} // namespace layout_check
