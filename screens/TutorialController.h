#pragma once
// The first-run tutorial of the play scene. The run controller only switches it off when
// the tutorial has been played before; its steps come with the tutorial itself.
#include "platform/Object.h"

class TutorialController : public tl::Component {};
