#pragma once
// Build index 1, "MainMenu": the main face with its cube, and every panel that opens from
// it. The stage-selection screen is built into the same scene through BuildStageSelection.
namespace tl {
class GameObject;
class Scene;
} // namespace tl
class MainMenu;
class MenuScreenTracker;
class TotalCoins;

namespace scenes {

class UiKit;

// What the menu hands to the stage-selection builder.
struct MenuSceneParts {
  tl::GameObject* canvas = nullptr; // the menu's canvas, 1080 x 1920 units
  MainMenu* mainMenu = nullptr;
  MenuScreenTracker* tracker = nullptr;
  TotalCoins* totalCoins = nullptr; // the diamond label over the menu's panels
};

void BuildMenuScene(tl::Scene& scene);

// Builds the stage selection, its no-heart panel and the lock overlay under parts.canvas,
// each hidden, and fills in MainMenu::PlayerSelectionmenuParent, noHeartParent,
// playerSelectionScript and MenuScreenTracker::playerSelectionScript.
void BuildStageSelection(tl::Scene& scene, UiKit& ui, MenuSceneParts& parts);

// Builds the store panel with its purchase glue and popups (under parts.canvas, the popups
// under popupCanvas), the Store button on the face and the ways into the store from "not
// enough diamonds"; fills in MainMenu::StoreMunuParent. After BuildStageSelection.
void BuildStore(tl::Scene& scene, UiKit& ui, MenuSceneParts& parts, tl::GameObject& popupCanvas);
// The advertising and game-service front ends, the banner, and the stage selection's heart
// ad (on its waiting object). After BuildStageSelection.
void BuildServices(tl::Scene& scene, UiKit& ui, MenuSceneParts& parts, tl::GameObject& popupCanvas);

} // namespace scenes
