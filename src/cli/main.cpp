// deal-harvester-cli: a harvest without the window, on the same procedures. It creates the
// controls in their start-up states, applies its options to them as a user would, runs, waits
// and prints the rows (stdout: TSV, JSON Lines with --json, CSV with --csv) and the activity log
// (stderr), UTF-8. The watch sub-commands make such a harvest round after round (watch_loop.h).
// -h/--help prints the usage, --version the version; both exit 0 before anything else. The
// sub-commands and the options are tables: they drive the parsing, the usage line and the help
// alike.
#include <curl/curl.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "cli_options.h"
#include "controls/controls.h"
#include "deals/deal_run.h"
#include "harvest_round.h"
#include "output/json_lines.h"
#include "output/row_output.h"
#include "project/version.h"
#include "results/failed_pages.h"
#include "text/gbk.h"
#include "text/gbk_literal.h"
#include "text/text_pieces.h"
#include "watch/every_duration.h"
#include "watch_loop.h"

namespace {

// A sub-command's bits, and an option's: a sub-command takes the options that share a bit with
// it (one with several bits takes the options of each).
enum Scope : unsigned {
  kDeals = 1,      // deals
  kClearance = 2,  // clearance PANEL
  kEither = kDeals | kClearance,
  kAtOnce = 4,   // answered wherever it stands outside an option's value, before anything else
  kWatch = 8,    // watch deals, watch clearance PANEL
  kNeeded = 16,  // an option every sub-command that takes it must be given
};

struct SubCommand {
  const char* name;     // its words, as the command line spells them
  const char* operand;  // "PANEL" when a clearance panel follows the name, or nullptr
  unsigned scope;       // its Scope bits
  const char* help;
};

// An option of the command line. Options of one group exclude each other; the usage line shows
// them as one choice. A help text's further lines are indented under its first.
struct OptionRow {
  const char* name;
  const char* alias;  // a short spelling, or nullptr
  const char* value;  // what its value is called, or nullptr for a switch
  unsigned scope;     // the Scope bits of the sub-commands that take it
  const char* group;  // nullptr, or the name of its group of exclusive options
  const char* help;
  // Sets what the option says in o; value is the option's value (empty for a switch). May end
  // the program: a usage error, or an answer such as the help.
  void (*take)(Options& o, const std::string& value);
};

[[noreturn]] void UsageError(const std::string& why);
[[noreturn]] void PrintHelp();
bool IsWholeNumber(const std::string& s, bool allowPoint);

constexpr SubCommand kSubCommands[] = {
    {"deals", nullptr, kDeals, "harvest the deal channels (all of them unless --channels)"},
    {"clearance", "PANEL", kClearance, "harvest the categories of one clearance panel"},
    {"watch deals", nullptr, kDeals | kWatch,
     "harvest the deal channels every --every, printing only new\nrows and price drops"},
    {"watch clearance", "PANEL", kClearance | kWatch,
     "the same for the categories of one clearance panel"},
};

constexpr OptionRow kOptions[] = {
    {"--channels", nullptr, "LIST", kDeals, nullptr,
     "comma-separated channel names to harvest (deals only); the\nothers are left out",
     [](Options& o, const std::string& v) { o.list = Utf8Text(v); }},
    {"--categories", nullptr, "LIST", kClearance, nullptr,
     "comma-separated category captions of PANEL (clearance only)",
     [](Options& o, const std::string& v) { o.list = Utf8Text(v); }},
    {"--price-below", nullptr, "N", kEither, nullptr,
     "keep items whose price is below the whole number N",
     [](Options& o, const std::string& v) {
       if (!IsWholeNumber(v, false)) UsageError("--price-below takes a whole number");
       o.priceBelow = v;
     }},
    {"--discount-below", nullptr, "X", kEither, nullptr,
     "keep items whose discount is below X (tenths, 4.9 = 49 %)",
     [](Options& o, const std::string& v) {
       if (!IsWholeNumber(v, true)) UsageError("--discount-below takes a number");
       o.discountBelow = v;
     }},
    {"--sort", nullptr, "COL", kEither, nullptr,
     "sort the rows by column COL, 0 to 6, after the run",
     [](Options& o, const std::string& v) {
       if (v.size() != 1 || v[0] < '0' || v[0] > '6') UsageError("--sort takes 0 to 6");
       o.sortColumn = v[0] - '0';
     }},
    {"--search", nullptr, "KEYWORD", kEither, nullptr,
     "print only the rows whose title holds KEYWORD",
     [](Options& o, const std::string& v) { o.keyword = Utf8Text(v); }},
    {"--json", nullptr, nullptr, kEither, "format",
     "print one JSON object per row (JSON Lines) instead of TSV",
     [](Options& o, const std::string&) { o.format = RowFormat::kJsonLines; }},
    {"--csv", nullptr, nullptr, kEither, "format",
     "print CSV for spreadsheets (RFC 4180) instead of TSV; not\nwith --json",
     [](Options& o, const std::string&) { o.format = RowFormat::kCsv; }},
    {"--every", nullptr, "DURATION", kWatch | kNeeded, nullptr,
     "start a round every DURATION: seconds, or with a unit (90s,\n10m, 1h); at least 1 s",
     [](Options& o, const std::string& v) {
       o.every = ParseEvery(v);
       if (!o.every) UsageError("--every takes seconds or 90s, 10m, 1h, at least 1 s");
     }},
    {"--rounds", nullptr, "N", kWatch, nullptr,
     "end after N rounds (without it: at SIGINT or SIGTERM)",
     [](Options& o, const std::string& v) {
       if (v.empty() || v.size() > 9 || v.find_first_not_of("0123456789") != std::string::npos ||
           std::stoi(v) < 1) {
         UsageError("--rounds takes a whole number from 1");
       }
       o.rounds = std::stoi(v);
     }},
    {"--notify", nullptr, nullptr, kWatch, nullptr,
     "tell the desktop after each round with new rows",
     [](Options& o, const std::string&) { o.notify = true; }},
    {"--quiet-first", nullptr, nullptr, kWatch, nullptr,
     "take the first round as the baseline: print and tell nothing\nfor it",
     [](Options& o, const std::string&) { o.quietFirst = true; }},
    {"--help", "-h", nullptr, kAtOnce, nullptr, "print this help and exit",
     [](Options&, const std::string&) { PrintHelp(); }},
    {"--version", nullptr, nullptr, kAtOnce, nullptr, "print the version and exit",
     [](Options&, const std::string&) {
       std::printf("deal-harvester-cli %s\n", project::kVersion);
       std::exit(0);
     }},
};

const OptionRow* FindOption(std::string_view arg) {
  for (const OptionRow& row : kOptions) {
    if (arg == row.name || (row.alias && arg == row.alias)) return &row;
  }
  return nullptr;
}

// "word next", or word alone when there is no next: "--sort COL", "--json", "clearance PANEL".
std::string Spelled(const char* word, const char* next) {
  return next ? std::string(word) + " " + next : std::string(word);
}

std::string OptionForm(const OptionRow& row) { return Spelled(row.name, row.value); }

// A needed option stands in the usage line without brackets.
std::string UsageForm(const OptionRow& row) {
  return row.scope & kNeeded ? " " + OptionForm(row) : " [" + OptionForm(row) + "]";
}

// One rule for parsing and usage alike: a sub-command takes the options whose scope shares a
// bit with its own.
bool Takes(const SubCommand& command, const OptionRow& row) {
  return (row.scope & command.scope) != 0;
}

bool TakenByEvery(const OptionRow& row) {
  return std::all_of(std::begin(kSubCommands), std::end(kSubCommands),
                     [&](const SubCommand& command) { return Takes(command, row); });
}

// The options that shown picks, each in brackets, those of one group as one choice:
// " [--price-below N] [--json | --csv]".
template <typename Shown>
std::string UsageOptions(Shown shown) {
  std::string line;
  const char* group = nullptr;
  for (const OptionRow& row : kOptions) {
    if (!shown(row)) continue;
    if (group && row.group && std::strcmp(group, row.group) == 0) {
      line.pop_back();
      line += " | " + OptionForm(row) + "]";
    } else {
      line += UsageForm(row);
    }
    group = row.group;
  }
  return line;
}

// "usage: deal-harvester-cli {deals [--channels LIST] | clearance PANEL ...} [--price-below N]
// ...": each sub-command with the options that not every one takes, then those every one takes.
const std::string& UsageLine() {
  static const std::string line = [] {
    std::string usage = "usage: deal-harvester-cli {";
    for (const SubCommand& command : kSubCommands) {
      if (&command != kSubCommands) usage += " | ";
      usage += Spelled(command.name, command.operand);
      usage += UsageOptions(
          [&](const OptionRow& row) { return Takes(command, row) && !TakenByEvery(row); });
    }
    return usage + "}" + UsageOptions(TakenByEvery);
  }();
  return line;
}

[[noreturn]] void UsageError(const std::string& why) {
  std::fprintf(stderr, "deal-harvester-cli: %s; %s\n", why.c_str(), UsageLine().c_str());
  std::exit(2);
}

// A help entry: the two-space indent, what it describes in a column of 22, its help text, each
// further line of it under the first.
std::string HelpEntry(const std::string& described, std::string_view help) {
  constexpr std::size_t kColumn = 22;
  std::string entry = "  " + described;
  entry.append(described.size() < kColumn ? kColumn - described.size() : 1, ' ');
  for (const char ch : help) {
    entry += ch;
    if (ch == '\n') entry.append(2 + kColumn, ' ');
  }
  return entry + "\n";
}

// The help text (GBK): usage, sub-commands, options with the channel, panel and category names,
// output and exit codes.
Text HelpText() {
  Text help = "Usage:";
  help += std::string_view(UsageLine()).substr(6);
  help +=
      "\n\nHarvests the deal channels or a clearance panel of the marketplace without the "
      "window, then prints the rows (stdout) and the activity log (stderr), UTF-8. The watch "
      "sub-commands harvest again and again and print only what is new. Requests go "
      "through the proxy that the http_proxy environment variable names, if any.\n\n"
      "Sub-commands:\n";
  for (const SubCommand& command : kSubCommands) {
    help += HelpEntry(Spelled(command.name, command.operand), command.help);
  }
  help += "\nOptions:\n";
  for (const OptionRow& row : kOptions) {
    help +=
        HelpEntry(row.alias ? std::string(row.alias) + ", " + row.name : OptionForm(row), row.help);
  }
  help += "\nChannels (in run order):\n ";
  for (const DealChannel& channel : DealChannels()) {
    help += " ";
    help += channel.name;
  }
  help += "\n\nPanels and their categories:\n";
  for (const ClearancePanel& panel : ClearancePanels()) {
    help += "  ";
    help += panel.page;
    help += ":";
    for (const ClearanceCategory& category : panel.categories) {
      help += " ";
      help += category.caption;
    }
    help += "\n";
  }
  help +=
      "\nOutput:\n"
      "  TSV: a line per row, the seven cells separated by TAB.\n"
      "  JSON Lines: a line per row, an object with the keys";
  for (const char* key : kJsonRowKeys) {
    help += " ";
    help += key;
  }
  help +=
      "\n  (columns 0 to 6, in this order), each a string holding the cell as in TSV.\n"
      "  CSV (RFC 4180): a header record of those keys, then a record per row; a cell that\n"
      "  holds a comma, a double quote, CR or LF is put in double quotes, its double quotes\n"
      "  doubled; lines end in CR LF; UTF-8 without a byte-order mark. A spreadsheet runs a\n"
      "  cell that begins with =, +, -, @, TAB or CR as a formula: such a cell is written with\n"
      "  a leading ' unless it is a plain number (an optional sign, digits, and at most one\n"
      "  point followed by digits: -1 stays -1).\n\n"
      "Watch:\n"
      "  A round is one whole harvest, as deals or clearance makes it; a round starts\n"
      "  DURATION after the start of the one before, or at once when that one took longer.\n"
      "  The log of each round goes to stderr at its end. Stdout gets, after --sort and\n"
      "  --search, only the rows new in this watch: an address (column 6) not printed in an\n"
      "  earlier round, or a price lower than when it was last printed; a row keeps its\n"
      "  round's number in column 0, and each round's rows are flushed at its end (a CSV\n"
      "  header once, at the start). The first round prints everything it finds, unless\n"
      "  --quiet-first. The watch remembers at most 100000 items (about 7 MB), the one seen\n"
      "  least recently forgotten first; an item still on offer is never announced again.\n"
      "  With --notify a round with new rows sends one desktop notification (the number of\n"
      "  new rows and price drops, the first titles and prices); its default action opens\n"
      "  the round's first new http or https address with xdg-open. Without a session bus\n"
      "  or a notification service the watch goes on, says so once in the log and tries\n"
      "  again at the next round. SIGINT or SIGTERM ends the watch at once, also in the\n"
      "  middle of a round: the request in flight is aborted, the rows read so far are\n"
      "  printed, and the exit status is 0.\n\n"
      "User service:\n"
      "  The package's systemd user unit deal-harvester-watch@NAME runs a watch with the\n"
      "  options of ~/.config/deal-harvester/watch-NAME.conf, one line such as\n"
      "    DEAL_HARVESTER_WATCH=deals --channels 天天特价 --price-below 50 --every 10m --notify\n"
      "  (split at blanks, no quoting). Enable and start it with\n"
      "    systemctl --user enable --now deal-harvester-watch@NAME\n"
      "  and read its rows with journalctl --user -u deal-harvester-watch@NAME. Where the\n"
      "  desktop does not hand its environment to the user manager, do it once per login:\n"
      "    systemctl --user import-environment DISPLAY WAYLAND_DISPLAY DBUS_SESSION_BUS_ADDRESS\n\n"
      "Exit status:\n"
      "  0  the run ended and every request brought a whole page with a status under 400; a\n"
      "     watch ended by SIGINT or SIGTERM, or after its --rounds without such a page\n"
      "  2  a usage error: unknown sub-command, panel, channel, category, column or option,\n"
      "     or a missing or malformed value; nothing is requested\n"
      "  3  the run ended, but at least one request did not bring a whole page (a log entry\n"
      "     names each such page and why); the rows of the rest are printed. A watch with\n"
      "     --rounds: a page of any round; the watch itself goes on after such a page\n\n"
      "Examples:\n"
      "  deal-harvester-cli deals --channels 九块邮,聚划算 --price-below 30 --sort 3\n"
      "  deal-harvester-cli watch deals --channels 天天特价 --price-below 50 --every 10m --notify\n"
      "  deal-harvester-cli watch clearance 年末清仓夜场 --categories 零食特产 --every 1h \\\n"
      "      --quiet-first --json | jq .title\n"_gbk;
  return help;
}

[[noreturn]] void PrintHelp() {
  const Utf8Text help = GbkToUtf8(HelpText());
  std::fwrite(help.c_str(), 1, help.size(), stdout);
  std::exit(0);
}

// -h/--help and --version anywhere outside an option's value are answered at once.
void AnswerHelpOrVersion(int argc, char** argv) {
  Options unused;
  for (int i = 1; i < argc; ++i) {
    const OptionRow* row = FindOption(argv[i]);
    if (!row) continue;
    if (row->value) {
      ++i;
    } else if (row->scope & kAtOnce) {
      row->take(unused, "");
    }
  }
}

std::vector<std::string> SplitCommas(const std::string& list) {
  std::vector<std::string> names;
  std::size_t start = 0;
  while (start <= list.size()) {
    const std::size_t comma = list.find(',', start);
    const std::size_t end = comma == std::string::npos ? list.size() : comma;
    if (end > start) names.push_back(list.substr(start, end - start));
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return names;
}

bool IsWholeNumber(const std::string& s, bool allowPoint) {
  if (s.empty()) return false;
  bool digit = false, point = false;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const char ch = s[i];
    if (ch >= '0' && ch <= '9') {
      digit = true;
    } else if (ch == '-' && i == 0) {
    } else if (ch == '.' && allowPoint && !point) {
      point = true;
    } else {
      return false;
    }
  }
  return digit;
}

// Options of one group taken together: a usage error.
void CheckGroup(const OptionRow& row, std::span<const OptionRow* const> taken) {
  if (!row.group) return;
  for (const OptionRow* other : taken) {
    if (other != &row && other->group && std::strcmp(other->group, row.group) == 0) {
      UsageError(std::string(other->name) + " and " + row.name + " cannot go together");
    }
  }
}

// How many arguments from argv[1] on spell command's name, word for word ("clearance": one),
// or 0 when they do not.
int WordsSpelling(const SubCommand& command, int argc, char** argv) {
  const TextViews words = SplitText(command.name, " ");
  if (argc <= static_cast<int>(words.size())) return 0;
  for (std::size_t w = 0; w < words.size(); ++w) {
    if (words[w] != argv[1 + w]) return 0;
  }
  return static_cast<int>(words.size());
}

Options ParseOptions(int argc, char** argv) {
  Options o;
  AnswerHelpOrVersion(argc, argv);
  if (argc < 2) UsageError("a sub-command is needed");
  const SubCommand* command = nullptr;
  int i = 1;
  for (const SubCommand& each : kSubCommands) {
    if (const int words = WordsSpelling(each, argc, argv)) {
      command = &each;
      i += words;
    }
  }
  if (!command) UsageError(std::string("unknown sub-command: ") + argv[1]);
  o.clearance = (command->scope & kClearance) != 0;
  if (command->operand) {
    if (i >= argc || argv[i][0] == '-') {
      UsageError(std::string(command->name) + " needs a " + command->operand);
    }
    const Text page = Utf8ToGbk(Utf8Text(argv[i]));
    for (const ClearancePanel& panel : ClearancePanels()) {
      if (page == panel.page) o.panel = &panel;
    }
    if (!o.panel) UsageError(std::string("unknown panel: ") + argv[i]);
    ++i;
  }
  std::vector<const OptionRow*> taken;
  for (; i < argc; ++i) {
    const std::string option = argv[i];
    const OptionRow* row = FindOption(option);
    if (!row || !Takes(*command, *row)) UsageError("unknown option: " + option);
    std::string value;
    if (row->value) {
      if (i + 1 >= argc) UsageError(option + " needs a value");
      value = argv[++i];
    }
    CheckGroup(*row, taken);
    taken.push_back(row);
    row->take(o, value);
  }
  for (const OptionRow& row : kOptions) {
    if ((row.scope & kNeeded) && Takes(*command, row) &&
        std::find(taken.begin(), taken.end(), &row) == taken.end()) {
      UsageError(std::string(command->name) + " needs " + OptionForm(row));
    }
  }
  o.watch = (command->scope & kWatch) != 0;
  return o;
}

// The boxes named in list are checked, the others of that page unchecked.
void ApplyList(const Utf8Text& list, const std::vector<std::pair<Text, CheckBox*>>& boxes,
               const char* what) {
  std::vector<CheckBox*> chosen;
  for (const std::string& name : SplitCommas(list.str())) {
    const Text gbk = Utf8ToGbk(Utf8Text(name));
    CheckBox* found = nullptr;
    for (const auto& [caption, box] : boxes) {
      if (caption == gbk) found = box;
    }
    if (!found) UsageError(std::string("unknown ") + what + ": " + name);
    chosen.push_back(found);
  }
  for (const auto& [caption, box] : boxes) {
    box->SetChecked(std::find(chosen.begin(), chosen.end(), box) != chosen.end());
  }
}

}  // namespace

int main(int argc, char** argv) {
  curl_global_init(CURL_GLOBAL_DEFAULT);
  WindowControls& c = Controls();
  const Options o = ParseOptions(argc, argv);

  // Every check of the options comes before the first request.
  std::vector<std::pair<Text, CheckBox*>> boxes;
  if (o.clearance) {
    for (const ClearanceCategory& category : o.panel->categories) {
      boxes.emplace_back(category.caption, &(c.*category.box));
    }
  } else {
    for (const DealChannel& channel : DealChannels()) {
      boxes.emplace_back(channel.name, &(c.*channel.box));
    }
  }
  if (o.list) ApplyList(*o.list, boxes, o.clearance ? "category" : "channel");
  if (o.priceBelow) {
    c.价格选择框.SetChecked(true);
    c.价格编辑框.WriteText(*o.priceBelow);
  }
  if (o.discountBelow) {
    c.折扣选择框.SetChecked(true);
    c.折扣编辑框.WriteText(*o.discountBelow);
  }
  if (o.keyword) c.编辑框2.WriteText(Utf8ToGbk(*o.keyword));

  if (o.watch) {
    // Before the first run's thread, which inherits the blocked signals.
    const int signals = BlockWatchSignals();
    if (signals < 0) {
      std::perror("deal-harvester-cli: signalfd");
      return 1;
    }
    return RunWatch(o, signals);
  }
  StartHarvest(o);
  HarvestRuns(o).AwaitAll();
  PrintList(HarvestedList(o), o.format, stdout);
  WriteOutLog(c.编辑框1, false);
  std::fflush(stdout);
  return FailedRequestCount() > 0 ? 3 : 0;
}
