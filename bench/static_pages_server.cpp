// A static HTTP server for the harvest benchmark: every page is read from disk once, at start,
// and each answer is one prebuilt block (status line, headers, body) written from memory, so
// the time measured is the client's and not the server's. It answers absolute-form requests, as
// the target of a proxy, and origin-form ones by path; every connection is closed after its
// answer ("Connection: close"), like the sample marketplace. Loopback only; one client at a time.
// Usage: static_pages_server INDEX PORT_FILE
//   INDEX: one page a line, "address<TAB>file" (a file path relative to INDEX's folder).
//   The port the server listens on (chosen by the system) is written to PORT_FILE.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <string_view>
#include <unordered_map>

namespace {

std::string Answer(int status, std::string_view reason, std::string_view body) {
  std::string answer = "HTTP/1.1 " + std::to_string(status) + " " + std::string(reason) +
                       "\r\n"
                       "Content-Type: text/html; charset=gbk\r\n"
                       "Content-Length: " +
                       std::to_string(body.size()) +
                       "\r\n"
                       "Cache-Control: no-cache\r\n"
                       "Connection: close\r\n\r\n";
  answer.append(body);
  return answer;
}

// The request target of a request head: "http://host/path" or "/path".
std::string_view TargetOf(std::string_view head) {
  const std::size_t start = head.find(' ');
  if (start == std::string_view::npos) return {};
  const std::size_t end = head.find(' ', start + 1);
  if (end == std::string_view::npos) return {};
  return head.substr(start + 1, end - start - 1);
}

// The path and query of an absolute-form target; an origin-form target as it is.
std::string_view PathOf(std::string_view target) {
  if (target.substr(0, 7) != "http://") return target;
  const std::size_t slash = target.find('/', 7);
  return slash == std::string_view::npos ? std::string_view("/") : target.substr(slash);
}

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: static_pages_server INDEX PORT_FILE\n");
    return 2;
  }
  const std::string index = argv[1];
  const std::string folder = index.substr(0, index.rfind('/') + 1);
  std::unordered_map<std::string, std::string> byAddress, byPath;
  std::ifstream lines(index);
  for (std::string line; std::getline(lines, line);) {
    const std::size_t tab = line.find('\t');
    if (tab == std::string::npos) continue;
    std::ifstream file(folder + line.substr(tab + 1), std::ios::binary);
    if (!file) {
      std::fprintf(stderr, "static_pages_server: cannot read %s\n", line.c_str() + tab + 1);
      return 1;
    }
    const std::string body{std::istreambuf_iterator<char>(file), {}};
    const std::string address = line.substr(0, tab);
    byPath[std::string(PathOf(address))] = Answer(200, "OK", body);
    byAddress[address] = Answer(200, "OK", body);
  }
  const std::string notFound = Answer(404, "Not Found", "not found");

  const int listener = socket(AF_INET, SOCK_STREAM, 0);
  const int on = 1;
  setsockopt(listener, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  if (bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      listen(listener, 64) != 0 ||
      getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    std::perror("static_pages_server");
    return 1;
  }
  {
    std::ofstream portFile(argv[2]);
    portFile << ntohs(address.sin_port) << "\n";
  }
  std::signal(SIGPIPE, SIG_IGN);

  std::string head;
  char buffer[8192];
  for (;;) {
    const int client = accept(listener, nullptr, nullptr);
    if (client < 0) continue;
    setsockopt(client, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    head.clear();
    while (head.find("\r\n\r\n") == std::string::npos && head.size() < 65536) {
      const ssize_t n = recv(client, buffer, sizeof buffer, 0);
      if (n <= 0) break;
      head.append(buffer, static_cast<std::size_t>(n));
    }
    const std::string target(TargetOf(head));
    const std::string* answer = &notFound;
    if (auto found = byAddress.find(target); found != byAddress.end()) {
      answer = &found->second;
    } else if (auto onPath = byPath.find(std::string(PathOf(target))); onPath != byPath.end()) {
      answer = &onPath->second;
    }
    WriteAll(client, *answer);
    shutdown(client, SHUT_WR);
    close(client);
  }
}
