/*
 * Blanks a panel's images and labels, then fades the images in; enabledCount leaves the first
 * showing to Start, so it does not fade twice.
 */
#include "screens/PanelFadeIn.h"

#include "platform/core/Log.h"
#include "platform/ui/Ui.h"

using namespace tl;

void PanelFadeIn::OnEnable() {
  if (enabledCount != 0) {
    fade();
    ++enabledCount;
  } else {
    enabledCount = 1; // the first showing fades when the scene starts the panel
  }
}

void PanelFadeIn::Start() { fade(); }

void PanelFadeIn::fade() {
  const auto images = gameObject().GetComponentsInChildren<Image>();
  const auto texts = gameObject().GetComponentsInChildren<Text>();
  // Everything drops to zero alpha first, so a later showing does not start at full alpha.
  for (Image* i : images)
    i->CrossFadeAlpha(0, 0, true);
  for (Text* t : texts) {
    t->CrossFadeAlpha(0, 0, true);
    Log::Info(t->name());
  }
  for (Image* i : images)
    i->CrossFadeAlpha(1, TimeToFadeIN, true);
  for (Text* t : texts) {
    t->CrossFadeAlpha(1, 0, true);
    Log::Info(t->name());
  }
}
