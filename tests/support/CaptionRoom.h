/*
 * Goes through the form's buttons, then its labels, then its tables, and sets the room each
 * caption gets beside the width it needs. Visibility is asked relative to the form, so the form
 * itself need not be on screen. The findings come back as one list, which is empty when every
 * measured caption fits.
 */
#pragma once
// Captions that do not fit their place: the shown texts of a form's buttons,
// check boxes, radio buttons, plain labels, table headings and table cells
// whose room is narrower than the text in the form's font (so the text is
// cut off or shortened to "..."). Each entry names the widget and its text.
#include <QAbstractButton>
#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTableWidget>

namespace cwtest {

inline QStringList ClippedCaptions(QWidget& form) {
  QStringList clipped;
  // A widget without an object name is listed under its class name, so the entry can still be
  // traced.
  const auto note = [&clipped](const QWidget* w, const QString& text, int room, int needed) {
    clipped << QStringLiteral("%1 \"%2\": %3 px for %4 px")
                   .arg(w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName(),
                        text)
                   .arg(room)
                   .arg(needed);
  };
  // The ampersand marks the mnemonic and takes no width of its own: "&Save" is measured as "Save".
  const auto shownText = [](QString text) { return text.remove(QLatin1Char('&')); };
  for (QAbstractButton* b : form.findChildren<QAbstractButton*>()) {
    if (!b->isVisibleTo(&form) || b->text().isEmpty()) continue;
    QStyleOptionButton option;
    option.initFrom(b);
    option.text = b->text();
    option.icon = b->icon();
    option.iconSize = b->iconSize();
    QStyle::SubElement contents;
    if (qobject_cast<QPushButton*>(b))
      contents = QStyle::SE_PushButtonContents;
    else if (qobject_cast<QCheckBox*>(b))
      contents = QStyle::SE_CheckBoxContents;
    else if (qobject_cast<QRadioButton*>(b))
      contents = QStyle::SE_RadioButtonContents;
    else
      continue;
    // The style's contents rectangle leaves out the frame of a push button and the indicator of a
    // check box or radio button.
    int room = b->style()->subElementRect(contents, &option, b).width();
    // An icon takes its width and a gap of 4 px from the text: 80 px with a 16 px icon leave 60.
    if (!b->icon().isNull()) room -= b->iconSize().width() + 4;
    const int needed = b->fontMetrics().horizontalAdvance(shownText(b->text()));
    if (room < needed) note(b, b->text(), room, needed);
  }
  for (QLabel* l : form.findChildren<QLabel*>()) {
    // Wrapped and rich texts are passed over, because the width of a single line says nothing
    // about whether they fit.
    if (!l->isVisibleTo(&form) || l->text().isEmpty() || l->wordWrap() || l->textFormat() == Qt::RichText) continue;
    const QString text = l->text();
    if (text.contains(QLatin1Char('\n')) || Qt::mightBeRichText(text)) continue;
    const int room = l->contentsRect().width() - 2 * l->margin();
    const int needed = l->fontMetrics().horizontalAdvance(shownText(text));
    if (room < needed) note(l, text, room, needed);
  }
  for (QTableWidget* t : form.findChildren<QTableWidget*>()) {
    if (!t->isVisibleTo(&form)) continue;
    QHeaderView* header = t->horizontalHeader();
    for (int c = 0; c < t->columnCount(); ++c) {
      if (t->isColumnHidden(c)) continue;
      if (header->isVisibleTo(&form)) {
        const QTableWidgetItem* h = t->horizontalHeaderItem(c);
        // The size hint holds the header's own margins as well as the text, so the reported need
        // is more than the bare caption.
        if (h && !h->text().isEmpty() && header->sectionSize(c) < header->sectionSizeHint(c))
          note(t, h->text(), header->sectionSize(c), header->sectionSizeHint(c));
      }
      for (int r = 0; r < t->rowCount(); ++r) {
        const QTableWidgetItem* item = t->item(r, c);
        if (!item || item->text().isEmpty()) continue;
        // The hint comes from the cell's delegate and so counts its margins too.
        const int needed = t->sizeHintForIndex(t->model()->index(r, c)).width();
        if (t->columnWidth(c) < needed) note(t, item->text(), t->columnWidth(c), needed);
      }
    }
  }
  return clipped;
}

} // namespace cwtest
