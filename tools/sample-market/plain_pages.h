// The small pages around the lists: channel home pages, item pages, the download page.
#pragma once

#include <string>
#include <string_view>

// BuildHomePage: the home page of the host's channel (any other host gets the marketplace's own).
// Example: BuildHomePage("daily.market.example").
std::string BuildHomePage(std::string_view host);

// BuildItemPage: the page of one item. Example: BuildItemPage("123456").
std::string BuildItemPage(std::string_view id);

// BuildDownloadPage: the maker's download page, where the update notice sends the user.
std::string BuildDownloadPage();
