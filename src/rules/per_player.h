// One value for each of the two players, indexed by the player number 1 or 2.
#pragma once

#include <array>
#include <cassert>
#include <cstddef>

namespace karomatik {

template <typename T>
class PerPlayer {
 public:
  [[nodiscard]] T& operator[](int player) { return values_[slot(player)]; }
  [[nodiscard]] const T& operator[](int player) const { return values_[slot(player)]; }
  friend bool operator==(const PerPlayer&, const PerPlayer&) = default;

 private:
  static std::size_t slot(int player) {
    assert(player == 1 || player == 2);
    return static_cast<std::size_t>(player - 1);
  }
  std::array<T, 2> values_{};
};

}  // namespace karomatik
