// An HTTP/1.x request as a loopback server reads it and the answer it sends back, with the ways
// an answer can go wrong on the wire (a stall, a trickle, a reset or a hold in the middle).
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace loopback {

using HeaderList = std::vector<std::pair<std::string, std::string>>;

// One request as it reached the server.
struct Request {
  std::string raw;              // every byte of the request: head and body
  std::string requestLine;      // "GET /a?b=1 HTTP/1.0"
  std::string method;           // "GET"
  std::string target;           // "/a?b=1", or "http://host.example/a?b=1" in absolute form
  std::string version;          // "HTTP/1.0"
  std::string scheme = "http";  // from the absolute form, in lower case, else "http"
  std::string host;             // from the absolute form, else the Host header; may be empty
  std::string origin;           // path and query as in the origin form: "/a?b=1"
  HeaderList headers;           // in the order sent, names and values trimmed
  std::string body;             // the Content-Length bytes after the head

  // Header: the value of the first header of that name (letter case ignored), or nullopt.
  // Example: request.Header("user-agent") finds "User-Agent: x" and gives "x".
  std::optional<std::string> Header(std::string_view name) const;

  // Path: the target in origin form, path and query: "/a?b=1" for both "/a?b=1" and
  // "http://h.example/a?b=1".
  const std::string& Path() const { return origin; }

  // Query: what follows the first "?" of the origin: "b=1"; empty without one.
  std::string_view Query() const;
};

// How to answer one request: the message and the way it goes out. Tests write it in
// positional form, so a new field goes at the end.
struct Response {
  std::string statusLine = "HTTP/1.1 200 OK";
  HeaderList headers;
  std::string body;  // not sent in answer to HEAD
  // Adds "Content-Length: <body size>" unless headers already name one. Without it the body
  // runs to the end of the connection, which the server then closes.
  bool contentLength = true;
  // Waits this long before sending anything; -1 sends nothing until the client leaves or the
  // server stops.
  int stallMs = 0;
  // Sends the head and this many body bytes, then resets the connection (TCP RST).
  long resetAfterBodyBytes = -1;
  // Sends the body in pieces of this many bytes with a pause after each; a pause of -1 sends
  // nothing after the first piece until the server stops (a stall in the middle of the body).
  int trickleBytes = 0;
  int trickleIntervalMs = 0;
  // Sends the head and this many body bytes, then nothing more until the client leaves or the
  // server stops.
  long holdAfterBodyBytes = -1;
  // Sends the head and this many body bytes, then closes the connection in the ordinary way:
  // a body shorter than the length it announced.
  long closeAfterBodyBytes = -1;
};

// Ok: a 200 response with the given body and headers.
Response Ok(std::string body, HeaderList headers = {});

// EqualsIgnoreCase: a == b with ASCII letters of either case alike.
// Example: EqualsIgnoreCase("Content-Length", "content-length").
bool EqualsIgnoreCase(std::string_view a, std::string_view b);

// FindHeader: the value of the first header of that name (letter case ignored), or nullopt.
std::optional<std::string> FindHeader(const HeaderList& headers, std::string_view name);

// FindHeadEnd: where the head of the request at the start of bytes ends (at its empty line, CR
// LF or bare LF line ends) and where its body starts; nullopt while the empty line has not come.
// Example: FindHeadEnd("GET / HTTP/1.0\r\n\r\nx") gives {14, 18}.
std::optional<std::pair<std::size_t, std::size_t>> FindHeadEnd(std::string_view bytes);

// ParseRequestHead: the request line and header lines of head (up to, not including, the empty
// line; CR LF or bare LF line ends), or nothing when the request line is malformed: no method,
// no "HTTP/" version, or a target neither in origin form nor an absolute http(s) address.
// Example: ParseRequestHead("GET http://daily.market.example/ten.htm HTTP/1.1") gives host
// "daily.market.example" and origin "/ten.htm".
std::optional<Request> ParseRequestHead(std::string_view head);

// ReasonPhrase: the usual phrase of a status code. Example: ReasonPhrase(404) == "Not Found".
std::string_view ReasonPhrase(int status);

// StatusLine: "HTTP/1.1", the code in three digits and its phrase. Example: StatusLine(503) ==
// "HTTP/1.1 503 Service Unavailable".
std::string StatusLine(int status);

// QueryValue: the value of the first key=value pair of query with that key, not decoded;
// nothing when the key is absent. Example: QueryValue("&u=jiu/all/3", "u") == "jiu/all/3".
std::optional<std::string_view> QueryValue(std::string_view query, std::string_view key);

}  // namespace loopback
