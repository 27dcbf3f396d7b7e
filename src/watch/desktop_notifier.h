// Desktop notifications for the watch: the freedesktop notification service
// (org.freedesktop.Notifications) on the session bus, through sd-bus of libsystemd. The notifier
// starts no thread and no bus: it connects to the user's session bus when it has news to tell,
// and its bus descriptor is polled by the watch's own loop beside its signal descriptor.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "text/text.h"
#include "text/utf8_text.h"

struct sd_bus;
struct sd_bus_slot;

// One row of a round's news, as the round printed it (GBK).
struct NewsRow {
  Text title;
  Text price;
  Text address;
};

// A round's news: the rows it printed in their order, and how many of them were price drops
// (the rest are new items).
struct RoundNews {
  std::vector<NewsRow> rows;
  int priceDrops = 0;
};

// The texts of a notification, UTF-8 as the bus carries them.
struct NoticeText {
  Utf8Text summary;
  Utf8Text body;
};

// NoticeFor: the summary gives the number of new rows ("3件新商品"), the price drops apart
// ("3件新商品，1件降价", "1件降价"); the body a line for each of the first kNoticeRows rows,
// "￥price title", and "……共N件" when there are more. Titles come from pages anyone can write:
// &, < and > are written as entities, so that a server reading markup in the body shows them as
// text (no links, no images).
inline constexpr int kNoticeRows = 3;
NoticeText NoticeFor(const RoundNews& news);

// MarkupEscaped: text with &, < and > as &amp;, &lt; and &gt;.
Utf8Text MarkupEscaped(const Utf8Text& text);

enum class NotifyStatus {
  kSent,       // the service took the notification
  kNothing,    // a round without news: nothing sent
  kNoBus,      // no session bus to connect to, or it went away
  kNoService,  // the bus is there, the notification service is not (or did not answer in time)
};

class DesktopNotifier {
 public:
  // The program's name and icon as the notifications carry them.
  static constexpr const char* kProgramName = "deal-harvester-cli";
  static constexpr const char* kIcon = "example.dealharvester.DealHarvester";
  // How long a bus call may take before it counts as failed (sd-bus's own default is 25 s).
  static constexpr std::uint64_t kCallTimeoutUsec = 2'000'000;

  DesktopNotifier() = default;
  ~DesktopNotifier();
  DesktopNotifier(const DesktopNotifier&) = delete;
  DesktopNotifier& operator=(const DesktopNotifier&) = delete;

  // Notify: one notification for the round's news, with a default action that opens the first
  // row whose address the gate accepts (a notification with no such row has no action).
  // Connects to the session bus first when not connected; a failure leaves it unconnected, and
  // the next Notify tries again. Blocks for at most about kCallTimeoutUsec per bus call.
  NotifyStatus Notify(const RoundNews& news);

  // For the watch's poll: the bus descriptor (-1 when not connected), the poll events it wants,
  // and the CLOCK_MONOTONIC time in µs by which Process must run (UINT64_MAX: none).
  int Fd() const;
  short Events() const;
  std::uint64_t TimeoutUsec() const;

  // Process: handles what the bus has delivered without blocking: the default action invoked on
  // one of our notifications opens its own round's item (OpenWithDesktop), a closed one is
  // forgotten. A broken connection is dropped; the next Notify connects again. Reaps openers.
  void Process();

  bool Connected() const { return bus_ != nullptr; }
  // The bus error name of the last failure ("org.freedesktop.DBus.Error.ServiceUnknown", or
  // a system error's text), for a log entry.
  const std::string& LastError() const { return lastError_; }

 private:
  bool Connect();
  void Disconnect();
  friend struct NotifierSignals;  // the bus's signal handlers

  sd_bus* bus_ = nullptr;
  sd_bus_slot* actionSlot_ = nullptr;
  sd_bus_slot* closedSlot_ = nullptr;
  // Notification id -> its round's item address; the oldest beyond kRememberedNotices go.
  static constexpr std::size_t kRememberedNotices = 64;
  std::map<std::uint32_t, Text> openOnAction_;
  std::string lastError_;
};
