// Whether a request's answer was a whole page, and if not, why: what the plain fetch and the
// scripted request report beside the body they give.
#pragma once

#include "text/text.h"

// Why an answer is not a whole page; kWhole when it is.
enum class FetchFailure {
  kWhole,             // the transfer ended without error, within the cap, status under 400
  kUnresolved,        // the host's (or the proxy's) name was not resolved
  kRefused,           // the connection was refused
  kUnreachable,       // no connection for another reason (no route, network down)
  kTimedOut,          // connecting, a stall or the whole transfer ran past its limit
  kReset,             // the connection broke in the middle (reset, broken pipe)
  kShortBody,         // the body ended before the length it announced
  kNoAnswer,          // the server closed the connection without a byte of answer
  kBadAnswer,         // an answer that is no HTTP, or a head over its limit
  kCutAtCap,          // the body ran past kMaxBodyBytes and was cut there
  kTooManyRedirects,  // more redirects than are followed
  kRefusedScheme,     // an address, or a redirect, to a scheme other than http and https
  kBadAddress,        // an address that cannot be parsed
  kStatus,            // the final status was 400 or more
  kOther,             // any other failed transfer
  kAborted,           // ended by AbortRequests (request_abort.h): no page was wanted any more
};

struct FetchOutcome {
  FetchFailure failure = FetchFailure::kWhole;
  long status = 0;  // the final response's status; 0 when no response arrived

  bool Whole() const { return failure == FetchFailure::kWhole; }
};

// FailureReason: why the answer was not whole, in a few plain words of ours (GBK), such as
// "连接被拒绝" or "HTTP 500" (a status by its number only); the empty text for a whole page, and
// for an aborted request, which a program that is ending does not report.
Text FailureReason(const FetchOutcome& outcome);
