#pragma once
// Applies the stored graphics switch to the play scene's post-processing when it starts.
#include "platform/core/Object.h"
#include "screens/OptionMenu.h"

class PostEffectOptionOnStart : public tl::Component {
public:
  tl::Handle<OptionMenu> optionMenu;
  void Start() override {
    if (optionMenu) optionMenu->EnablePostprocessor();
  }
};
