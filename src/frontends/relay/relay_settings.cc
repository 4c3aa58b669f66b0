/*
 * Turns the command line into settings to run with, a help text or a single error line. The loop
 * splits each option from its value, setterOf finds the function that checks and stores that
 * value, and rules that span two options are tested once all are read. The first error ends the
 * parsing, and a repeated option replaces its earlier value, except for page origins, which add
 * up. No file or socket is touched here.
 */
#include "frontends/relay/relay_settings.h"

#include <charconv>
#include <functional>
#include <optional>
#include <string_view>

#include "frontends/relay/page_origin.h"

namespace karomatik::relay {
namespace {

// The defaults in brackets repeat the initial values of RelaySettings (21600 is 6 * 3600), so a
// change to one needs the other changed too.
constexpr std::string_view kUsage =
    "Aufruf: karomatik-relay [OPTION...]\n"
    "Vermittelt Spiele zweier Spieler über WebSocket und liefert die Seite des Spiels aus;\n"
    "es sieht nur versiegelte Nachrichten.\n"
    "\n"
    "  --listen ADRESSE:PORT      wo es lauscht (127.0.0.1:7413)\n"
    "  --site ORDNER              die Dateien der Seite ausliefern\n"
    "  --relay-origin URSPRUNG    ws:// oder wss:// Ursprung, den die Seite erreichen darf\n"
    "  --page-origin URSPRUNG     http(s):// Ursprung einer Seite anderswo, die Kanäle\n"
    "                             öffnen darf (mehrmals; die eigene Seite darf es immer)\n"
    "  --tls-cert DATEI --tls-key DATEI\n"
    "                             TLS mit diesem Zertifikat und Schlüssel (PEM)\n"
    "  --nats URL                 mit anderen Instanzen über diesen NATS-Server paaren\n"
    "  --max-frame-bytes N        größte Nachricht (65536)\n"
    "  --max-queued-bytes N       wartende Bytes je Verbindung (262144)\n"
    "  --max-memory-bytes N       Speicher für alle Verbindungen (268435456)\n"
    "  --connections-per-address N  (64; 0 ohne Grenze)\n"
    "  --channels-per-address N     (16; 0 ohne Grenze)\n"
    "  --handshake-seconds N      Frist für Verbindungsaufbau (10)\n"
    "  --idle-seconds N           Frist ohne Nachricht (60)\n"
    "  --channel-seconds N        Lebensdauer eines Kanals (21600)\n"
    "  -h, --help                 diese Hilfe zeigen\n";

// The whole text must be the number: "64k" stops at the 'k' and gives nothing, as do an empty
// text, a sign on an unsigned type and a value out of range (70000 for a port).
template <typename Number>
std::optional<Number> numberOf(std::string_view text) {
  Number value{};
  const auto* end = text.data() + text.size();
  const auto [at, error] = std::from_chars(text.data(), end, value);
  if (error != std::errc() || at != end) return std::nullopt;
  return value;
}

bool setListen(RelaySettings& settings, std::string_view text) {
  // The last colon parts the port, since an IPv6 address has colons of its own: "[::1]:7413"
  // becomes "::1" and 7413.
  const auto colon = text.rfind(':');
  if (colon == std::string_view::npos) return false;
  auto address = text.substr(0, colon);
  if (address.starts_with('[') && address.ends_with(']')) {
    address = address.substr(1, address.size() - 2);
  }
  // Port 0 passes, and the system then picks a free one. The settings change only once both halves
  // are good.
  const auto port = numberOf<unsigned short>(text.substr(colon + 1));
  if (address.empty() || !port) return false;
  settings.address = std::string(address);
  settings.port = *port;
  return true;
}

// `lowest` itself is accepted. A smaller value is refused rather than raised, and `into` then
// keeps what it had.
bool setCount(std::size_t& into, std::string_view text, std::size_t lowest) {
  const auto value = numberOf<std::size_t>(text);
  if (!value || *value < lowest) return false;
  into = *value;
  return true;
}

// Zero is refused, because a deadline of no length would have passed as soon as it was set.
bool setSeconds(std::chrono::seconds& into, std::string_view text) {
  const auto value = numberOf<unsigned>(text);
  if (!value || *value == 0) return false;
  into = std::chrono::seconds(*value);
  return true;
}

// Stores before it judges, so an empty text clears the field and then fails; the parser discards
// the settings in that case.
bool setText(std::string& into, std::string_view text) {
  into = std::string(text);
  return !into.empty();
}

using Setter = std::function<bool(RelaySettings&, std::string_view)>;

// Ties an option's name to its field and its lower limit. A new option needs an entry here, a
// field in RelaySettings and a line in the help text.
std::optional<Setter> setterOf(std::string_view option) {
  using S = RelaySettings;
  if (option == "--listen") return Setter(setListen);
  if (option == "--site")
    return Setter([](S& s, std::string_view t) { return setText(s.site, t); });
  if (option == "--relay-origin") {
    return Setter([](S& s, std::string_view t) {
      // The scheme is tested first, so a value with another one leaves the setting untouched.
      return (t.starts_with("ws://") || t.starts_with("wss://")) && setText(s.relayOrigin, t);
    });
  }
  if (option == "--page-origin") {
    return Setter([](S& s, std::string_view t) {
      const auto origin = pageOriginOf(t);
      // Stored as pageOriginOf writes it, not as typed, because originAdmitted looks for exactly
      // that form.
      if (origin) s.pageOrigins.push_back(*origin);
      return origin.has_value();
    });
  }
  if (option == "--tls-cert") {
    return Setter([](S& s, std::string_view t) { return setText(s.tlsCert, t); });
  }
  if (option == "--tls-key") {
    return Setter([](S& s, std::string_view t) { return setText(s.tlsKey, t); });
  }
  if (option == "--nats")
    return Setter([](S& s, std::string_view t) { return setText(s.nats, t); });
  if (option == "--max-frame-bytes") {
    return Setter([](S& s, std::string_view t) { return setCount(s.maxFrameBytes, t, 1024); });
  }
  if (option == "--max-queued-bytes") {
    return Setter([](S& s, std::string_view t) { return setCount(s.maxQueuedBytes, t, 1024); });
  }
  if (option == "--max-memory-bytes") {
    return Setter([](S& s, std::string_view t) { return setCount(s.maxMemoryBytes, t, 65536); });
  }
  if (option == "--connections-per-address") {
    return Setter([](S& s, std::string_view t) { return setCount(s.connectionsPerAddress, t, 0); });
  }
  if (option == "--channels-per-address") {
    return Setter([](S& s, std::string_view t) { return setCount(s.channelsPerAddress, t, 0); });
  }
  if (option == "--handshake-seconds") {
    return Setter([](S& s, std::string_view t) { return setSeconds(s.handshakeDeadline, t); });
  }
  if (option == "--idle-seconds") {
    return Setter([](S& s, std::string_view t) { return setSeconds(s.idleDeadline, t); });
  }
  if (option == "--channel-seconds") {
    return Setter([](S& s, std::string_view t) { return setSeconds(s.channelLifetime, t); });
  }
  return std::nullopt;
}

}  // namespace

RelayCommand parseRelayArguments(const std::vector<std::string>& arguments) {
  RelaySettings settings;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    std::string_view argument = arguments[i];
    // Tested before the split, so help needs no value and hides errors further on. After an option
    // that waits for its value it is just that value: "--site -h" names a folder "-h".
    if (argument == "-h" || argument == "--help") return PrintAndExit{std::string(kUsage)};
    std::string_view value;
    // Only the first '=' splits, so "--site=a=b" gives the value "a=b". Without one, the next
    // argument is consumed as the value, even if it looks like an option.
    const auto equals = argument.find('=');
    if (equals != std::string_view::npos) {
      value = argument.substr(equals + 1);
      argument = argument.substr(0, equals);
    } else if (i + 1 < arguments.size()) {
      value = arguments[++i];
    } else {
      return BadArguments{"karomatik-relay: " + std::string(argument) + " ohne Wert"};
    }
    const auto setter = setterOf(argument);
    if (!setter) return BadArguments{"karomatik-relay: unbekannte Option " + std::string(argument)};
    if (!(*setter)(settings, value)) {
      return BadArguments{"karomatik-relay: ungültiger Wert für " + std::string(argument)};
    }
  }
  // Either of the two may come first, so this can be judged only after the loop.
  if (settings.tlsCert.empty() != settings.tlsKey.empty()) {
    return BadArguments{"karomatik-relay: --tls-cert und --tls-key nur zusammen"};
  }
  // A single frame of the largest size must fit an empty queue. With limits of 65536 and 32768, a
  // frame of 40000 bytes would end its receiver as a slow reader though nothing was waiting.
  if (settings.maxQueuedBytes < settings.maxFrameBytes) {
    return BadArguments{"karomatik-relay: --max-queued-bytes unter --max-frame-bytes"};
  }
  return RunWith{settings};
}

}  // namespace karomatik::relay
