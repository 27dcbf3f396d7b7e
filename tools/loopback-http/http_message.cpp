#include "loopback-http/http_message.h"

#include <cstdio>

namespace loopback {
namespace {

char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

std::string_view TrimBlanks(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) {
    s.remove_suffix(1);
  }
  return s;
}

// Splits an absolute-form target into scheme, host and origin; false for any other form.
bool SplitAbsoluteTarget(std::string_view target, Request& request) {
  std::size_t colon = target.find("://");
  if (colon == std::string_view::npos || colon == 0) return false;
  std::string_view scheme = target.substr(0, colon);
  if (!EqualsIgnoreCase(scheme, "http") && !EqualsIgnoreCase(scheme, "https")) return false;
  std::string_view rest = target.substr(colon + 3);
  std::size_t end = rest.find_first_of("/?");
  request.scheme.clear();
  for (char c : scheme) request.scheme += LowerAscii(c);
  request.host.assign(rest.substr(0, end));
  if (end == std::string_view::npos) {
    request.origin = "/";
  } else if (rest[end] == '?') {
    request.origin = "/" + std::string(rest.substr(end));
  } else {
    request.origin.assign(rest.substr(end));
  }
  return !request.host.empty();
}

}  // namespace

std::optional<std::string> Request::Header(std::string_view name) const {
  return FindHeader(headers, name);
}

std::string_view Request::Query() const {
  std::string_view o = origin;
  std::size_t q = o.find('?');
  return q == std::string_view::npos ? std::string_view() : o.substr(q + 1);
}

Response Ok(std::string body, HeaderList headers) {
  Response response;
  response.body = std::move(body);
  response.headers = std::move(headers);
  return response;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
  }
  return true;
}

std::optional<std::string> FindHeader(const HeaderList& headers, std::string_view name) {
  for (const auto& [n, v] : headers) {
    if (EqualsIgnoreCase(n, name)) return v;
  }
  return std::nullopt;
}

std::optional<std::pair<std::size_t, std::size_t>> FindHeadEnd(std::string_view bytes) {
  if (std::size_t end = bytes.find("\r\n\r\n"); end != std::string_view::npos) {
    return std::pair{end, end + 4};
  }
  if (std::size_t end = bytes.find("\n\n"); end != std::string_view::npos) {
    return std::pair{end, end + 2};
  }
  return std::nullopt;
}

std::optional<Request> ParseRequestHead(std::string_view head) {
  Request request;
  std::size_t eol = head.find('\n');
  std::string_view line = head.substr(0, eol);
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  request.requestLine.assign(line);
  line = TrimBlanks(line);
  std::size_t sp1 = line.find(' ');
  std::size_t sp2 = line.rfind(' ');
  if (sp1 == std::string_view::npos || sp2 == sp1) return std::nullopt;
  request.method.assign(line.substr(0, sp1));
  request.target.assign(TrimBlanks(line.substr(sp1 + 1, sp2 - sp1 - 1)));
  request.version.assign(line.substr(sp2 + 1));
  if (request.method.empty() || request.target.empty() || !request.version.starts_with("HTTP/")) {
    return std::nullopt;
  }
  if (request.target.front() == '/') {
    request.origin = request.target;
  } else if (!SplitAbsoluteTarget(request.target, request)) {
    return std::nullopt;
  }
  while (eol != std::string_view::npos) {
    std::size_t start = eol + 1;
    eol = head.find('\n', start);
    std::string_view h = head.substr(start, eol == std::string_view::npos ? eol : eol - start);
    if (!h.empty() && h.back() == '\r') h.remove_suffix(1);
    std::size_t colon = h.find(':');
    if (colon == std::string_view::npos) continue;
    request.headers.emplace_back(std::string(TrimBlanks(h.substr(0, colon))),
                                 std::string(TrimBlanks(h.substr(colon + 1))));
  }
  if (request.host.empty()) request.host = request.Header("Host").value_or("");
  return request;
}

std::string_view ReasonPhrase(int status) {
  switch (status) {
    case 200:
      return "OK";
    case 204:
      return "No Content";
    case 301:
      return "Moved Permanently";
    case 302:
      return "Found";
    case 304:
      return "Not Modified";
    case 400:
      return "Bad Request";
    case 403:
      return "Forbidden";
    case 404:
      return "Not Found";
    case 405:
      return "Method Not Allowed";
    case 408:
      return "Request Timeout";
    case 413:
      return "Payload Too Large";
    case 429:
      return "Too Many Requests";
    case 431:
      return "Request Header Fields Too Large";
    case 500:
      return "Internal Server Error";
    case 502:
      return "Bad Gateway";
    case 503:
      return "Service Unavailable";
    case 504:
      return "Gateway Timeout";
    default:
      return "Unknown";
  }
}

std::string StatusLine(int status) {
  char code[16];
  std::snprintf(code, sizeof code, "%03d", status);
  return "HTTP/1.1 " + std::string(code) + " " + std::string(ReasonPhrase(status));
}

std::optional<std::string_view> QueryValue(std::string_view query, std::string_view key) {
  while (true) {
    std::size_t amp = query.find('&');
    std::string_view pair = query.substr(0, amp);
    std::size_t eq = pair.find('=');
    if (pair.substr(0, eq) == key) {
      return eq == std::string_view::npos ? std::string_view() : pair.substr(eq + 1);
    }
    if (amp == std::string_view::npos) return std::nullopt;
    query.remove_prefix(amp + 1);
  }
}

}  // namespace loopback
