#pragma once
// Marker types the stage's objects may carry; none has fields or behaviour.
#include "platform/core/Object.h"

class EmptyMarker1 : public tl::Component {};
class EmptyMarker2 : public tl::Component {};
class EmptyMarker3 : public tl::Component {};
class EmptyMarker4 : public tl::Component {};
class EmptyMarker9 : public tl::Component {};
class EmptyMarker10 : public tl::Component {};
class EmptyMarker11 : public tl::Component {};
class EmptyMarker12 : public tl::Component {};
