#pragma once
// Holds an appear animation and its number for scene data; no behaviour of its own.
#include "platform/animation/Animation.h"
#include "platform/core/Object.h"

class AppearAnimHolder : public tl::Component {
public:
  int appearNum = 0;
  tl::Handle<tl::Animator> appearAnim;
};
