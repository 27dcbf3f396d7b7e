// The loopback HTTP server both the tests and the sample marketplace stand on: it listens on
// 127.0.0.1 only, serves every connection on a thread of its own, reads requests in origin and
// absolute form (what a client sends to a proxy), HTTP/1.0 and 1.1, and sends each answer the
// way the Response asks: whole, late, trickled, cut by a reset or held in the middle. A
// connection stays open for the next request only when the request is HTTP/1.1, the answer has
// a length and neither names "Connection: close". Nothing but 127.0.0.1 is ever bound.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "loopback-http/http_message.h"

namespace loopback {

struct ServerSettings {
  int port = 0;                                       // 0: the system chooses
  std::size_t maxHeadBytes = std::size_t{64} * 1024;  // a longer request head is answered with 431
  std::size_t maxBodyBytes =
      std::size_t{8} * 1024 * 1024;  // a longer Content-Length is answered with 413
  // A client that sends nothing for this long while a request is due is dropped; -1: never.
  int idleMs = -1;
  // The answer to a request that cannot be read: 400 (malformed), 413 or 431. Without one, the
  // status line alone with "Connection: close".
  std::function<Response(int status)> refusal;
};

class HttpServer {
 public:
  using Handler = std::function<Response(const Request&)>;

  // Starts listening on 127.0.0.1 at once; each request gets handler's answer, called on the
  // request's connection thread.
  explicit HttpServer(Handler handler, ServerSettings settings = {});
  ~HttpServer();  // Stop()
  HttpServer(const HttpServer&) = delete;
  HttpServer& operator=(const HttpServer&) = delete;

  // The port listened on; 0 when listening failed, and then error() says why.
  int port() const { return port_; }
  const std::string& error() const { return error_; }

  // Stops accepting, wakes every stalled or held answer, closes every connection and joins all
  // threads. Idempotent.
  void Stop();

 private:
  enum class Ending { kKeepOpen, kGraceful, kReset, kAbort };

  void AcceptLoop();
  void JoinFinishedConnections();
  void Serve(int fd);
  std::optional<Request> ReadRequest(int fd, std::string& pending, int& refusal);
  Ending Answer(int fd, const Request* request, const Response& response);
  void Finish(int fd, Ending ending);
  // Reads more bytes into pending; false at the end of the connection, an error, a stop or
  // when the client is idle too long.
  bool Receive(int fd, std::string& pending);
  // Sends nothing until the client closes the connection or the server stops.
  void HoldUntilGone(int fd);
  // Sleeps ms unless the server stops first; false when it stopped.
  bool Pause(int ms);
  bool SendAll(int fd, std::string_view bytes);

  Handler handler_;
  ServerSettings settings_;
  int listenFd_ = -1;
  int port_ = 0;
  std::string error_;
  std::atomic<bool> stopping_{false};
  std::thread acceptThread_;

  std::mutex mutex_;
  std::condition_variable stopped_;
  std::uint64_t nextConnection_ = 0;
  std::map<std::uint64_t, std::thread> connections_;
  std::vector<std::uint64_t> finished_;  // connections whose thread has ended, still to join
};

}  // namespace loopback
