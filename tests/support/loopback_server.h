// The tests' HTTP server on 127.0.0.1: the shared loopback server (loopback-http) with a
// scripted answer that a test may change at any time, and a record of each request exactly as it
// arrived. It listens on a port the system picks and answers with a scripted response: status
// line, headers, body, and optionally a stall, a slow trickle or a connection reset in the
// middle of the body. Requests in absolute form (what a client sends to a proxy) are served and
// recorded like any other, so the same server stands in for a proxy. Nothing but 127.0.0.1 is
// ever bound or contacted.
#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "loopback-http/http_server.h"

namespace loopback {

// One request as it reached the server (see loopback-http/http_message.h).
using RecordedRequest = Request;
// How to answer one request.
using ScriptedResponse = Response;

class Server {
 public:
  using Handler = std::function<ScriptedResponse(const RecordedRequest&)>;

  // Starts listening on 127.0.0.1 at once; every request gets the handler's answer
  // (an empty 200 response until one is set).
  Server();
  explicit Server(Handler handler);
  ~Server();  // Stop()
  Server(const Server&) = delete;
  Server& operator=(const Server&) = delete;

  // The port the system chose; 0 when listening failed.
  int port() const { return server_->port(); }
  // "http://127.0.0.1:<port>"
  std::string BaseUrl() const;

  void SetHandler(Handler handler);
  // Every request gets this one response.
  void SetResponse(ScriptedResponse response);

  // The requests seen so far, in the order their heads were complete.
  std::vector<RecordedRequest> Requests() const;
  size_t RequestCount() const;

  // Stops accepting, wakes every stalled or trickling answer, closes every connection and
  // joins all threads. Idempotent.
  void Stop() { server_->Stop(); }

 private:
  ScriptedResponse Answer(const RecordedRequest& request);

  mutable std::mutex mutex_;
  Handler handler_;
  std::vector<RecordedRequest> requests_;
  std::unique_ptr<HttpServer> server_;  // last: its threads use the members above
};

// A port on 127.0.0.1 that refuses connections: bound but never listening, held while the
// object lives, so that no other server takes it meanwhile.
class RefusingPort {
 public:
  RefusingPort();
  ~RefusingPort();
  RefusingPort(const RefusingPort&) = delete;
  RefusingPort& operator=(const RefusingPort&) = delete;
  // "http://127.0.0.1:<port>"
  std::string BaseUrl() const;

 private:
  int fd_ = -1;
  int port_ = 0;
};

// ClearProxyEnvironment: unsets the proxy variables libcurl reads (http_proxy, https_proxy,
// all_proxy, no_proxy and their upper-case forms), so that requests to 127.0.0.1 go straight
// to the test's server. Call it before any request thread runs.
void ClearProxyEnvironment();

}  // namespace loopback
