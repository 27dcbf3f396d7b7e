#include "results/keyword_search.h"

#include <system_error>
#include <thread>

#include "controls/controls.h"
#include "text/find_text.h"
#include "text/gbk_literal.h"

namespace {

constexpr std::string_view kSearch = "搜索"_gbk;
constexpr std::string_view kRestore = "还原"_gbk;

void RunSearch(Jobs::Id search) {
  WindowControls& c = Controls();
  Jobs& searches = Searches();
  // An earlier search stops at its next row; this one begins once it has.
  searches.AwaitEarlier(search);
  if (!searches.Stopped(search)) {
    // Rows an ended search appended after the start's clear go too.
    c.超级列表框2.DeleteAllRows();
    const int n = c.超级列表框1.RowCount();
    for (int i = 0; i < n && !searches.Stopped(search); ++i) {
      // The six cells of a row are read in one step: a sort or clear of the main list can move
      // rows between two reads, never mix the cells of two items.
      const RowCells row = c.超级列表框1.GetRow(i);
      if (!row) continue;
      const Text keyword = c.编辑框2.ReadText();
      if (FindText(row.Cell(1), keyword) == -1) continue;
      c.超级列表框2.AppendNumberedRow(row.Views());
    }
  }
  searches.Finish(search);
}

}  // namespace

Jobs& Searches() {
  // Never destroyed: detached searches may still finish while the program ends.
  static Jobs* searches = new Jobs;
  return *searches;
}

void StartSearch() {
  WindowControls& c = Controls();
  Jobs& searches = Searches();
  const Jobs::Id search = searches.Start();
  searches.StopThrough(search - 1);
  c.超级列表框2.DeleteAllRows();
  // Shown here rather than on the search's thread, so that a restore can never be followed by
  // a late show.
  c.超级列表框2.SetVisible(true);
  try {
    std::thread(RunSearch, search).detach();
  } catch (const std::system_error&) {
    searches.Finish(search);
  }
  c.搜索按钮.WriteCaption(kRestore);
}

void ToggleSearch() {
  WindowControls& c = Controls();
  const Text caption = c.搜索按钮.ReadCaption();
  if (caption == kSearch) {
    StartSearch();
  } else if (caption == kRestore) {
    Searches().StopAll();  // the restore ends the search that was going
    c.搜索按钮.WriteCaption(kSearch);
    c.超级列表框2.SetVisible(false);
  }
}
