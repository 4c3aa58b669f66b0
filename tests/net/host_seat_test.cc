// The host's seat served over loopback as the host's loop serves it, attacked: connections
// that stall mid-frame, send garbage or hold every handshake slot keep the guest with the code
// out only until they are evicted; thirty wrong codes close nothing and the right code still
// gets in, each verdict after a wrong code held back by the pace; a second guest is turned
// away while one plays, and the code he used is spent.
#include "frontends/net/host_seat.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <future>
#include <string>
#include <thread>

#include "frontends/net/admission.h"

namespace karomatik::net {
namespace {

constexpr std::string_view kCode = "tanne-koffer-mond-regen-42";
constexpr std::string_view kWrongCode = "abend-abend-abend-abend-0";
// Only against a test that hangs: no test waits for it.
constexpr std::chrono::seconds kHangGuard{30};

HostSeat loopbackSeat(GuessPace pace = {}) {
  HostSeat seat(pace);
  seat.listeners = listenOn(Endpoint{"127.0.0.1", 0});
  seat.guests.setCode(kCode);
  return seat;
}

// Serves `seat` as the host's loop does until `done` holds.
template <typename Done>
void serveUntil(HostSeat& seat, Done done) {
  const Clock::time_point guard = Clock::now() + kHangGuard;
  while (!done()) {
    ASSERT_LT(Clock::now(), guard) << "the seat never got there";
    awaitAndServeSeat(seat, std::chrono::milliseconds(100));
  }
}

UniqueFd connectToSeat(const HostSeat& seat) {
  std::optional<UniqueFd> fd =
      connectTo(seat.listeners.shown, Clock::now() + std::chrono::seconds(1));
  EXPECT_TRUE(fd);
  return fd ? *std::move(fd) : UniqueFd();
}

// A guest's join with `code` run beside the seat, served until it has its answer.
Joined joinServed(HostSeat& seat, std::string_view code) {
  auto attempt =
      std::async(std::launch::async, [&seat, code] { return joinHost(connectToSeat(seat), code); });
  serveUntil(seat, [&attempt] {
    return attempt.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
  });
  return attempt.get();
}

// After one wrong code (so that the next verdict waits for the pace), a wrong reply waiting
// for its verdict in every handshake slot; the futures are those joins.
std::vector<std::future<Joined>> fillWithWaitingReplies(HostSeat& seat) {
  EXPECT_EQ(joinServed(seat, kWrongCode).failure, JoinFailure::wrongCode);
  std::vector<std::future<Joined>> waiting;
  for (std::size_t i = 0; i < kMostPendingGuests; ++i) {
    waiting.push_back(std::async(std::launch::async,
                                 [&seat] { return joinHost(connectToSeat(seat), kWrongCode); }));
  }
  serveUntil(seat, [&seat] { return seat.guests.repliesIn() == kMostPendingGuests; });
  return waiting;
}

TEST(HostSeat, AStalledOrGarbledConnectionHoldsUpNobodyAndTheCodeIsSpent) {
  HostSeat seat = loopbackSeat();
  // Half a frame, then silence: it stays pending until its own deadline.
  UniqueFd stalled = connectToSeat(seat);
  ASSERT_TRUE(writeAll(stalled.get(), std::string("\x00\x00\x00\x40KRMK", 8),
                       Clock::now() + std::chrono::seconds(1)));
  UniqueFd garbled = connectToSeat(seat);
  serveUntil(seat, [&seat] { return seat.guests.pendingCount() == 2; });
  ASSERT_TRUE(writeAll(garbled.get(), std::string("\xff\xff\xff\xff", 4),
                       Clock::now() + std::chrono::seconds(1)));
  serveUntil(seat, [&seat] { return seat.guests.pendingCount() == 1; });

  EXPECT_EQ(joinServed(seat, kCode).failure, JoinFailure::none);
  ASSERT_TRUE(seat.guests.guestIn());
  EXPECT_EQ(seat.guests.pendingCount(), 0U);
  EXPECT_TRUE(seat.guests.code().empty());
  EXPECT_EQ(joinServed(seat, kCode).failure, JoinFailure::taken);
  EXPECT_FALSE(seat.listeners.sockets.empty());

  // The guest lost, a fresh code lets the next one in; the spent one does not.
  seat.guests.releaseGuest();
  const std::string fresh(seat.guests.code());
  EXPECT_NE(fresh, kCode);
  EXPECT_EQ(joinServed(seat, kCode).failure, JoinFailure::wrongCode);
  EXPECT_EQ(joinServed(seat, fresh).failure, JoinFailure::none);
}

TEST(HostSeat, ThirtyWrongCodesCloseNothingAndEachVerdictWaitsForThePace) {
  const GuessPace pace{std::chrono::milliseconds(2), std::chrono::milliseconds(16)};
  HostSeat seat = loopbackSeat(pace);
  for (int attempt = 1; attempt <= 30; ++attempt) {
    const Clock::time_point allowed = seat.guests.nextVerdict();
    EXPECT_EQ(joinServed(seat, kWrongCode).failure, JoinFailure::wrongCode);
    EXPECT_EQ(seat.guests.wrongCodes(), attempt);
    // The verdict came no earlier than the pace let it, and the next waits longer.
    EXPECT_GE(seat.guests.nextVerdict(), allowed + pace.after(attempt));
  }
  EXPECT_EQ(seat.listeners.sockets.size(), 1U);
  EXPECT_EQ(joinServed(seat, kCode).failure, JoinFailure::none);
  EXPECT_TRUE(seat.guests.guestIn());
}

TEST(HostSeat, ThePaceDoublesUpToHalfAMinute) {
  const GuessPace pace;
  for (const auto& [wrong, wait] : {std::pair{1, 500}, std::pair{2, 1000}, std::pair{6, 16000},
                                    std::pair{7, 30000}, std::pair{1000, 30000}}) {
    EXPECT_EQ(pace.after(wrong), std::chrono::milliseconds(wait)) << wrong;
  }
}

// An attacker who opens a silent connection every quarter of a second (four times the rate
// the attack used) holds every slot all the time; the guest still gets in, since his
// connection takes the slot of the oldest silent one and his reply comes at once.
TEST(HostSeat, SlotHoldingDoesNotKeepTheGuestOut) {
  HostSeat seat = loopbackSeat();
  std::vector<UniqueFd> held;
  for (std::size_t i = 0; i < kMostPendingGuests; ++i) held.push_back(connectToSeat(seat));
  serveUntil(seat, [&seat] { return seat.guests.pendingCount() == kMostPendingGuests; });
  std::atomic<bool> attacking = true;
  std::thread attacker([&seat, &attacking] {
    std::vector<UniqueFd> more;
    while (attacking) {
      more.push_back(connectToSeat(seat));
      std::this_thread::sleep_for(std::chrono::milliseconds(250));
    }
  });
  const Joined joined = joinServed(seat, kCode);
  attacking = false;
  attacker.join();
  EXPECT_EQ(joined.failure, JoinFailure::none);
  EXPECT_TRUE(seat.guests.guestIn());
}

// Replies that wait for their verdict keep their slots: a connection beyond them hears
// "busy", and the guest who retries gets in once the verdicts are given.
TEST(HostSeat, RepliesWaitingForTheirVerdictMakeTheHostBusy) {
  HostSeat seat = loopbackSeat(GuessPace{std::chrono::seconds(1), std::chrono::seconds(1)});
  std::vector<std::future<Joined>> waiting = fillWithWaitingReplies(seat);
  ASSERT_LT(Clock::now(), seat.guests.nextVerdict()) << "the replies came too late for the test";
  EXPECT_EQ(joinServed(seat, kCode).failure, JoinFailure::busy);
  serveUntil(seat, [&waiting] {
    return std::all_of(waiting.begin(), waiting.end(), [](const auto& attempt) {
      return attempt.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    });
  });
  for (auto& attempt : waiting) EXPECT_EQ(attempt.get().failure, JoinFailure::wrongCode);
  EXPECT_EQ(joinServed(seat, kCode).failure, JoinFailure::none);
}

// The guest who hears "busy" tries again for a few seconds: with every slot held by a reply
// waiting for its verdict he still gets in once one is judged.
TEST(HostSeat, AGuestRetriesBusyUntilASlotIsFree) {
  HostSeat seat = loopbackSeat(GuessPace{std::chrono::milliseconds(300), std::chrono::seconds(1)});
  std::vector<std::future<Joined>> waiting = fillWithWaitingReplies(seat);
  auto guest = std::async(std::launch::async, [&seat] {
    return joinRetryingBusy(seat.listeners.shown, kCode, Clock::now() + std::chrono::seconds(20));
  });
  serveUntil(seat, [&guest] {
    return guest.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
  });
  const std::optional<Joined> joined = guest.get();
  ASSERT_TRUE(joined);
  EXPECT_EQ(joined->failure, JoinFailure::none);
  for (auto& attempt : waiting) (void)attempt.get();
}

}  // namespace
}  // namespace karomatik::net
