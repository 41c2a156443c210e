/*
 * Gives UI tests a scene with one canvas, builders that hang elements on it, and pointer input
 * that goes through the runtime's queue. SetUp has to run first, since element falls back to
 * canvasObject and button wires its listener to handler. The down, move, up and tap helpers queue
 * their events and then run one frame, so a test can look at what ClickLog recorded as soon as
 * they return.
 */
#pragma once
// A canvas in an empty scene, elements placed on it, and pointer taps in window pixels.
#include <string>
#include <vector>

#include "platform/ui/Ui.h"
#include "platform/ui/UiSystem.h"
#include "support/Harness.h"

namespace testing_support {

// Records the names its buttons send, as a game panel's handler does.
class ClickLog : public tl::Component {
public:
  TL_OPS()
  std::vector<std::string> names;
  int plain = 0;
  std::vector<int> numbers;
  void OnButtonClick(std::string name) { names.push_back(std::move(name)); }
  void PurchaseStage() { ++plain; }
  void OnValue(int v) { numbers.push_back(v); }
  std::vector<std::string> released;
  void OnRelease(std::string name) { released.push_back(std::move(name)); }
};

class UiTest : public RuntimeTest {
protected:
  // A fixture that overrides this must call it first: canvasObject, canvas and handler are null
  // until it has run.
  void SetUp() override {
    RuntimeTest::SetUp();
    emptyScene();
    canvasObject = &scene().CreateObject("Canvas");
    canvas = &canvasObject->AddComponent<tl::Canvas>();
    handler = &scene().CreateObject("Handler").AddComponent<ClickLog>();
  }
  tl::UiSystem& ui() { return tl::UiSystem::Get(); }
  void window(int w, int h) { runtime->setScreenSize(w, h); }

  // An element at an anchor of its parent, pivot at the same point.
  tl::GameObject& element(const std::string& name, tl::GameObject* parent, tl::Vec2 anchor, tl::Vec2 pos,
                          tl::Vec2 size) {
    // A null parent means the canvas itself.
    tl::GameObject& o = scene().CreateObject(name, parent ? parent : canvasObject);
    o.AddComponent<tl::RectTransform>().Place(anchor, pos, size);
    return o;
  }
  tl::Image& image(const std::string& name, tl::GameObject* parent, tl::Vec2 anchor, tl::Vec2 pos,
                   tl::Vec2 size) {
    return element(name, parent, anchor, pos, size).AddComponent<tl::Image>();
  }
  tl::Button& button(const std::string& name, const std::string& sends, tl::Vec2 pos,
                     tl::Vec2 size = {300.0f, 120.0f}, tl::GameObject* parent = nullptr) {
    // The anchor is fixed at the parent's centre, so pos is an offset from there.
    tl::GameObject& o = element(name, parent, {0.5f, 0.5f}, pos, size);
    o.AddComponent<tl::Image>();
    auto& b = o.AddComponent<tl::Button>();
    // The listener is found by name, so this string must match the method in ClickLog; sends is
    // the argument it records.
    b.AddListener(*handler, "OnButtonClick", sends);
    return b;
  }
  tl::Vec2 centerOf(const tl::GameObject& o) { return ui().WindowRect(o).value().center(); }

  // Runs no frame itself, which lets tap put two events into the same one.
  void queue(tl::InputEvent::Kind k, tl::Vec2 p) { runtime->input().queue({k, p, {}}); }
  void down(tl::Vec2 p) {
    queue(tl::InputEvent::Kind::PointerDown, p);
    frames(1);
  }
  void move(tl::Vec2 p) {
    queue(tl::InputEvent::Kind::PointerMove, p);
    frames(1);
  }
  void up(tl::Vec2 p) {
    queue(tl::InputEvent::Kind::PointerUp, p);
    frames(1);
  }
  // Down and up in one frame, as a replay's click does.
  void tap(tl::Vec2 p) {
    queue(tl::InputEvent::Kind::PointerDown, p);
    queue(tl::InputEvent::Kind::PointerUp, p);
    frames(1);
  }
  // Gives the first item whose object has this name, or null. The pointer aims into the draw list,
  // so use it before the next frame.
  const tl::UiDrawItem* drawn(const std::string& objectName) {
    for (const auto& item : ui().drawList().items)
      if (item.object && item.object->name() == objectName) return &item;
    return nullptr;
  }

  tl::GameObject* canvasObject = nullptr;
  tl::Canvas* canvas = nullptr;
  ClickLog* handler = nullptr;
};

} // namespace testing_support
