#include "options.h"

#include <cerrno>
#include <cstdlib>
#include <string_view>

namespace {

bool ParseNumber(std::string_view v, unsigned long long max, unsigned long long& out) {
  if (v.empty() || v.size() > 20) return false;
  for (char c : v) {
    if (c < '0' || c > '9') return false;
  }
  errno = 0;
  out = std::strtoull(std::string(v).c_str(), nullptr, 10);
  return errno == 0 && out <= max;
}

struct Switch {
  const char* name;
  bool takesValue;
  const char* shown;
  bool (*apply)(Options&, std::string_view, std::string&);
};

constexpr Switch kSwitches[] = {
    {"--port", true, "--port N",
     [](Options& o, std::string_view v, std::string& e) {
       unsigned long long n = 0;
       if (!ParseNumber(v, 65535, n)) {
         e = "--port takes 0 to 65535";
         return false;
       }
       o.port = static_cast<int>(n);
       return true;
     }},
    {"--port-file", true, "--port-file FILE",
     [](Options& o, std::string_view v, std::string&) {
       o.portFile = v;
       return true;
     }},
    {"--seed", true, "--seed N",
     [](Options& o, std::string_view v, std::string& e) {
       unsigned long long n = 0;
       if (!ParseNumber(v, ~0ULL, n)) {
         e = "--seed takes an unsigned number";
         return false;
       }
       o.seed = n;
       return true;
     }},
    {"--log", true, "--log FILE",
     [](Options& o, std::string_view v, std::string&) {
       o.log = v;
       return true;
     }},
    {"--version-answer", true, "--version-answer TEXT",
     [](Options& o, std::string_view v, std::string&) {
       o.versionAnswer = v;
       return true;
     }},
    {"--fault", true, "--fault KIND[=VALUE][@PATHPREFIX]",
     [](Options& o, std::string_view v, std::string& e) {
       std::optional<Fault> f = ParseFault(v, e);
       if (f) o.faults.push_back(*f);
       return f.has_value();
     }},
    {"--feed-pages", true, "--feed-pages N",
     [](Options& o, std::string_view v, std::string& e) {
       unsigned long long n = 0;
       if (!ParseNumber(v, 100000, n) || n == 0) {
         e = "--feed-pages takes 1 to 100000";
         return false;
       }
       o.feedPages = static_cast<int>(n);
       return true;
     }},
    {"--feed-records", true, "--feed-records N",
     [](Options& o, std::string_view v, std::string& e) {
       unsigned long long n = 0;
       if (!ParseNumber(v, 100000, n) || n == 0) {
         e = "--feed-records takes 1 to 100000";
         return false;
       }
       o.feedRecords = static_cast<int>(n);
       return true;
     }},
    {"--shift-every", true, "--shift-every N",
     [](Options& o, std::string_view v, std::string& e) {
       unsigned long long n = 0;
       if (!ParseNumber(v, 100000, n) || n == 0) {
         e = "--shift-every takes 1 to 100000";
         return false;
       }
       o.shiftEvery = static_cast<int>(n);
       return true;
     }},
    {"--print-items", false, "--print-items",
     [](Options& o, std::string_view, std::string&) {
       o.printItems = true;
       return true;
     }},
    {"--seed-pages", false, "--seed-pages",
     [](Options& o, std::string_view, std::string&) {
       o.seedPages = true;
       return true;
     }},
    {"--print-channel-pages", false, "--print-channel-pages",
     [](Options& o, std::string_view, std::string&) {
       o.printChannelPages = true;
       return true;
     }},
    {"--help", false, "--help",
     [](Options& o, std::string_view, std::string&) {
       o.help = true;
       return true;
     }},
};

}  // namespace

bool ParseOptions(int argc, char** argv, Options& options, std::string& error) {
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    std::size_t eq = arg.find('=');
    std::string_view name = arg.substr(0, eq);
    const Switch* found = nullptr;
    for (const Switch& s : kSwitches) {
      if (name == s.name) found = &s;
    }
    if (found == nullptr) {
      error = "unknown option: " + std::string(arg);
      return false;
    }
    std::string_view value;
    if (found->takesValue) {
      if (eq != std::string_view::npos) {
        value = arg.substr(eq + 1);
      } else if (i + 1 < argc) {
        value = argv[++i];
      } else {
        error = std::string(found->name) + " needs a value";
        return false;
      }
    } else if (eq != std::string_view::npos) {
      error = std::string(found->name) + " takes no value";
      return false;
    }
    if (!found->apply(options, value, error)) return false;
  }
  return true;
}

std::string FormatUsage() {
  std::string out = "usage: sample-market";
  for (const Switch& s : kSwitches) out += std::string(" [") + s.shown + "]";
  out +=
      "\n  fault kinds: " + ListFaultKinds() +
      "\n  A fault applies to the requests whose path and query begin with PATHPREFIX, to all\n"
      "  without one; --fault may be repeated.\n"
      "  --feed-pages makes every category's feed announce and hold N pages; --feed-records puts\n"
      "  N records on each page, all of them plausible.\n"
      "  --log appends a line per request: METHOD, URL, VERSION, then each header, TAB-separated.\n"
      "  Serves the sample marketplace on 127.0.0.1; prints \"port N\" first.\n"
      "  --shift-every N changes the offer over time: every Nth request of a channel's list\n"
      "  page shifts its items, so that some are new and some cheaper than before.\n"
      "  --seed-pages serves the channels' list pages without their frame and with their first\n"
      "  few items only: whole items and the page's end in a few kilobytes, seeds for fuzzing.\n"
      "  --print-items prints every generated item (UTF-8, TAB-separated) and exits.\n"
      "  --print-channel-pages prints the address of every deal channel's list page with items,\n"
      "  one a line, and exits.\n";
  return out;
}
