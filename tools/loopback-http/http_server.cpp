#include "loopback-http/http_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>

namespace loopback {
namespace {

// Every wait polls at this interval, so that Stop() is seen promptly.
constexpr int kTickMs = 20;
constexpr std::size_t kMaxConnections = 1000;
// After the answer, how long the client may take to close its end before the server does.
constexpr int kLingerMs = 2000;
// How long a reset waits after the last bytes, so that the client takes them in first.
constexpr int kBeforeResetMs = 100;

using Clock = std::chrono::steady_clock;

bool NamesClose(const std::optional<std::string>& connection) {
  return connection && EqualsIgnoreCase(*connection, "close");
}

// Waits until fd is readable (true), or false on a stop, an error or after timeoutMs (-1:
// no limit).
bool WaitReadable(int fd, int timeoutMs, const std::atomic<bool>& stopping) {
  auto until = Clock::now() + std::chrono::milliseconds(timeoutMs);
  while (!stopping) {
    pollfd p{fd, POLLIN, 0};
    int ready = ::poll(&p, 1, kTickMs);
    if (ready > 0) return true;
    if (ready < 0 && errno != EINTR) return false;
    if (timeoutMs >= 0 && Clock::now() >= until) return false;
  }
  return false;
}

// Parses the Content-Length value: digits only; refusal 400 for anything else, 413 above max.
bool ParseContentLength(std::string_view text, std::size_t max, std::size_t& length, int& refusal) {
  length = 0;
  for (char c : text) {
    if (c < '0' || c > '9') {
      refusal = 400;
      return false;
    }
    if (length > max) break;
    length = length * 10 + static_cast<std::size_t>(c - '0');
  }
  if (length > max) {
    refusal = 413;
    return false;
  }
  return true;
}

}  // namespace

HttpServer::HttpServer(Handler handler, ServerSettings settings)
    : handler_(std::move(handler)), settings_(std::move(settings)) {
  listenFd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (listenFd_ < 0) {
    error_ = std::string("socket: ") + std::strerror(errno);
    return;
  }
  int yes = 1;
  ::setsockopt(listenFd_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(static_cast<std::uint16_t>(settings_.port));
  socklen_t length = sizeof(address);
  if (::bind(listenFd_, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
      ::listen(listenFd_, 128) != 0 ||
      ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    error_ = "cannot listen on 127.0.0.1:" + std::to_string(settings_.port) + ": " +
             std::strerror(errno);
    ::close(listenFd_);
    listenFd_ = -1;
    return;
  }
  port_ = ntohs(address.sin_port);
  acceptThread_ = std::thread([this] { AcceptLoop(); });
}

HttpServer::~HttpServer() { Stop(); }

void HttpServer::Stop() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  stopped_.notify_all();
  if (acceptThread_.joinable()) acceptThread_.join();
  // The accept thread has ended, so no connection thread is added from here on.
  std::map<std::uint64_t, std::thread> threads;
  {
    std::lock_guard lock(mutex_);
    threads.swap(connections_);
    finished_.clear();
  }
  for (auto& [id, thread] : threads) thread.join();
  if (listenFd_ >= 0) {
    ::close(listenFd_);
    listenFd_ = -1;
  }
}

void HttpServer::AcceptLoop() {
  while (!stopping_) {
    JoinFinishedConnections();
    pollfd p{listenFd_, POLLIN, 0};
    if (::poll(&p, 1, kTickMs) <= 0) continue;
    int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) {
      if (errno == EMFILE || errno == ENFILE) Pause(10);
      continue;
    }
    std::lock_guard lock(mutex_);
    if (connections_.size() >= kMaxConnections) {
      ::close(fd);
      continue;
    }
    std::uint64_t id = nextConnection_++;
    try {
      connections_.emplace(id, std::thread([this, fd, id] {
                             Serve(fd);
                             std::lock_guard done(mutex_);
                             finished_.push_back(id);
                           }));
    } catch (...) {
      ::close(fd);
    }
  }
}

void HttpServer::JoinFinishedConnections() {
  std::vector<std::thread> ended;
  {
    std::lock_guard lock(mutex_);
    for (std::uint64_t id : finished_) {
      auto it = connections_.find(id);
      if (it == connections_.end()) continue;
      ended.push_back(std::move(it->second));
      connections_.erase(it);
    }
    finished_.clear();
  }
  for (std::thread& t : ended) t.join();
}

bool HttpServer::Pause(int ms) {
  std::unique_lock lock(mutex_);
  return !stopped_.wait_for(lock, std::chrono::milliseconds(ms),
                            [this] { return stopping_.load(); });
}

bool HttpServer::SendAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    if (stopping_) return false;
    pollfd p{fd, POLLOUT, 0};
    int ready = ::poll(&p, 1, kTickMs);
    if (ready < 0 && errno != EINTR) return false;
    if (ready <= 0) continue;
    ssize_t sent = ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
    if (sent < 0) {
      if (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(sent));
  }
  return true;
}

bool HttpServer::Receive(int fd, std::string& pending) {
  char chunk[65536];
  while (WaitReadable(fd, settings_.idleMs, stopping_)) {
    ssize_t got = ::recv(fd, chunk, sizeof(chunk), 0);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;
    pending.append(chunk, static_cast<std::size_t>(got));
    return true;
  }
  return false;
}

void HttpServer::HoldUntilGone(int fd) {
  char chunk[4096];
  while (WaitReadable(fd, -1, stopping_)) {
    ssize_t got = ::recv(fd, chunk, sizeof(chunk), 0);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return;
  }
}

std::optional<Request> HttpServer::ReadRequest(int fd, std::string& pending, int& refusal) {
  refusal = 0;
  std::optional<std::pair<std::size_t, std::size_t>> head;
  while (!(head = FindHeadEnd(pending))) {
    if (pending.size() > settings_.maxHeadBytes) {
      refusal = 431;
      return std::nullopt;
    }
    if (!Receive(fd, pending)) return std::nullopt;
  }
  auto [headEnd, bodyStart] = *head;
  std::optional<Request> request = ParseRequestHead(std::string_view(pending).substr(0, headEnd));
  if (!request) {
    refusal = 400;
    return std::nullopt;
  }
  std::size_t length = 0;
  if (!ParseContentLength(request->Header("Content-Length").value_or(""), settings_.maxBodyBytes,
                          length, refusal)) {
    return std::nullopt;
  }
  std::size_t total = bodyStart + length;
  while (pending.size() < total) {
    if (!Receive(fd, pending)) return std::nullopt;
  }
  request->raw = pending.substr(0, total);
  request->body = pending.substr(bodyStart, length);
  pending.erase(0, total);
  return request;
}

HttpServer::Ending HttpServer::Answer(int fd, const Request* request, const Response& response) {
  bool hasLength = FindHeader(response.headers, "Content-Length").has_value();
  std::string head = response.statusLine + "\r\n";
  for (const auto& [name, value] : response.headers)
    head.append(name).append(": ").append(value).append("\r\n");
  if (response.contentLength && !hasLength) {
    head += "Content-Length: " + std::to_string(response.body.size()) + "\r\n";
    hasLength = true;
  }
  head += "\r\n";
  std::string_view body = response.body;
  if (request != nullptr && request->method == "HEAD") body = {};
  auto cut = [&body](long bytes) {
    return body.substr(0, std::min(body.size(), static_cast<std::size_t>(bytes)));
  };

  if (response.stallMs < 0) {
    HoldUntilGone(fd);
    return Ending::kAbort;
  }
  if (response.stallMs > 0 && !Pause(response.stallMs)) return Ending::kAbort;
  if (response.resetAfterBodyBytes >= 0) {
    if (SendAll(fd, head)) SendAll(fd, cut(response.resetAfterBodyBytes));
    Pause(kBeforeResetMs);
    return Ending::kReset;
  }
  if (response.holdAfterBodyBytes >= 0) {
    if (SendAll(fd, head) && SendAll(fd, cut(response.holdAfterBodyBytes))) HoldUntilGone(fd);
    return Ending::kAbort;
  }
  if (response.closeAfterBodyBytes >= 0) {
    bool sent = SendAll(fd, head) && SendAll(fd, cut(response.closeAfterBodyBytes));
    return sent ? Ending::kGraceful : Ending::kAbort;
  }
  bool sent = SendAll(fd, head);
  if (response.trickleBytes > 0) {
    while (sent && !body.empty()) {
      std::string_view piece = cut(response.trickleBytes);
      sent = SendAll(fd, piece);
      body.remove_prefix(piece.size());
      if (sent && response.trickleIntervalMs < 0) {
        HoldUntilGone(fd);
        return Ending::kAbort;
      }
      sent = sent && Pause(response.trickleIntervalMs);
    }
  } else {
    sent = sent && SendAll(fd, body);
  }
  if (!sent) return Ending::kAbort;
  bool keepOpen = request != nullptr && hasLength && request->version == "HTTP/1.1" &&
                  !NamesClose(request->Header("Connection")) &&
                  !NamesClose(FindHeader(response.headers, "Connection"));
  return keepOpen ? Ending::kKeepOpen : Ending::kGraceful;
}

void HttpServer::Finish(int fd, Ending ending) {
  if (ending == Ending::kGraceful) {
    // Half-close and wait for the client's end, so unread request bytes cause no reset.
    ::shutdown(fd, SHUT_WR);
    auto until = Clock::now() + std::chrono::milliseconds(kLingerMs);
    char chunk[4096];
    while (Clock::now() < until && WaitReadable(fd, kLingerMs, stopping_)) {
      if (::recv(fd, chunk, sizeof chunk, 0) <= 0) break;
    }
  } else if (ending == Ending::kReset) {
    linger abort{1, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_LINGER, &abort, sizeof(abort));
  }
  ::close(fd);
}

void HttpServer::Serve(int fd) {
  std::string pending;
  Ending ending = Ending::kAbort;
  try {
    do {
      int refusal = 0;
      std::optional<Request> request = ReadRequest(fd, pending, refusal);
      if (request) {
        ending = Answer(fd, &*request, handler_(*request));
      } else if (refusal != 0) {
        Response answer;
        if (settings_.refusal) {
          answer = settings_.refusal(refusal);
        } else {
          answer.statusLine = StatusLine(refusal);
          answer.headers = {{"Connection", "close"}};
        }
        ending = Answer(fd, nullptr, answer);
      } else {
        ending = Ending::kAbort;
      }
    } while (ending == Ending::kKeepOpen);
  } catch (...) {
    ending = Ending::kAbort;
  }
  Finish(fd, ending);
}

}  // namespace loopback
