#include "app/author_contact.h"

#include "app/desktop_actions.h"
#include "text/gbk_literal.h"
#include "text/text.h"

void ShowAuthorContact(QWidget* parent) {
  ShowModalMessage(parent, "联系作者"_gbk, Text("By Tarquel\r\nQQ："_gbk) + kAuthorContact);
}
