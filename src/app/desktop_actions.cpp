#include "app/desktop_actions.h"

#include <QDesktopServices>
#include <QMessageBox>

#include "app/qt_text.h"

namespace {
UrlOpener& Opener() {
  static UrlOpener opener;
  return opener;
}

MessageBoxHook& Hook() {
  static MessageBoxHook hook;
  return hook;
}

QString BoxText(std::string_view gbk) {
  QString text = FromGbk(gbk);
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  return text;
}

QMessageBox* MakeBox(QWidget* parent, std::string_view title, std::string_view text) {
  auto* box =
      new QMessageBox(QMessageBox::NoIcon, FromGbk(title), BoxText(text), QMessageBox::Ok, parent);
  box->setTextFormat(Qt::PlainText);
  return box;
}
}  // namespace

void SetUrlOpener(UrlOpener opener) { Opener() = std::move(opener); }

namespace {
bool IsHexDigit(QChar c) {
  return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

// The address with every ASCII character that a strict parse refuses percent-encoded: blanks and
// other control characters, " < > \\ ^ ` { | }, and a % that does not start an escape. Other
// characters, non-ASCII ones included, are left for the parse.
QString EncodeRefusedCharacters(const QString& address) {
  static const QString refused = QStringLiteral("\"<>\\^`{|}");
  QString encoded;
  for (qsizetype i = 0; i < address.size(); ++i) {
    const QChar c = address[i];
    const bool escape = c == u'%' && i + 2 < address.size() && IsHexDigit(address[i + 1]) &&
                        IsHexDigit(address[i + 2]);
    if ((c == u'%' && !escape) || c.unicode() <= 0x20 || c.unicode() == 0x7f ||
        refused.contains(c)) {
      encoded += QStringLiteral("%%1").arg(c.unicode(), 2, 16, QChar(u'0')).toUpper();
    } else {
      encoded += c;
    }
  }
  return encoded;
}
}  // namespace

QUrl OpenableUrl(std::string_view address) {
  const QString text = EncodeRefusedCharacters(FromGbk(address).trimmed());
  QUrl url(text, QUrl::StrictMode);
  if (!url.isValid() || url.isRelative() || url.host().isEmpty()) return QUrl();
  if (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https")) {
    return QUrl();
  }
  return url;
}

void OpenAddress(std::string_view address) {
  const QUrl url = OpenableUrl(address);
  if (!url.isValid()) return;
  if (Opener()) {
    Opener()(url);
  } else {
    QDesktopServices::openUrl(url);
  }
}

void SetMessageBoxHook(MessageBoxHook hook) { Hook() = std::move(hook); }

void ShowModalMessage(QWidget* parent, std::string_view title, std::string_view text) {
  if (Hook()) {
    Hook()(Text(title), Text(text));
    return;
  }
  QMessageBox* box = MakeBox(parent, title, text);
  box->exec();
  delete box;
}

void ShowModelessMessage(QWidget* parent, std::string_view title, std::string_view text,
                         std::function<void()> dismissed) {
  if (Hook()) {
    Hook()(Text(title), Text(text));
    if (dismissed) dismissed();
    return;
  }
  QMessageBox* box = MakeBox(parent, title, text);
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->setWindowModality(Qt::NonModal);
  QObject::connect(box, &QMessageBox::finished, box, [dismissed = std::move(dismissed)](int) {
    if (dismissed) dismissed();
  });
  box->show();
}
