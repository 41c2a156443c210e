#pragma once
// Keeps one object alive across scene loads: the first holder to wake stays, later ones
// remove their own object.
#include "platform/core/Handle.h"
#include "platform/core/Object.h"

class MainDataHolder : public tl::Component {
public:
  // The registered holder; else the first active one in the open scenes; else a new
  // object "MainData" carrying one.
  static MainDataHolder& Instance();

  void Awake() override;

private:
  friend void ResetMainDataHolderStatics();
  static inline tl::Handle<MainDataHolder> instance;
};
