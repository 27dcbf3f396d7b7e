#include "watch/desktop_notifier.h"

#include <systemd/sd-bus.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <utility>

#include "results/openable_address.h"
#include "text/gbk.h"
#include "text/gbk_literal.h"
#include "text/text_numbers.h"
#include "watch/desktop_opener.h"

namespace {
constexpr const char* kService = "org.freedesktop.Notifications";
constexpr const char* kPath = "/org/freedesktop/Notifications";
constexpr const char* kInterface = "org.freedesktop.Notifications";
constexpr const char* kDesktopEntry = "example.dealharvester.DealHarvester";

std::string SystemError(int negativeErrno) { return std::strerror(-negativeErrno); }
}  // namespace

Utf8Text MarkupEscaped(const Utf8Text& text) {
  std::string escaped;
  escaped.reserve(text.size());
  for (const char c : text.view()) {
    switch (c) {
      case '&':
        escaped += "&amp;";
        break;
      case '<':
        escaped += "&lt;";
        break;
      case '>':
        escaped += "&gt;";
        break;
      default:
        escaped += c;
    }
  }
  return Utf8Text(std::move(escaped));
}

NoticeText NoticeFor(const RoundNews& news) {
  const int rows = static_cast<int>(news.rows.size());
  const int newItems = rows - news.priceDrops;
  Text summary;
  if (newItems > 0) summary = IntToText(newItems) + "件新商品"_gbk;
  if (newItems > 0 && news.priceDrops > 0) summary += "，"_gbk;
  if (news.priceDrops > 0) summary += IntToText(news.priceDrops) + "件降价"_gbk;

  Text body;
  for (int i = 0; i < rows && i < kNoticeRows; ++i) {
    if (i > 0) body += "\n";
    body += "￥"_gbk + news.rows[i].price + " " + news.rows[i].title;
  }
  if (rows > kNoticeRows) body += "\n……共"_gbk + IntToText(rows) + "件"_gbk;
  return {GbkToUtf8(summary), MarkupEscaped(GbkToUtf8(body))};
}

// The signals of the notification service on our notifications: the default action invoked opens
// its round's item; a closed notification is forgotten.
struct NotifierSignals {
  static int OnActionInvoked(sd_bus_message* message, void* self, sd_bus_error*) {
    auto* notifier = static_cast<DesktopNotifier*>(self);
    std::uint32_t id = 0;
    const char* action = nullptr;
    if (sd_bus_message_read(message, "us", &id, &action) < 0) return 0;
    const auto found = notifier->openOnAction_.find(id);
    if (found != notifier->openOnAction_.end() && std::strcmp(action, "default") == 0) {
      OpenWithDesktop(found->second);
    }
    return 0;
  }

  static int OnClosed(sd_bus_message* message, void* self, sd_bus_error*) {
    std::uint32_t id = 0, reason = 0;
    if (sd_bus_message_read(message, "uu", &id, &reason) >= 0) {
      static_cast<DesktopNotifier*>(self)->openOnAction_.erase(id);
    }
    return 0;
  }
};

DesktopNotifier::~DesktopNotifier() { Disconnect(); }

bool DesktopNotifier::Connect() {
  int r = sd_bus_open_user(&bus_);
  if (r >= 0) r = sd_bus_set_method_call_timeout(bus_, kCallTimeoutUsec);
  if (r >= 0) {
    r = sd_bus_match_signal(bus_, &actionSlot_, nullptr, kPath, kInterface, "ActionInvoked",
                            &NotifierSignals::OnActionInvoked, this);
  }
  if (r >= 0) {
    r = sd_bus_match_signal(bus_, &closedSlot_, nullptr, kPath, kInterface, "NotificationClosed",
                            &NotifierSignals::OnClosed, this);
  }
  if (r < 0) {
    lastError_ = SystemError(r);
    Disconnect();
    return false;
  }
  return true;
}

void DesktopNotifier::Disconnect() {
  actionSlot_ = sd_bus_slot_unref(actionSlot_);
  closedSlot_ = sd_bus_slot_unref(closedSlot_);
  bus_ = sd_bus_close_unref(bus_);
  openOnAction_.clear();
}

NotifyStatus DesktopNotifier::Notify(const RoundNews& news) {
  if (news.rows.empty()) return NotifyStatus::kNothing;
  if (!bus_ && !Connect()) return NotifyStatus::kNoBus;

  const NoticeText text = NoticeFor(news);
  std::optional<Text> open;
  for (const NewsRow& row : news.rows) {
    if (OpenableAddress(row.address)) {
      open = row.address;
      break;
    }
  }
  const Utf8Text openLabel = GbkToUtf8("打开"_gbk);

  sd_bus_message* call = nullptr;
  sd_bus_message* reply = nullptr;
  sd_bus_error error{};  // SD_BUS_ERROR_NULL, without its C compound literal
  int r = sd_bus_message_new_method_call(bus_, &call, kService, kPath, kInterface, "Notify");
  if (r >= 0) {
    r = sd_bus_message_append(call, "susss", kProgramName, 0u, kIcon, text.summary.c_str(),
                              text.body.c_str());
  }
  if (r >= 0) {
    r = open ? sd_bus_message_append(call, "as", 2, "default", openLabel.c_str())
             : sd_bus_message_append(call, "as", 0);
  }
  if (r >= 0) r = sd_bus_message_append(call, "a{sv}", 1, "desktop-entry", "s", kDesktopEntry);
  if (r >= 0) r = sd_bus_message_append(call, "i", -1);
  if (r >= 0) r = sd_bus_call(bus_, call, kCallTimeoutUsec, &error, &reply);
  std::uint32_t id = 0;
  if (r >= 0) r = sd_bus_message_read(reply, "u", &id);
  if (r < 0) lastError_ = sd_bus_error_is_set(&error) ? error.name : SystemError(r);
  sd_bus_error_free(&error);
  sd_bus_message_unref(reply);
  sd_bus_message_unref(call);
  if (r < 0) {
    if (sd_bus_is_open(bus_) > 0) return NotifyStatus::kNoService;
    Disconnect();
    return NotifyStatus::kNoBus;
  }

  if (open) {
    openOnAction_[id] = *open;
    if (openOnAction_.size() > kRememberedNotices) openOnAction_.erase(openOnAction_.begin());
  }
  return NotifyStatus::kSent;
}

void DesktopNotifier::Process() {
  while (bus_) {
    const int r = sd_bus_process(bus_, nullptr);
    if (r < 0) {
      lastError_ = SystemError(r);
      Disconnect();
    }
    if (r <= 0) break;
  }
  ReapOpeners();
}

int DesktopNotifier::Fd() const { return bus_ ? sd_bus_get_fd(bus_) : -1; }

short DesktopNotifier::Events() const {
  const int events = bus_ ? sd_bus_get_events(bus_) : 0;
  return static_cast<short>(events > 0 ? events : 0);
}

std::uint64_t DesktopNotifier::TimeoutUsec() const {
  std::uint64_t usec = UINT64_MAX;
  if (bus_ && sd_bus_get_timeout(bus_, &usec) < 0) usec = UINT64_MAX;
  return usec;
}
