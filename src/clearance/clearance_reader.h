#pragma once

#include <string_view>
#include <vector>

#include "results/harvested_item.h"
#include "results/item_markers.h"
#include "text/text.h"

// The records lie between the block markers; the title between the title markers.
inline constexpr ItemMarkers kClearanceMarkers{"{\"act", "},", "title\":\"", "\""};

// The feed address of one category page: "http://" + feed host +
// "/json/qItems4EOYSale.htm?type=3&catId=" + id + "&page=" + page +
// "&pageSize=100&_ksTS=&callback=callback2".
Text ClearanceFeedAddress(std::string_view categoryId, std::string_view pageNumber);

// ReadClearancePageCount: the leading integer after "totalPage\":" in the feed at address, or 0
// when the feed cannot be read or announces no count.
int ReadClearancePageCount(std::string_view address);

// ReadClearancePage: the records of one feed page, each plausible one counted and handed to the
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
