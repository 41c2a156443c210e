#pragma once
#include "platform/core/Object.h"

// A marker type scene objects may carry; it has no behaviour.
class EmptyMarker8 : public tl::Component {};
