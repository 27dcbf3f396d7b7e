// What the marketplace answers a request with, before it goes on the wire.
#pragma once

#include <string>

struct PageAnswer {
  int status = 200;
  std::string contentType;  // empty: no Content-Type header
  std::string body;
  std::string location = {};  // empty: no Location header
};
