#pragma once
// The options panel. The play scene's dressing also asks it to apply the stored graphics
// switch to the post-processing pass.
#include "platform/Object.h"
#include "platform/Render.h"

class OptionMenu : public tl::Component {
public:
  TL_OPS()
  // The full-screen post-processing pass of the scene's camera.
  tl::Handle<tl::Bloom> postProcess;

  // On for a stored graphics switch of 0, off for 1, untouched for anything else.
  void EnablePostprocessor();
};
