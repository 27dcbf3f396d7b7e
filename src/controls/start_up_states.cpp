#include "controls/start_up_states.h"

namespace {
// The start-up states, read from a set of controls that nothing ever changes.
WindowControls& StartUp() {
  static WindowControls* startUp = new WindowControls;
  return *startUp;
}
}  // namespace

void EmptyLog(LogBox& log) { log.UserReplace(Text::npos, ""); }

void RestoreStartUpStates(WindowControls& c) {
  WindowControls& startUp = StartUp();
  EmptyLog(c.编辑框1);
  for (ReportList* list : {&c.超级列表框1, &c.超级列表框2}) list->DeleteAllRows();
  c.超级列表框1.SetVisible(startUp.超级列表框1.Visible());
  c.超级列表框2.SetVisible(startUp.超级列表框2.Visible());
  const auto boxes = c.CheckBoxes();
  const auto startBoxes = startUp.CheckBoxes();
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    boxes[i]->WriteCaption(startBoxes[i]->ReadCaption());
    boxes[i]->SetChecked(startBoxes[i]->ReadChecked());
  }
  const auto buttons = c.Buttons();
  const auto startButtons = startUp.Buttons();
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    buttons[i]->WriteCaption(startButtons[i]->ReadCaption());
  }
  const auto edits = c.EditBoxes();
  const auto startEdits = startUp.EditBoxes();
  for (std::size_t i = 0; i < edits.size(); ++i) edits[i]->WriteText(startEdits[i]->ReadText());
}
