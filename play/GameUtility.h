#pragma once
// Small shared operations of the play code.
#include <cstddef>
#include <functional>
#include <span>
#include <utility>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Routine.h"
#include "platform/services/Random.h"

namespace tl {
class BoxCollider;
}

class GameUtility {
public:
  // Waits `time` seconds of game time, then calls back once. Start it on the caller's own
  // component: it ends with that component's object, and then never calls back.
  static tl::Routine waitThenCallback(float time, std::function<void()> callback);

  // Shuffles in place: each position swaps with a uniform pick from itself to the end.
  template <typename T> static void randomizeList(std::vector<T>& list) {
    randomizeArray(std::span<T>(list));
  }
  template <typename T> static void randomizeArray(std::span<T> array) {
    const int n = static_cast<int>(array.size());
    for (int i = 0; i < n; ++i) {
      const int j = tl::Random::Range(i, n);
      std::swap(array[static_cast<std::size_t>(i)], array[static_cast<std::size_t>(j)]);
    }
  }
  // A uniform index into the array; 0 for an empty one.
  template <typename T> static int GetRandomNumberFromArray(std::span<const T> array) {
    return tl::Random::Range(0, static_cast<int>(array.size()));
  }
  template <typename T> static int GetRandomNumberFromArray(const std::vector<T>& array) {
    return GetRandomNumberFromArray(std::span<const T>(array));
  }
  // A point drawn uniformly in the box, both faces included, in the coordinates of the
  // box object's parent (its local position plus the scaled box).
  static tl::Vec3 GetRandomPointInBoxCollider(const tl::BoxCollider& box);
};
