/*
 * Builds canvas pieces in layers: Rect places a bare rectangle, Box and Label put an image or a
 * text on one, and Btn and Card combine a Box with an optional Label as its child. Pieces are
 * created in the kit's scene and returned by reference, so the caller can go on adjusting them.
 * Rounded sprites come from a map the kit holds, while Wide and ShrinkToFit only change the
 * RectTransform of a finished piece.
 */
#include "scenes/UiKit.h"

#include <algorithm>

#include "platform/core/Scene.h"

using namespace tl;

namespace scenes {

GameObject& UiKit::Canvas(const std::string& name, int sortingOrder) {
  GameObject& o = scene_.CreateObject(name);
  // Inside this class plain Canvas names the method, so the component needs its tl:: prefix.
  o.AddComponent<tl::Canvas>().sortingOrder = sortingOrder;
  return o;
}

GameObject& UiKit::Group(const std::string& name, GameObject& parent, bool shown) {
  GameObject& o = scene_.CreateObject(name, &parent);
  o.AddComponent<RectTransform>().Fill();
  o.SetActive(shown);
  return o;
}

GameObject& UiKit::Rect(const std::string& name, GameObject& parent, Vec2 anchor, Vec2 pos, Vec2 size) {
  GameObject& o = scene_.CreateObject(name, &parent);
  auto& rect = o.AddComponent<RectTransform>();
  rect.Place(anchor, pos, size);
  // The centred pivot makes pos the middle of the element, which the offsets in Btn and Card rely
  // on.
  rect.pivot = {0.5f, 0.5f};
  return o;
}

Image& UiKit::Box(const std::string& name, GameObject& parent, Vec2 anchor, Vec2 pos, Vec2 size, Color color,
                  int radius, bool blocksPointer) {
  Image& img = Rect(name, parent, anchor, pos, size).AddComponent<Image>();
  img.color(color);
  img.raycastTarget = blocksPointer;
  // The casts drop fractions, so boxes 180.2 and 180.9 wide share one sprite.
  if (radius > 0) img.sprite = Rounded(static_cast<int>(size.x), static_cast<int>(size.y), radius);
  return img;
}

Image& UiKit::Shade(GameObject& parent) {
  GameObject& o = scene_.CreateObject("Shade", &parent);
  o.AddComponent<RectTransform>().Fill();
  Image& img = o.AddComponent<Image>();
  img.color(palette::kShade);
  img.raycastTarget = true;
  return img;
}

Text& UiKit::Label(const std::string& name, GameObject& parent, Vec2 anchor, Vec2 pos, Vec2 size,
                   const std::string& text, int fontSize, Color color, TextAnchor align, bool bold) {
  Text& t = Rect(name, parent, anchor, pos, size).AddComponent<Text>();
  t.text(text);
  t.fontSize = fontSize;
  t.color(color);
  t.alignment = align;
  t.fontStyle = bold ? FontStyle::Bold : FontStyle::Normal;
  return t;
}

Button& UiKit::Btn(const std::string& name, GameObject& parent, Vec2 anchor, Vec2 pos, Vec2 size, Color color,
                   const std::string& caption, int fontSize, Component& target, const std::string& op,
                   const std::string& sends, Color captionColor, Corners corners) {
  // For an 860 x 180 button, Pill gives 90 and Rounded stops at 60; at 100 high or less, Rounded
  // gives half the height.
  const float half =
      corners == Corners::Pill ? std::min(size.x, size.y) * 0.5f : std::min(size.y * 0.5f, 60.0f);
  Image& img = Box(name, parent, anchor, pos, size, color, static_cast<int>(half), true);
  tl::Button& b = img.gameObject().AddComponent<tl::Button>();
  b.AddListener(target, op, sends);
  if (!caption.empty())
    Label(name + "Caption", img.gameObject(), {0.5f, 0.5f}, {0, 0}, size, caption, fontSize, captionColor,
          TextAnchor::MiddleCenter, true);
  return b;
}

GameObject& UiKit::Card(const std::string& name, GameObject& parent, Vec2 pos, Vec2 size,
                        const std::string& title) {
  Image& card = Box(name, parent, {0.5f, 0.5f}, pos, size, palette::kCard, 56, true);
  ShrinkToFit(card.gameObject());
  // The title's middle lies 90 below the card's top edge and it is 110 high, so it takes the strip
  // from 35 to 145, with 40 units free on either side.
  if (!title.empty())
    Label(name + "Title", card.gameObject(), {0.5f, 1.0f}, {0, -90}, {size.x - 80, 110}, title, 76,
          palette::kGold, TextAnchor::MiddleCenter, true);
  return card.gameObject();
}

RectTransform& UiKit::Wide(GameObject& piece, Vec2 anchor, Vec2 pos) {
  RectTransform& rect = *piece.GetComponent<RectTransform>();
  // The size is read at this call, so set the piece's tall size first.
  return Wide(piece, anchor, pos, rect.sizeDelta);
}

RectTransform& UiKit::Wide(GameObject& piece, Vec2 anchor, Vec2 pos, Vec2 size) {
  // The piece must already have a RectTransform, as everything made through Group or Rect does.
  RectTransform& rect = *piece.GetComponent<RectTransform>();
  rect.PlaceWide(anchor, pos, size);
  return rect;
}

RectTransform& UiKit::Wide(Component& piece, Vec2 anchor, Vec2 pos) {
  return Wide(piece.gameObject(), anchor, pos);
}

RectTransform& UiKit::Wide(Component& piece, Vec2 anchor, Vec2 pos, Vec2 size) {
  return Wide(piece.gameObject(), anchor, pos, size);
}

void UiKit::ShrinkToFit(GameObject& piece, Vec2 margin) {
  RectTransform& rect = *piece.GetComponent<RectTransform>();
  rect.shrinkToFit = true;
  rect.fitMargin = margin;
}

std::shared_ptr<const UiSprite> UiKit::Rounded(int w, int h, int r) {
  // A new key gets an empty entry, and slot refers to it inside the map, so the assignment below
  // also stores the sprite for later calls.
  auto& slot = sprites_[std::make_tuple(w, h, r)];
  if (!slot) slot = UiSprite::RoundedRect(w, h, r);
  return slot;
}

} // namespace scenes
