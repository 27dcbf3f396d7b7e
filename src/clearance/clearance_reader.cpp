#include "clearance/clearance_reader.h"

#include "controls/activity_log.h"
#include "project/market_hosts.h"
#include "results/admission_filter.h"
#include "results/discount.h"
#include "results/failed_pages.h"
#include "results/page_bounds.h"
#include "text/gbk_literal.h"
#include "text/text_between.h"
#include "text/text_numbers.h"
#include "text/text_pieces.h"
#include "web/fetch_page.h"

namespace {
// Touched only by the clearance run's thread; clearance runs never overlap.
int clearanceItemCounter = 0;
bool clearanceListFullTold = false;
}  // namespace

int& ClearanceItemCounter() { return clearanceItemCounter; }

bool& ClearanceListFullTold() { return clearanceListFullTold; }

Text ClearanceFeedAddress(std::string_view categoryId, std::string_view pageNumber) {
  Text address = Text("http://") + hosts::kClearanceFeed + "/json/qItems4EOYSale.htm?type=3&catId=";
  address += categoryId;
  address += "&page=";
  address += pageNumber;
  address += "&pageSize=100&_ksTS=&callback=callback2";
  return address;
}

int ReadClearancePageCount(std::string_view address, FetchOutcome& outcome) {
  return TextToInt(
      TextBetween(BytesToText(FetchPageToThreadBuffer(address, outcome)), "totalPage\":", "}"));
}

void ReportFailedClearancePage(std::string_view label, std::string_view pageNumber,
                               const FetchOutcome& outcome) {
  if (outcome.Whole()) return;
  ReportFailedPage("[" + Text(label) + "]第"_gbk + Text(pageNumber) + "页"_gbk,
                   FailureReason(outcome));
}

void ReadClearancePage(std::string_view categoryId, std::string_view pageNumber,
                       std::string_view label) {
  FetchOutcome outcome;
  const std::string_view body =
      FetchPageToThreadBuffer(ClearanceFeedAddress(categoryId, pageNumber), outcome);
  ReportFailedClearancePage(label, pageNumber, outcome);
  OfferClearanceItems(TakeClearanceItems(BytesToText(body)), pageNumber, label);
}

std::vector<HarvestedItem> TakeClearanceItems(std::string_view body) {
  const ItemMarkers& m = kClearanceMarkers;
  const TextViews blocks = TextBetweenAll(body, m.blockLeft, m.blockRight, kMaxItemBlocks);
  std::vector<HarvestedItem> items;
  items.reserve(blocks.size());
  for (std::string_view fragment : blocks) {
    const std::string_view record = BoundedBlock(fragment);
    HarvestedItem item;
    item.title = TextBetween(record, m.titleLeft, m.titleRight);
    item.price = TextBetween(record, "_price\":", ",");
    const std::string_view itemId = TextBetween(record, "num_iid\":", ",");
    item.originalPrice = TextBetween(record, "\"price\":", ",");
    item.link = Text("http://") + hosts::kItemPage + "/item.htm?id=" + Text(itemId);
    const ComputedDiscount discount = ComputeDiscount(item.price, item.originalPrice, false);
    item.discount = discount.text;
    item.discountKnown = discount.known;
    if (TextLength(item.title) < 3 || TextLength(itemId) < 2) continue;
    items.push_back(std::move(item));
  }
  return items;
}

void OfferClearanceItems(std::vector<HarvestedItem> items, std::string_view pageNumber,
                         std::string_view label) {
  int pageItemCount = 0;
  for (HarvestedItem& item : items) {
    item.label = label;
    AdmitRunItem(item, clearanceListFullTold);
    ++pageItemCount;
    ++clearanceItemCounter;
  }
  ActivityLog("[" + Text(label) + "]==>第"_gbk + Text(pageNumber) + "页共获得"_gbk +
              IntToText(pageItemCount) + "个商品"_gbk);
}
