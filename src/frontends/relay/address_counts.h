// How many of something (connections, channels) each client address holds, with a limit per
// address (0: none).
#pragma once

#include <cstddef>
#include <string>
#include <unordered_map>

namespace karomatik::relay {

class AddressCounts {
 public:
  explicit AddressCounts(std::size_t limit) : limit_(limit) {}

  // Counts one more for `address` unless it holds the limit already; whether it counted.
  [[nodiscard]] bool add(const std::string& address) {
    auto& count = counts_[address];
    if (limit_ != 0 && count >= limit_) {
      if (count == 0) counts_.erase(address);
      return false;
    }
    ++count;
    return true;
  }
  // Counts one fewer for `address`.
  void remove(const std::string& address) {
    const auto at = counts_.find(address);
    if (at == counts_.end()) return;
    if (--at->second == 0) counts_.erase(at);
  }
  [[nodiscard]] std::size_t of(const std::string& address) const {
    const auto at = counts_.find(address);
    return at == counts_.end() ? 0 : at->second;
  }

 private:
  std::size_t limit_;
  std::unordered_map<std::string, std::size_t> counts_;
};

}  // namespace karomatik::relay
