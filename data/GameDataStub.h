#pragma once
// A store component under another name; placed in a scene it acts as the store.
#include "data/MainData.h"

class GameDataStub : public MainData {};
