#include "print_items.h"

#include <iconv.h>

#include "categories.h"
#include "channel_pages.h"
#include "goods.h"

namespace {

// GBK to UTF-8; a byte that does not convert becomes '?', so a bad page shows in the output.
std::string ConvertToUtf8(const std::string& gbk) {
  iconv_t cd = iconv_open("UTF-8", "GBK");
  if (cd == reinterpret_cast<iconv_t>(-1)) return gbk;
  std::string out(gbk.size() * 2 + 16, '\0');
  char* in = const_cast<char*>(gbk.data());
  std::size_t inLeft = gbk.size();
  char* to = out.data();
  std::size_t toLeft = out.size();
  while (inLeft > 0) {
    if (iconv(cd, &in, &inLeft, &to, &toLeft) == static_cast<std::size_t>(-1)) {
      if (toLeft == 0) break;
      *to++ = '?';
      --toLeft;
      ++in;
      --inLeft;
    }
  }
  out.resize(out.size() - toLeft);
  iconv_close(cd);
  return out;
}

bool PrintPage(const MarketPage& page, std::FILE* out) {
  for (const TruthRow& row : page.items) {
    std::string line = FormatTruthLine(row) + "\n";
    if (std::fwrite(line.data(), 1, line.size(), out) != line.size()) return false;
  }
  return true;
}

}  // namespace

std::string FormatTruthLine(const TruthRow& row) {
  std::string line = ConvertToUtf8(row.source) + "\t" + FormatDecimal(row.page);
  for (const std::string* field :
       {&row.title, &row.originalPrice, &row.price, &row.discount, &row.link}) {
    line += "\t" + ConvertToUtf8(*field);
  }
  line += row.plausible ? "\tyes" : "\tno";
  return line;
}

int PrintItems(std::uint64_t seed, std::FILE* out) {
  bool ok = true;
  for (const ChannelPages& channel : MarketChannelPages()) {
    for (int p = 1; p < channel.site->lastPage; ++p) {
      ok = ok && PrintPage(channel.build(seed, p), out);
    }
  }
  for (const FeedCategory& c : FeedCategories()) {
    for (int p = 1; p <= ClearancePageCount(c.id); ++p) {
      ok = ok && PrintPage(BuildClearanceFeed(seed, c.id, p, ""), out);
    }
  }
  return ok && std::fflush(out) == 0 ? 0 : 1;
}

int PrintChannelPages(std::FILE* out) {
  bool ok = true;
  for (const ChannelPages& channel : MarketChannelPages()) {
    const market::ChannelSite& site = *channel.site;
    for (int p = 1; p < site.lastPage; ++p) {
      const std::string line =
          "http://" + std::string(site.host) + market::ListPath(site, p) + "\n";
      ok = ok && std::fwrite(line.data(), 1, line.size(), out) == line.size();
    }
  }
  return ok && std::fflush(out) == 0 ? 0 : 1;
}
