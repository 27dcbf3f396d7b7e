#pragma once

#include <string_view>
#include <vector>

#include "results/harvested_item.h"
#include "results/item_markers.h"
#include "text/text.h"
#include "web/fetch_outcome.h"

// The records lie between the block markers; the title between the title markers.
inline constexpr ItemMarkers kClearanceMarkers{"{\"act", "},", "title\":\"", "\""};

// The feed address of one category page: "http://" + feed host +
// "/json/qItems4EOYSale.htm?type=3&catId=" + id + "&page=" + page +
// "&pageSize=100&_ksTS=&callback=callback2".
Text ClearanceFeedAddress(std::string_view categoryId, std::string_view pageNumber);

// ReadClearancePageCount: the leading integer after "totalPage\":" in the feed at address, or 0
// when the feed cannot be read or announces no count; outcome tells whether the feed came whole
// (the caller writes the entry, knowing the category).
int ReadClearancePageCount(std::string_view address, FetchOutcome& outcome);

// ReportFailedClearancePage: for a feed page of the category label whose request did not bring
// it whole, the entry "[" + label + "]第" + page + "页读取失败：" + reason (ReportFailedPage);
// nothing for a whole page.
void ReportFailedClearancePage(std::string_view label, std::string_view pageNumber,
                               const FetchOutcome& outcome);

// ReadClearancePage: the failure entry of the feed page's request when it did not come whole,
// then the records of the page, each plausible one counted and handed to the
// admission filter with label as its source, then the page's entry
// "[" + label + "]==>第" + page + "页共获得" + count + "个商品".
void ReadClearancePage(std::string_view categoryId, std::string_view pageNumber,
                       std::string_view label);

// TakeClearanceItems: the plausible records of one feed page's body (a title of at least 3 bytes
// and an item id of at least 2), in page order, unlabelled.
std::vector<HarvestedItem> TakeClearanceItems(std::string_view body);

// OfferClearanceItems: each of a feed page's plausible items labelled, handed to the admission
// filter and counted, then the page's entry "[" + label + "]==>第" + page + "页共获得" + count +
// "个商品".
void OfferClearanceItems(std::vector<HarvestedItem> items, std::string_view pageNumber,
                         std::string_view label);

// The one counter of plausible items of the clearance category being read.
int& ClearanceItemCounter();

// Whether the clearance run going has told the log that the full list refuses its items; the
// run clears it when it starts.
bool& ClearanceListFullTold();
