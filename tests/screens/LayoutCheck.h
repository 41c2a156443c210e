#pragma once
// Measures of what the UI draws now, for layout checks of the real scenes: captions that
// do not fit their button, whether two elements overlap on screen, and what a player reads.
#include <algorithm>
#include <cstddef>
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

inline std::string Describe(const tl::UiRect& r) {
  return "(" + std::to_string(static_cast<int>(r.x)) + "," + std::to_string(static_cast<int>(r.y)) + " " +
         std::to_string(static_cast<int>(r.w)) + "x" + std::to_string(static_cast<int>(r.h)) + ")";
}

// Where a drawn text's letters lie: its lines' widest width, and their height from the top
// of the first line's letters to the foot of the last's, placed in its rectangle by its
// alignment.
inline tl::UiRect InkOf(const tl::UiDrawItem& item, const tl::UiTextMetrics& m) {
  float width = 0;
  int lines = 0;
  tl::ForEachTextLine(item.text, item.wrap ? item.rect.w : 0.0f, item.pixelSize, item.bold, m,
                      [&](std::string_view line) {
                        ++lines;
                        width = std::max(width, m.TextWidth(line, item.pixelSize, item.bold));
                      });
  const float line = m.LineHeight(item.pixelSize, item.bold);
  const float box = line * (1.0f + static_cast<float>(std::max(lines, 1) - 1) * item.lineSpacing);
  const int a = static_cast<int>(item.alignment);
  const float across = a % 3 == 0 ? 0.0f : a % 3 == 1 ? 0.5f : 1.0f;
  const float down = a / 3 == 0 ? 0.0f : a / 3 == 1 ? 0.5f : 1.0f;
  // A line's letters fill about its size in pixels of its height, less the air above and below.
  const float air = (line - item.pixelSize) * 0.5f;
  return {item.rect.x + (item.rect.w - width) * across, item.rect.y + (item.rect.h - box) * down + air, width,
          box - 2.0f * air};
}

// What stands in the way of reading the screen now, one line per fault: among what is drawn
// over the last dim layer (a popup's shade hides what lies under it) and not hidden under a
// box drawn later, a text smaller than minTextPx, a text or a control not wholly on screen,
// two texts whose letters overlap, and two controls a tap reaches that overlap. Texts drawn
// at the same place (a star over its empty slot) are one text.
inline std::vector<std::string> ReadingProblems(float minTextPx) {
  tl::UiSystem& ui = tl::UiSystem::Get();
  const tl::UiDrawList& list = ui.CurrentDrawList();
  const float w = static_cast<float>(list.width), h = static_cast<float>(list.height);
  std::size_t top = 0;
  for (std::size_t i = 0; i < list.items.size(); ++i) {
    const tl::UiDrawItem& item = list.items[i];
    if (item.kind == tl::UiDrawItem::Kind::Rect && item.color.a >= 0.5f && item.rect.x <= 0 &&
        item.rect.y <= 0 && item.rect.x + item.rect.w >= w && item.rect.y + item.rect.h >= h)
      top = i + 1;
  }
  std::vector<std::string> out;
  auto onScreen = [&](const tl::UiRect& r) {
    return r.x >= -1.0f && r.y >= -1.0f && r.x + r.w <= w + 1.0f && r.y + r.h <= h + 1.0f;
  };
  struct Read {
    std::string name;
    tl::UiRect rect;
  };
  std::vector<Read> texts, controls;
  auto hidden = [&](std::size_t at, const tl::UiRect& r) {
    for (std::size_t j = at + 1; j < list.items.size(); ++j) {
      const tl::UiDrawItem& over = list.items[j];
      const tl::UiRect& o = over.rect;
      if (over.kind == tl::UiDrawItem::Kind::Rect && over.color.a >= 0.5f && o.x <= r.x && o.y <= r.y &&
          o.x + o.w >= r.x + r.w && o.y + o.h >= r.y + r.h)
        return true;
    }
    return false;
  };
  for (std::size_t i = top; i < list.items.size(); ++i) {
    const tl::UiDrawItem& item = list.items[i];
    if (!item.object) continue;
    const std::string& name = item.object->name();
    if (item.kind == tl::UiDrawItem::Kind::Text) {
      const tl::UiRect ink = InkOf(item, ui.metrics());
      if (hidden(i, ink)) continue;
      if (item.pixelSize + 0.01f < minTextPx)
        out.push_back(name + " is " + std::to_string(item.pixelSize) + " px");
      if (!onScreen(ink)) out.push_back(name + " leaves the screen " + Describe(ink));
      const bool again = std::any_of(texts.begin(), texts.end(), [&](const Read& t) {
        return t.rect.x == ink.x && t.rect.y == ink.y && t.rect.h == ink.h;
      });
      if (!again) texts.push_back({name, ink});
      continue;
    }
    const tl::Button* button = item.object->GetComponent<tl::Button>();
    if (!button) continue;
    const auto at = ui.LocateControl(button->controlName());
    if (!at || !item.rect.contains(*at)) continue; // out of a tap's reach, or another one's place
    if (!onScreen(item.rect)) out.push_back(name + " leaves the screen " + Describe(item.rect));
    controls.push_back({name, item.rect});
  }
  for (const auto* group : {&texts, &controls})
    for (std::size_t i = 0; i < group->size(); ++i)
      for (std::size_t j = i + 1; j < group->size(); ++j)
        if (Overlap((*group)[i].rect, (*group)[j].rect))
          out.push_back((*group)[i].name + " " + Describe((*group)[i].rect) + " overlaps " +
                        (*group)[j].name + " " + Describe((*group)[j].rect));
  return out;
}

} // namespace layout_check
