#include "screens/LoadingTextAnimator.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Time.h"
#include "platform/ui/Ui.h"

using namespace tl;

void LoadingTextAnimator::Update() {
  if (TextArray.empty()) return;
  const auto last = static_cast<float>(TextArray.size() - 1);
  // Nearest entry, a half going to the even neighbour; an index pushed out of range by
  // scene data still lands on a real entry.
  const float nearest = std::clamp(std::nearbyint(index), 0.0f, last);
  if (Text* label = loading.get()) label->text(TextArray[static_cast<std::size_t>(nearest)]);
  index += speed * Time::deltaTime();
  if (index > last) index = 0;
}
