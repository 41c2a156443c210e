#pragma once
#include "platform/Object.h"

// A marker type scene objects may carry; it has no behaviour.
class EmptyMarker8 : public tl::Component {};
