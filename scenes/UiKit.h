#pragma once
// The one look of the game's screens, for every scene that builds a panel: the palette, the
// marks of the font, and a builder of canvas pieces (groups, rounded boxes, labels, buttons,
// cards and the dim layer behind popups).
//
// Sizes and positions are canvas units of the 1080 x 1920 reference; a position names the
// middle of an element, measured from its anchor point in the parent. Boxes let the pointer
// through unless asked to block it; buttons and cards always block it; labels never do.
#include <map>
#include <memory>
#include <string>
#include <tuple>

#include "platform/core/Math.h"
#include "platform/ui/Ui.h"

namespace tl {
class Component;
class GameObject;
class Scene;
} // namespace tl

namespace scenes {

namespace palette {
inline const tl::Color kBackdrop = tl::Color::Rgb(22, 24, 44);        // behind the menu and its cards
inline const tl::Color kShade = tl::Color::Rgb(8, 9, 20, 0.78f);      // the dim layer under a popup
inline const tl::Color kVeil = tl::Color::Rgb(8, 9, 20, 0.82f);       // a card the 3D scene shows through
inline const tl::Color kCard = tl::Color::Rgb(38, 42, 78);            // cards, pills, mission rows
inline const tl::Color kCardDeep = tl::Color::Rgb(28, 30, 60, 0.92f); // records over a 3D card
inline const tl::Color kRow = tl::Color::Rgb(52, 58, 104);            // rows on a card, quiet buttons
inline const tl::Color kHole = tl::Color::Rgb(30, 32, 60);            // holes cut into drawn shapes
inline const tl::Color kGold = tl::Color::Rgb(255, 196, 40);          // titles, the main action
inline const tl::Color kBlue = tl::Color::Rgb(74, 112, 230);          // ordinary buttons
inline const tl::Color kGreen = tl::Color::Rgb(62, 190, 112);         // yes, on, claim
inline const tl::Color kGrey = tl::Color::Rgb(104, 108, 132);         // off, locked
inline const tl::Color kRed = tl::Color::Rgb(222, 78, 78);            // no, exit, hearts
inline const tl::Color kInk = tl::Color::Rgb(24, 22, 40);             // captions on gold
inline const tl::Color kWhite = tl::Color::Rgb(255, 255, 255);
inline const tl::Color kSoft = tl::Color::Rgb(190, 196, 232); // captions, secondary text
inline const tl::Color kDiamondBlue = tl::Color::Rgb(96, 214, 255);
inline const tl::Color kStarOff = tl::Color::Rgb(84, 88, 128);
} // namespace palette

// Marks of DejaVu Sans, the game's font.
namespace marks {
inline constexpr const char* kDiamond = "\xE2\x97\x86"; // U+25C6
inline constexpr const char* kHeart = "\xE2\x99\xA5";   // U+2665
inline constexpr const char* kStar = "\xE2\x98\x85";    // U+2605
inline constexpr const char* kLeft = "\xE2\x97\x80";    // U+25C0
inline constexpr const char* kRight = "\xE2\x96\xB6";   // U+25B6
} // namespace marks

// How round a button is: Rounded keeps its corners at most 60 units round (wide action
// buttons); Pill rounds its short side fully (arrows, the stage selection's controls).
enum class Corners { Rounded, Pill };

// Builds canvas pieces in one scene. It keeps one rounded sprite per size, so panels built
// with the same kit share them; keep one kit per scene build.
class UiKit {
public:
  explicit UiKit(tl::Scene& scene) : scene_(scene) {}

  // A canvas of its own; higher sortingOrder draws over lower.
  tl::GameObject& Canvas(const std::string& name, int sortingOrder = 0);

  // A group that covers its parent, shown or hidden from the start.
  tl::GameObject& Group(const std::string& name, tl::GameObject& parent, bool shown);

  // An empty rectangle centred on the anchor point plus pos.
  tl::GameObject& Rect(const std::string& name, tl::GameObject& parent, tl::Vec2 anchor, tl::Vec2 pos,
                       tl::Vec2 size);

  // A box of one colour with corners of radius units (0: square).
  tl::Image& Box(const std::string& name, tl::GameObject& parent, tl::Vec2 anchor, tl::Vec2 pos,
                 tl::Vec2 size, tl::Color color, int radius, bool blocksPointer = false);

  // The dim layer over the whole parent, which also keeps taps from what lies behind a popup.
  tl::Image& Shade(tl::GameObject& parent);

  tl::Text& Label(const std::string& name, tl::GameObject& parent, tl::Vec2 anchor, tl::Vec2 pos,
                  tl::Vec2 size, const std::string& text, int fontSize, tl::Color color,
                  tl::TextAnchor align = tl::TextAnchor::MiddleCenter, bool bold = false);

  // A button with a bold caption (none when empty) whose click calls target's operation op,
  // with `sends` for operations that take a text; a replay clicks it by `sends`.
  tl::Button& Btn(const std::string& name, tl::GameObject& parent, tl::Vec2 anchor, tl::Vec2 pos,
                  tl::Vec2 size, tl::Color color, const std::string& caption, int fontSize,
                  tl::Component& target, const std::string& op, const std::string& sends = {},
                  tl::Color captionColor = palette::kWhite, Corners corners = Corners::Rounded);
  // Btn with Corners::Pill.
  tl::Button& PillBtn(const std::string& name, tl::GameObject& parent, tl::Vec2 anchor, tl::Vec2 pos,
                      tl::Vec2 size, tl::Color color, const std::string& caption, int fontSize,
                      tl::Component& target, const std::string& op, const std::string& sends = {},
                      tl::Color captionColor = palette::kWhite) {
    return Btn(name, parent, anchor, pos, size, color, caption, fontSize, target, op, sends, captionColor,
               Corners::Pill);
  }

  // A card in the middle of a popup or panel, with a gold title at its top when given one.
  // It shrinks to stay inside its panel where the window is too short for it.
  tl::GameObject& Card(const std::string& name, tl::GameObject& parent, tl::Vec2 pos, tl::Vec2 size,
                       const std::string& title);

  // Where a piece lies in a wide window (wider than tall), when that is not where it lies in
  // a tall one: centred on the anchor point plus pos, at its own size unless given another.
  static tl::RectTransform& Wide(tl::GameObject& piece, tl::Vec2 anchor, tl::Vec2 pos);
  static tl::RectTransform& Wide(tl::GameObject& piece, tl::Vec2 anchor, tl::Vec2 pos, tl::Vec2 size);
  static tl::RectTransform& Wide(tl::Component& piece, tl::Vec2 anchor, tl::Vec2 pos);
  static tl::RectTransform& Wide(tl::Component& piece, tl::Vec2 anchor, tl::Vec2 pos, tl::Vec2 size);
  // Lets a piece shrink evenly where its parent is too small for it (a short wide window),
  // keeping margin units inside the parent's edges (across, then up and down).
  static void ShrinkToFit(tl::GameObject& piece, tl::Vec2 margin = kFitMargin);

  // How far inside its panel a card that shrinks to fit keeps: clear of the banner at the
  // foot of the menu, and never narrower than a tall window's widest card needs.
  static constexpr tl::Vec2 kFitMargin{40.0f, 110.0f};

private:
  std::shared_ptr<const tl::UiSprite> Rounded(int w, int h, int r);

  tl::Scene& scene_;
  std::map<std::tuple<int, int, int>, std::shared_ptr<const tl::UiSprite>> sprites_;
};

} // namespace scenes
