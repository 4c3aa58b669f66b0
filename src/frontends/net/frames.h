// Frames on the wire between host and guest: a 4-byte big-endian length, then that many bytes
// (1 to kMaxFrameBytes). A length of 0 or above the cap breaks the stream for good.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace karomatik::net {

inline constexpr std::size_t kMaxFrameBytes = 16 * 1024;
inline constexpr std::size_t kFrameHeaderBytes = 4;

// `payload` with its length in front. Requires: 1 to kMaxFrameBytes bytes.
[[nodiscard]] std::string frameOf(std::string_view payload);

// Cuts the bytes a socket gives, in whatever pieces they come, back into frames.
class FrameReader {
 public:
  // Adds bytes received; ignored once the stream is broken.
  void add(std::string_view bytes);
  // The oldest whole frame received, or nothing while none is complete or the stream broke.
  [[nodiscard]] std::optional<std::string> next();
  // Whether a length outside 1 to kMaxFrameBytes arrived: nothing after it can be trusted.
  [[nodiscard]] bool broken() const { return broken_; }
  // Bytes received that belong to no whole frame yet.
  [[nodiscard]] std::size_t pending() const { return buffer_.size() - start_; }

 private:
  std::string buffer_;
  std::size_t start_ = 0;
  bool broken_ = false;
};

}  // namespace karomatik::net
