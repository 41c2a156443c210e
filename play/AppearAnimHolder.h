#pragma once
// Holds an appear animation and its number for scene data; no behaviour of its own.
#include "platform/Animation.h"
#include "platform/Object.h"

class AppearAnimHolder : public tl::Component {
public:
  int appearNum = 0;
  tl::Handle<tl::Animator> appearAnim;
};
