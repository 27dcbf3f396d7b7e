// The fault switches: --fault KIND[=VALUE][@PATHPREFIX], each for the requests whose path and
// query begin with the prefix (every request without one).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "page_answer.h"

enum class FaultKind {
  kLatency,       // latency=MS: wait before answering
  kStall,         // read the request, then send nothing
  kStallBody,     // send the head and half the body, then nothing
  kReset,         // send the head and half the body, then reset the connection
  kShortBody,     // send the head and half the body, then close: shorter than announced
  kStatus,        // status=CODE: that status with an error page
  kStatusPage,    // status-page=CODE: that status with the page as ever (items and all)
  kRedirectLoop,  // 302 to the very address asked for, again and again
  kEmpty,         // 200 with no body
  kGarbage,       // 200 with random bytes
  kOversize,      // the page padded to about 20 MiB
  kCharset,       // charset=NAME declared in Content-Type
  kNoCharset,     // no charset in Content-Type
  kPageCount,     // pagecount=N: the clearance feed announces N pages
};

struct Fault {
  FaultKind kind;
  std::string value;   // as given after "=", checked by the kind's rule
  std::string prefix;  // after "@"; empty: every request
};

// ParseFault: one switch value, or nothing with error set. Example: ParseFault("status=503@/ten",
// e) gives kind kStatus, value "503", prefix "/ten".
std::optional<Fault> ParseFault(std::string_view text, std::string& error);

// ListFaultKinds: the kinds' names for the usage text, e.g. "latency=MS stall ...".
std::string ListFaultKinds();

// SelectFaults: the faults whose prefix begins origin (path and query), in the order given.
std::vector<const Fault*> SelectFaults(const std::vector<Fault>& faults, std::string_view origin);

// FindAnnouncedPages: the value of the last pagecount fault, or empty.
std::string FindAnnouncedPages(const std::vector<const Fault*>& faults);

// ShapeAnswer: applies the status, body and header faults to answer in the order given
// (status, status-page, redirect-loop, empty, garbage, oversize, charset, nocharset); origin is
// the path and query asked for. Garbage is the same bytes for the same
// seed and origin.
void ShapeAnswer(PageAnswer& answer, const std::vector<const Fault*>& faults, std::uint64_t seed,
                 std::string_view origin);

// How the answer goes out.
enum class SendMode { kWhole, kStall, kStallBody, kReset, kShortBody };
struct Delivery {
  int latencyMs = 0;                 // the sum of the latency faults
  SendMode mode = SendMode::kWhole;  // the first of stall, stall-body, reset and short-body
};

// ChooseDelivery: the latency and send mode the faults ask for.
Delivery ChooseDelivery(const std::vector<const Fault*>& faults);

// BuildErrorPage: the small GBK page that goes with an error status. Example: BuildErrorPage(404).
PageAnswer BuildErrorPage(int status);
