#include "web/fetch_outcome.h"

#include "text/gbk_literal.h"
#include "text/text_numbers.h"

Text FailureReason(const FetchOutcome& outcome) {
  switch (outcome.failure) {
    case FetchFailure::kWhole:
    case FetchFailure::kAborted:
      return {};
    case FetchFailure::kUnresolved:
      return "无法解析主机名"_gbk;
    case FetchFailure::kRefused:
      return "连接被拒绝"_gbk;
    case FetchFailure::kUnreachable:
      return "无法连接"_gbk;
    case FetchFailure::kTimedOut:
      return "请求超时"_gbk;
    case FetchFailure::kReset:
      return "连接被重置"_gbk;
    case FetchFailure::kShortBody:
      return "内容不完整"_gbk;
    case FetchFailure::kNoAnswer:
      return "服务器没有应答"_gbk;
    case FetchFailure::kBadAnswer:
      return "应答无法识别"_gbk;
    case FetchFailure::kCutAtCap:
      return "页面超过大小上限"_gbk;
    case FetchFailure::kTooManyRedirects:
      return "重定向次数过多"_gbk;
    case FetchFailure::kRefusedScheme:
      return "不支持的协议"_gbk;
    case FetchFailure::kBadAddress:
      return "地址无效"_gbk;
    case FetchFailure::kStatus:
      return "HTTP " + IntToText(static_cast<int>(outcome.status));
    case FetchFailure::kOther:
      break;
  }
  return "传输出错"_gbk;
}
