#include "play/GameUtility.h"

tl::Routine GameUtility::waitThenCallback(float time, std::function<void()> callback) {
  co_await tl::WaitForSeconds{time};
  if (callback) callback();
}
