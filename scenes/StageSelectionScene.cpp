// The stage-selection screen of the menu scene, with its no-heart panel.
#include "platform/Scene.h"
#include "platform/Ui.h"
#include "scenes/MenuScene.h"
#include "screens/MainMenu.h"
#include "screens/MenuScreenTracker.h"
#include "screens/PlayerSelection.h"

using namespace tl;

namespace scenes {

void BuildStageSelection(Scene& scene, MenuSceneParts& parts) {
  GameObject& screen = scene.CreateObject("PlayerSelectionmenuParent", parts.canvas);
  screen.AddComponent<RectTransform>().Fill();
  screen.SetActive(false);
  auto& selection = screen.AddComponent<PlayerSelection>();
  selection.mainMenuScript = parts.mainMenu;

  GameObject& back = scene.CreateObject("StageBackBtn", &screen);
  back.AddComponent<RectTransform>().Place({0.0f, 1.0f}, {150, -110}, {220, 120});
  Image& backImage = back.AddComponent<Image>();
  backImage.color(Color::Rgb(74, 112, 230));
  backImage.sprite = UiSprite::RoundedRect(220, 120, 60);
  back.AddComponent<Button>().AddListener(selection, "OnButtonClick", "Back");
  GameObject& caption = scene.CreateObject("StageBackCaption", &back);
  Text& text = caption.AddComponent<Text>();
  text.text("Back");
  text.fontSize = 52;
  text.fontStyle = FontStyle::Bold;
  text.alignment = TextAnchor::MiddleCenter;

  GameObject& noHeart = scene.CreateObject("noHeartParent", parts.canvas);
  noHeart.AddComponent<RectTransform>().Fill();
  noHeart.SetActive(false);

  parts.mainMenu->PlayerSelectionmenuParent = screen;
  parts.mainMenu->noHeartParent = noHeart;
  parts.mainMenu->playerSelectionScript = selection;
  parts.tracker->playerSelectionScript = selection;
}

} // namespace scenes
