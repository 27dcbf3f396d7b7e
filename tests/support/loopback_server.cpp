#include "support/loopback_server.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>

namespace loopback {
namespace {

// A request head larger than this is not a request our clients send.
constexpr size_t kMaxHeadBytes = 1 << 20;

}  // namespace

Server::Server() : Server([](const RecordedRequest&) { return ScriptedResponse(); }) {}

Server::Server(Handler handler) : handler_(std::move(handler)) {
  ServerSettings settings;
  settings.maxHeadBytes = kMaxHeadBytes;
  server_ = std::make_unique<HttpServer>(
      [this](const RecordedRequest& request) { return Answer(request); }, settings);
}

Server::~Server() { Stop(); }

std::string Server::BaseUrl() const { return "http://127.0.0.1:" + std::to_string(port()); }

ScriptedResponse Server::Answer(const RecordedRequest& request) {
  Handler handler;
  {
    std::lock_guard lock(mutex_);
    requests_.push_back(request);
    handler = handler_;
  }
  return handler(request);
}

void Server::SetHandler(Handler handler) {
  std::lock_guard lock(mutex_);
  handler_ = std::move(handler);
}

void Server::SetResponse(ScriptedResponse response) {
  SetHandler([response = std::move(response)](const RecordedRequest&) { return response; });
}

std::vector<RecordedRequest> Server::Requests() const {
  std::lock_guard lock(mutex_);
  return requests_;
}

size_t Server::RequestCount() const {
  std::lock_guard lock(mutex_);
  return requests_.size();
}

RefusingPort::RefusingPort() {
  fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof(address);
  if (fd_ >= 0 && ::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0 &&
      ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
    port_ = ntohs(address.sin_port);
  }
}

RefusingPort::~RefusingPort() {
  if (fd_ >= 0) ::close(fd_);
}

std::string RefusingPort::BaseUrl() const { return "http://127.0.0.1:" + std::to_string(port_); }

void ClearProxyEnvironment() {
  for (const char* name : {"http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY", "all_proxy",
                           "ALL_PROXY", "no_proxy", "NO_PROXY"}) {
    ::unsetenv(name);
  }
}

}  // namespace loopback
