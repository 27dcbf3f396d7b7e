// A page whose request did not bring it whole: its entry in the activity log, and the count of
// such requests that tells a caller (the CLI) whether a run read everything it asked for.
#pragma once

#include <string_view>

// ReportFailedPage: for a request whose answer was not a whole page (reason not empty), the
// entry page + "读取失败：" + reason and the count raised; nothing when reason is empty. It is the
// only entry of the system that holds "失败".
// Example: ReportFailedPage("九块邮第3页", "连接被拒绝") writes "九块邮第3页读取失败：连接被拒绝".
void ReportFailedPage(std::string_view page, std::string_view reason);

// FailedRequestCount: the requests ReportFailedPage has reported since the program started, by
// every run.
int FailedRequestCount();
