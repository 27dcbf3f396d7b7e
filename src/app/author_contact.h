// The author box, shown by a click on the about label.
#pragma once

class QWidget;

// The author's contact number shown by ShowAuthorContact: a placeholder that belongs to nobody.
inline constexpr const char* kAuthorContact = "000000000";

// ShowAuthorContact: the box "联系作者" with "By Tarquel", CR LF, "QQ：" and the contact number;
// returns when it has been dismissed.
void ShowAuthorContact(QWidget* parent);
