// deal-harvester-cli: a harvest without the window, on the same procedures. It creates the
// controls in their start-up states, applies its options to them as a user would, runs, waits
// and prints the rows (stdout: TSV, or JSON Lines with --json) and the activity log (stderr),
// UTF-8. -h/--help prints the usage, --version the version; both exit 0 before anything else.
#include <curl/curl.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "clearance/clearance_run.h"
#include "controls/controls.h"
#include "deals/deal_run.h"
#include "json_lines.h"
#include "project/version.h"
#include "results/column_sort.h"
#include "results/keyword_search.h"
#include "text/gbk.h"
#include "text/text_pieces.h"

namespace {

constexpr const char* kUsage =
    "usage: deal-harvester-cli {deals [--channels LIST] | clearance PANEL [--categories LIST]} "
    "[--price-below N] [--discount-below X] [--sort COL] [--search KEYWORD] [--json]";

struct Options {
  bool clearance = false;
  const ClearancePanel* panel = nullptr;
  std::optional<std::string> list;  // --channels or --categories, UTF-8
  std::optional<std::string> priceBelow;
  std::optional<std::string> discountBelow;
  int sortColumn = -1;
  std::optional<std::string> keyword;
  bool json = false;
};

[[noreturn]] void UsageError(const std::string& why) {
  std::fprintf(stderr, "deal-harvester-cli: %s; %s\n", why.c_str(), kUsage);
  std::exit(2);
}

// The help text (GBK): usage, sub-commands, options with the channel, panel and category names,
// output and exit codes.
Text HelpText() {
  Text help = "Usage:";
  help += std::string_view(kUsage).substr(6);
  help +=
      "\n\nHarvests the deal channels or a clearance panel of the marketplace without the "
      "window, then prints the rows (stdout) and the activity log (stderr), UTF-8. Requests go "
      "through the proxy that the http_proxy environment variable names, if any.\n\n"
      "Sub-commands:\n"
      "  deals                 harvest the deal channels (all of them unless --channels)\n"
      "  clearance PANEL       harvest the categories of one clearance panel\n\n"
      "Options:\n"
      "  --channels LIST       comma-separated channel names to harvest (deals only); the\n"
      "                        others are left out\n"
      "  --categories LIST     comma-separated category captions of PANEL (clearance only)\n"
      "  --price-below N       keep items whose price is below the whole number N\n"
      "  --discount-below X    keep items whose discount is below X (tenths, 4.9 = 49 %)\n"
      "  --sort COL            sort the rows by column COL, 0 to 6, after the run\n"
      "  --search KEYWORD      print only the rows whose title holds KEYWORD\n"
      "  --json                print one JSON object per row (JSON Lines) instead of TSV\n"
      "  -h, --help            print this help and exit\n"
      "  --version             print the version and exit\n\n"
      "Channels (in run order):\n ";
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
      "\n  (columns 0 to 6, in this order), each a string holding the cell as in TSV.\n\n"
      "Exit status:\n"
      "  0  the run ended (pages that could not be read give no rows)\n"
      "  2  a usage error: unknown sub-command, panel, channel, category, column or option,\n"
      "     or a missing or malformed value; nothing is requested\n\n"
      "Example:\n"
      "  deal-harvester-cli deals --channels 九块邮,聚划算 --price-below 30 --sort 3\n";
  return help;
}

// -h/--help and --version anywhere outside an option's value are answered at once.
void AnswerHelpOrVersion(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--channels" || arg == "--categories" || arg == "--price-below" ||
        arg == "--discount-below" || arg == "--sort" || arg == "--search") {
      ++i;
    } else if (arg == "-h" || arg == "--help") {
      const std::string help = GbkToUtf8(HelpText());
      std::fwrite(help.data(), 1, help.size(), stdout);
      std::exit(0);
    } else if (arg == "--version") {
      std::printf("deal-harvester-cli %s\n", project::kVersion);
      std::exit(0);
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

Options ParseOptions(int argc, char** argv) {
  Options o;
  AnswerHelpOrVersion(argc, argv);
  if (argc < 2) UsageError("a sub-command is needed");
  const std::string command = argv[1];
  int i = 2;
  if (command == "deals") {
  } else if (command == "clearance") {
    o.clearance = true;
    if (argc < 3 || argv[2][0] == '-') UsageError("clearance needs a PANEL");
    const Text page = Utf8ToGbk(argv[2]);
    for (const ClearancePanel& panel : ClearancePanels()) {
      if (page == panel.page) o.panel = &panel;
    }
    if (!o.panel) UsageError(std::string("unknown panel: ") + argv[2]);
    i = 3;
  } else {
    UsageError("unknown sub-command: " + command);
  }
  for (; i < argc; ++i) {
    const std::string option = argv[i];
    auto value = [&]() -> std::string {
      if (i + 1 >= argc) UsageError(option + " needs a value");
      return argv[++i];
    };
    if (option == (o.clearance ? "--categories" : "--channels")) {
      o.list = value();
    } else if (option == "--price-below") {
      o.priceBelow = value();
      if (!IsWholeNumber(*o.priceBelow, false)) UsageError("--price-below takes a whole number");
    } else if (option == "--discount-below") {
      o.discountBelow = value();
      if (!IsWholeNumber(*o.discountBelow, true)) UsageError("--discount-below takes a number");
    } else if (option == "--sort") {
      const std::string col = value();
      if (col.size() != 1 || col[0] < '0' || col[0] > '6') UsageError("--sort takes 0 to 6");
      o.sortColumn = col[0] - '0';
    } else if (option == "--search") {
      o.keyword = value();
    } else if (option == "--json") {
      o.json = true;
    } else {
      UsageError("unknown option: " + option);
    }
  }
  return o;
}

// The boxes named in list are checked, the others of that page unchecked.
void ApplyList(const std::string& list, const std::vector<std::pair<Text, CheckBox*>>& boxes,
               const char* what) {
  std::vector<CheckBox*> chosen;
  for (const std::string& name : SplitCommas(list)) {
    const Text gbk = Utf8ToGbk(name);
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

// The lines go out in blocks of about 64 KiB, each cell converted on its own.
void PrintList(const ReportList& list, bool json) {
  constexpr std::size_t kBlockBytes = std::size_t{64} * 1024;
  std::string block;
  block.reserve(kBlockBytes + 4096);
  const int n = list.RowCount();
  for (int r = 0; r < n; ++r) {
    RowCells row = list.GetRow(r);
    if (!row) break;
    if (json) {
      std::array<std::string, 7> cells;
      for (int col = 0; col < 7; ++col) cells[col] = GbkToUtf8(row.Cell(col));
      block += JsonRow(cells);
    } else {
      for (int col = 0; col < 7; ++col) {
        if (col) block += '\t';
        AppendGbkToUtf8(block, row.Cell(col));
      }
      block += '\n';
    }
    if (block.size() >= kBlockBytes) {
      std::fwrite(block.data(), 1, block.size(), stdout);
      block.clear();
    }
  }
  std::fwrite(block.data(), 1, block.size(), stdout);
}

// An entry per line; the CR LF that leads the first entry gives no empty line. The lines go out
// in one write: standard error has no buffer of its own.
void PrintLog(const LogBox& log) {
  const Text content = log.Content();
  std::string lines;
  for (std::string_view entry : SplitText(content, "\r\n")) {
    if (entry.empty()) continue;
    AppendGbkToUtf8(lines, entry);
    lines += '\n';
  }
  std::fwrite(lines.data(), 1, lines.size(), stderr);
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

  if (o.clearance) {
    ToggleClearanceRun(*o.panel);
    ClearanceRuns().AwaitAll();
  } else {
    ToggleDealRun();
    DealRuns().AwaitAll();
  }
  if (o.sortColumn >= 0) SortByColumn(c.超级列表框1, o.sortColumn);
  if (o.keyword) {
    c.编辑框2.WriteText(Utf8ToGbk(*o.keyword));
    StartSearch();
    Searches().AwaitAll();
    PrintList(c.超级列表框2, o.json);
  } else {
    PrintList(c.超级列表框1, o.json);
  }
  PrintLog(c.编辑框1);
  std::fflush(stdout);
  return 0;
}
