// The host's seat served over loopback as the host's loop serves it: a connection that stalls
// mid-frame or sends garbage holds up nobody, the guest with the code takes the seat, a
// second guest is turned away, and the third wrong code closes the listeners.
#include "frontends/net/host_seat.h"

#include <gtest/gtest.h>
#include <poll.h>

#include <future>
#include <string>

namespace karomatik::net {
namespace {

constexpr std::string_view kCode = "tanne-koffer-mond-regen-42";

HostSeat loopbackSeat() {
  HostSeat seat;
  seat.listeners = listenOn(Endpoint{"127.0.0.1", 0});
  seat.secret = hostSecretOf(kCode);
  return seat;
}

// Serves `seat` as the host's loop does until `done` holds or `limit` passes; whether it held.
template <typename Done>
bool serveUntil(HostSeat& seat, Done done, std::chrono::milliseconds limit) {
  const Clock::time_point end = Clock::now() + limit;
  while (!done()) {
    if (Clock::now() >= end) return false;
    std::vector<int> fds;
    watchSeat(seat, fds);
    std::vector<pollfd> watched;
    for (const int fd : fds) watched.push_back(pollfd{fd, POLLIN, 0});
    (void)poll(watched.data(), watched.size(), 10);
    serveSeat(seat);
  }
  return true;
}

UniqueFd connectToSeat(const HostSeat& seat) {
  std::optional<UniqueFd> fd =
      connectTo(seat.listeners.shown, Clock::now() + std::chrono::seconds(1));
  EXPECT_TRUE(fd);
  return fd ? *std::move(fd) : UniqueFd();
}

TEST(HostSeat, AStalledOrGarbledConnectionHoldsUpNobody) {
  HostSeat seat = loopbackSeat();
  // Half a frame, then silence: it stays pending until its own deadline.
  UniqueFd stalled = connectToSeat(seat);
  ASSERT_TRUE(writeAll(stalled.get(), std::string("\x00\x00\x00\x40KRMK", 8),
                       Clock::now() + std::chrono::seconds(1)));
  UniqueFd garbled = connectToSeat(seat);
  ASSERT_TRUE(serveUntil(
      seat, [&seat] { return seat.pending.size() == 2; }, std::chrono::milliseconds(500)));
  ASSERT_TRUE(writeAll(garbled.get(), std::string("\xff\xff\xff\xff", 4),
                       Clock::now() + std::chrono::seconds(1)));
  const Clock::time_point garbageSent = Clock::now();
  ASSERT_TRUE(serveUntil(
      seat, [&seat] { return seat.pending.size() == 1; }, std::chrono::milliseconds(100)))
      << "the garbled connection is closed within 100 ms";
  EXPECT_LT(Clock::now() - garbageSent, std::chrono::milliseconds(100));

  auto guest =
      std::async(std::launch::async, [&seat] { return joinHost(connectToSeat(seat), kCode); });
  ASSERT_TRUE(serveUntil(
      seat, [&seat] { return seat.guest != nullptr; }, std::chrono::milliseconds(1000)))
      << "the guest is admitted long before the stalled handshake's deadline";
  EXPECT_EQ(guest.get().failure, JoinFailure::none);
  EXPECT_TRUE(seat.pending.empty());

  const Joined second = [&seat] {
    auto attempt =
        std::async(std::launch::async, [&seat] { return joinHost(connectToSeat(seat), kCode); });
    (void)serveUntil(
        seat,
        [&attempt] {
          return attempt.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
        },
        std::chrono::milliseconds(2000));
    return attempt.get();
  }();
  EXPECT_EQ(second.failure, JoinFailure::busy);
  EXPECT_FALSE(seat.listeners.sockets.empty());
}

TEST(HostSeat, TheThirdWrongCodeClosesTheListeners) {
  HostSeat seat = loopbackSeat();
  for (int attempt = 1; attempt <= kMostWrongCodes; ++attempt) {
    auto guest = std::async(std::launch::async, [&seat] {
      return joinHost(connectToSeat(seat), "abend-abend-abend-abend-0");
    });
    ASSERT_TRUE(serveUntil(
        seat, [&seat, attempt] { return seat.wrongCodes == attempt; },
        std::chrono::milliseconds(2000)));
    EXPECT_EQ(guest.get().failure,
              attempt < kMostWrongCodes ? JoinFailure::wrongCode : JoinFailure::wrongCodeClosed);
  }
  EXPECT_TRUE(seat.listeners.sockets.empty());
  EXPECT_EQ(seat.guest, nullptr);
}

}  // namespace
}  // namespace karomatik::net
