// The skeleton every channel's list page is written from: the frame (head, scripts, navigation,
// footer) around the channel's own opening, its items, its empty-list note and its pager.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "market_pages.h"

struct Frame {
  std::string_view host;      // the channel's own host, for its static and page addresses
  std::string_view site;      // the channel's name, GBK
  std::string_view title;     // the document title, GBK
  std::string_view keywords;  // GBK
  int activeNav = 0;          // the navigation entry shown as current
};

// WriteFrameTop: from the doctype through the head, the top bar, the search form and the
// navigation. Holds none of the markers the list readers look for.
std::string WriteFrameTop(const Frame& frame);

// WriteFrameBottom: the footer's help lists, friend links, copyright, closing scripts and the end
// of the document ("</body></html>"). Holds none of the markers the list readers look for.
std::string WriteFrameBottom(const Frame& frame);

// ListPage: what a channel writes around its items.
struct ListPage {
  Frame frame;
  std::string opening;         // after the frame's top, up to the first item
  std::string_view closing;    // right after the last item
  std::string_view emptyNote;  // after the closing, on a page without items
  std::string ending;          // the pager and the end of the main area, before the frame's bottom
};

// Seed pages (--seed-pages): list pages without the frame's top and bottom (a bare "<html><body>"
// and "</body></html>" instead) and with at most kSeedPageItems items, so that a few kilobytes
// hold whole items, the list's end and the page's end. Set once, before the first page.
inline constexpr std::size_t kSeedPageItems = 3;
void SetSeedPages(bool on);
bool SeedPages();

// WriteListPage: the frame's top, the opening, each item as writeItem(body, item) appends it
// (returning the item's truth row), the closing, the empty note when there is no item, the
// ending and the frame's bottom.
template <typename Item, typename WriteItem>
MarketPage WriteListPage(const ListPage& page, const std::vector<Item>& items,
                         WriteItem writeItem) {
  MarketPage out;
  out.body.reserve(std::size_t{256} * 1024);
  const bool seed = SeedPages();
  out.body += seed ? std::string("<html><body>\r\n") : WriteFrameTop(page.frame);
  out.body += page.opening;
  for (const Item& item : items) {
    if (seed && out.items.size() == kSeedPageItems) break;
    out.items.push_back(writeItem(out.body, item));
  }
  out.body += page.closing;
  if (items.empty()) out.body += page.emptyNote;
  out.body += page.ending;
  out.body += seed ? std::string("</body></html>\r\n") : WriteFrameBottom(page.frame);
  return out;
}
