#include "frontends/net/frames.h"

#include <cassert>
#include <cstdint>

namespace karomatik::net {

std::string frameOf(std::string_view payload) {
  assert(!payload.empty() && payload.size() <= kMaxFrameBytes);
  const auto length = static_cast<std::uint32_t>(payload.size());
  std::string frame;
  frame.reserve(kFrameHeaderBytes + payload.size());
  for (int shift = 24; shift >= 0; shift -= 8) {
    frame.push_back(static_cast<char>((length >> shift) & 0xFFU));
  }
  frame.append(payload);
  return frame;
}

void FrameReader::add(std::string_view bytes) {
  if (broken_) return;
  // Frames already taken are dropped before the buffer grows, so it never holds more than
  // one frame and its header beyond what just came.
  if (start_ > 0) {
    buffer_.erase(0, start_);
    start_ = 0;
  }
  buffer_.append(bytes);
}

std::optional<std::string> FrameReader::next() {
  if (broken_ || pending() < kFrameHeaderBytes) return std::nullopt;
  std::uint32_t length = 0;
  for (std::size_t i = 0; i < kFrameHeaderBytes; ++i) {
    length = (length << 8U) | static_cast<unsigned char>(buffer_[start_ + i]);
  }
  if (length == 0 || length > kMaxFrameBytes) {
    broken_ = true;
    buffer_.clear();
    start_ = 0;
    return std::nullopt;
  }
  if (pending() < kFrameHeaderBytes + length) return std::nullopt;
  std::string frame = buffer_.substr(start_ + kFrameHeaderBytes, length);
  start_ += kFrameHeaderBytes + length;
  return frame;
}

}  // namespace karomatik::net
