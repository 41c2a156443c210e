#include "play/ProgressCheckCounter.h"

#include "platform/StaticReset.h"

TL_STATIC_RESET(ProgressCheckCounter) { ProgressCheckCounter::progressCount = 0; }
