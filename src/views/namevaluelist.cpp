/*
 * Shows "name=value" lines as columns and lets the value be typed in place. An edit never writes
 * the line itself: the delegate passes a finished text to StoreTyped, which types it into the
 * list's value box. Added or changed lines queue one Refresh, which measures the columns, restores
 * the order and applies the filter. The delegate paints with the widths measured there, so the two
 * share that state. The entry number stored on each line ties it to its value wherever sorting
 * moves it.
 */
#include "views/namevaluelist.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QSignalBlocker>
#include <QSplitter>
#include <QStyledItemDelegate>
#include <QToolTip>
#include <QVBoxLayout>
#include <algorithm>
#include <string>
#include <vector>

#include "session/gameinstall.h"
#include "session/listorder.h"
#include "views/binding.h"
#include "views/filling.h"
#include "views/gametext.h"
#include "views/intbox.h"

namespace tarnel::views {

namespace {

// The entry number of a line; lines are numbered as they are added, which is
// file order.
constexpr int kEntryRole = Qt::UserRole + 1;
// A line's note after its value, and whether it is marked.
constexpr int kNoteRole = Qt::UserRole + 2;
constexpr int kNoteMarkedRole = Qt::UserRole + 3;
// Room between the name and the value column, and around the value editor.
constexpr int kColumnGap = 12;
// Room between the value and the list's right edge or scroll bar.
constexpr int kValueMargin = 4;
// On a line's editor: the text it was opened with, and whether the user
// finished the typing (Enter, Tab, the focus leaving).
const char* const kOpenedWithProperty = "openedWith";
const char* const kFinishedProperty = "finishedByUser";
// On a line's editor: the delegate that opened it.
const char* const kDelegateProperty = "lineDelegate";

// Escape is not among these keys, so a text given up with it is never marked as finished. The
// event type is checked before each cast, since the cast itself checks nothing.
bool FinishesTyping(const QEvent* event) {
  if (event->type() == QEvent::FocusOut)
    return static_cast<const QFocusEvent*>(event)->reason() != Qt::PopupFocusReason;  // a context menu keeps it open
  if (event->type() != QEvent::KeyPress) return false;
  const int key = static_cast<const QKeyEvent*>(event)->key();
  return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Tab || key == Qt::Key_Backtab;
}

struct LineHalves {
  QString name;
  QString value;
};

// Splits at the last '=', so a name may contain one: "a=b=5" gives "a=b" and "5". A line without
// '=' is all name and has an empty value.
LineHalves Halves(const QString& line) {
  const qsizetype equals = line.lastIndexOf('=');
  if (equals < 0) return {line, {}};
  return {line.left(equals), line.mid(equals + 1)};
}

}  // namespace

// Paints and edits the lines of one list. It is a child of the list widget and works from the two
// widths below, which MeasureValues sets.
class NameValueDelegate : public QStyledItemDelegate {
 public:
  NameValueDelegate(NameValueList* owner, QListWidget* list) : QStyledItemDelegate(list), owner_(owner), list_(list) {}

  // Pixel widths of the widest value and the widest note; a change needs a new layout, because
  // sizeHint depends on both.
  int valueWidth = 0;
  int noteWidth = 0;  // 0: no line has a note

  // The style draws the line's background and selection without text, then the columns are drawn
  // on top.
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QStyleOptionViewItem item(option);
    initStyleOption(&item, index);
    const LineHalves halves = Halves(item.text);
    // The halves are taken before this; with the text left in, the style would draw the whole line
    // beneath the columns.
    item.text.clear();
    const QStyle* style = item.widget ? item.widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &item, painter, item.widget);
    const Columns columns = ColumnsOf(style->subElementRect(QStyle::SE_ItemViewItemText, &item, item.widget));
    const bool selected = (item.state & QStyle::State_Selected) != 0;
    const QPalette::ColorGroup group = (item.state & QStyle::State_Enabled) ? QPalette::Normal : QPalette::Disabled;
    // The pen and font set here and in DrawNote must not leak into the next line, which the view
    // paints with the same painter.
    painter->save();
    painter->setPen(item.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text));
    painter->setFont(item.font);
    const QString name = item.fontMetrics.elidedText(halves.name, Qt::ElideRight, columns.name.width());
    painter->drawText(columns.name, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, name);
    // Drawn before the note, because DrawNote changes the painter's font and pen.
    painter->drawText(columns.value, Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine, halves.value);
    DrawNote(painter, item, index, columns.note, selected, group);
    painter->restore();
  }

  // As tall as a line of text and no wider than the value column needs: a
  // long name is cut rather than scrolled to.
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    // With a value width of 40 the line asks for 52 pixels, and with notes 30 wide for 94.
    size.setWidth(valueWidth + kColumnGap + (noteWidth > 0 ? noteWidth + kColumnGap : 0));
    return size;
  }

  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override {
    auto* editor = new QLineEdit(parent);
    editor->setObjectName("eInPlaceValue");
    editor->setAlignment(Qt::AlignRight);
    // Lets FinishTypingOnLine get from the focused widget back to this delegate. The cast is
    // needed because this method is const while the property holds a plain QObject pointer.
    editor->setProperty(kDelegateProperty,
                        QVariant::fromValue(static_cast<QObject*>(const_cast<NameValueDelegate*>(this))));
    return editor;
  }

  // Also called by the view when the line's data changes under an open editor, so a value just
  // stored becomes the new text to compare with and the finished mark starts over.
  void setEditorData(QWidget* editor, const QModelIndex& index) const override {
    auto* box = static_cast<QLineEdit*>(editor);
    const QString value = Halves(index.data().toString()).value;
    box->setText(value);
    box->selectAll();
    box->setProperty(kOpenedWithProperty, value);
    box->setProperty(kFinishedProperty, false);
  }

  // The view hands the editor's text over whenever the editor closes, also
  // when the program moves the current line or refills the list (an undo
  // does both), and an editor opened by F2, Enter or a double click holds
  // the line's value: only a text the user changed and finished is stored.
  void setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const override {
    const auto* box = static_cast<const QLineEdit*>(editor);
    if (!box->property(kFinishedProperty).toBool() || box->text() == box->property(kOpenedWithProperty).toString())
      return;
    // The model is left alone; the line shows a new value only once the value box's handling has
    // changed it.
    if (QListWidgetItem* line = list_->item(index.row())) owner_->StoreTyped(line, box->text());
  }

  // The mark is set before the base class sees the event, because the base class commits the text
  // in answer to it and setModelData drops a text not marked as finished.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (auto* editor = qobject_cast<QLineEdit*>(watched); editor && FinishesTyping(event))
      editor->setProperty(kFinishedProperty, true);
    return QStyledItemDelegate::eventFilter(watched, event);
  }

  // Over the value column, wide enough for any 32-bit number.
  void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option, const QModelIndex&) const override {
    // Right-aligned with the value column and left of any notes. For a line from 0 to 299, notes
    // 30 wide, a value width of 40 and a wanted width of 82, the editor spans 175 to 257. It never
    // starts left of the line.
    const int wanted = option.fontMetrics.horizontalAdvance(QStringLiteral("-2147483648")) + kColumnGap;
    QRect area = option.rect;
    if (noteWidth > 0) area.setRight(std::max(area.left(), area.right() - noteWidth - kColumnGap));
    area.setLeft(std::max(option.rect.left(), area.right() - std::max(wanted, valueWidth + kColumnGap)));
    editor->setGeometry(area);
  }

  // A name cut by the column shows whole in the line's tooltip.
  bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                 const QModelIndex& index) override {
    if (event->type() != QEvent::ToolTip || !index.isValid())
      return QStyledItemDelegate::helpEvent(event, view, option, index);
    const QString line = index.data().toString();
    const Columns columns = ColumnsOf(option.rect);
    // A name that fits falls through to the base class, so the line's own tooltip still works.
    if (option.fontMetrics.horizontalAdvance(Halves(line).name) <= columns.name.width())
      return QStyledItemDelegate::helpEvent(event, view, option, index);
    // Passing the line's rectangle makes the tooltip vanish when the mouse leaves the line.
    QToolTip::showText(event->globalPos(), line, view, option.rect);
    return true;
  }

 private:
  struct Columns {
    QRect name;
    QRect value;
    QRect note;
  };

  // Works from right to left: note, value, then whatever remains for the name. A text area from 0
  // to 199 with a value width of 40 and no notes gives the value 155 to 195 and the name 0 to 143.
  // The lower bounds keep a column from starting left of the area when the list is very narrow.
  Columns ColumnsOf(QRect text) const {
    text.setRight(text.right() - kValueMargin);
    QRect note = text;
    note.setLeft(std::max(text.left(), text.right() - noteWidth));
    QRect value = text;
    if (noteWidth > 0) value.setRight(std::max(text.left(), note.left() - kColumnGap));
    value.setLeft(std::max(text.left(), value.right() - valueWidth));
    QRect name = text;
    name.setRight(std::max(text.left(), value.left() - kColumnGap));
    return {name, value, note};
  }

  // A marked note in bold and the link colour, any other muted.
  static void DrawNote(QPainter* painter, const QStyleOptionViewItem& item, const QModelIndex& index, const QRect& area,
                       bool selected, QPalette::ColorGroup group) {
    const QString note = index.data(kNoteRole).toString();
    if (note.isEmpty() || area.width() <= 0) return;
    const bool marked = index.data(kNoteMarkedRole).toBool();
    QFont font = item.font;
    font.setBold(marked);
    painter->setFont(font);
    // Selection wins over the mark, so the note stays readable on the highlight; a marked one is
    // still bold there.
    const QPalette::ColorRole role = selected ? QPalette::HighlightedText
                                     : marked ? QPalette::Link
                                              : QPalette::PlaceholderText;
    painter->setPen(item.palette.color(group, role));
    painter->drawText(area, Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine, note);
  }

  NameValueList* owner_;
  QListWidget* list_;
};

// Writes only what differs, because each change of a line's data schedules a refresh. A line that
// never had a note reads as empty and unmarked, so clearing it writes nothing.
void SetLineNote(QListWidgetItem* line, const QString& note, bool marked) {
  if (!line) return;
  if (line->data(kNoteRole).toString() != note) line->setData(kNoteRole, note);
  if (line->data(kNoteMarkedRole).toBool() != marked) line->setData(kNoteMarkedRole, marked);
}

QString LineNote(const QListWidgetItem* line) { return line ? line->data(kNoteRole).toString() : QString(); }

bool LineNoteMarked(const QListWidgetItem* line) { return line && line->data(kNoteMarkedRole).toBool(); }

// Any other focus widget, or none, is ignored: only editors made by createEditor carry the
// delegate property.
void FinishTypingOnLine(QWidget* focus) {
  auto* editor = qobject_cast<QLineEdit*>(focus);
  auto* delegate =
      editor ? qobject_cast<QAbstractItemDelegate*>(editor->property(kDelegateProperty).value<QObject*>()) : nullptr;
  if (!delegate) return;
  // Must precede the commit, or setModelData would take the text for an unfinished one and drop
  // it.
  editor->setProperty(kFinishedProperty, true);
  emit delegate->commitData(editor);  // the editor stays open, showing the value stored
}

// A line not yet numbered counts as the entry of its current row; no line gives -1.
int LineEntry(const QListWidget* list, const QListWidgetItem* line) {
  if (!line) return -1;
  const QVariant entry = line->data(kEntryRole);
  return entry.isValid() ? entry.toInt() : list->row(line);
}

QListWidgetItem* EntryLine(const QListWidget* list, int entry) {
  if (entry < 0) return nullptr;
  // Lines in file order are found at once.
  if (QListWidgetItem* line = list->item(entry); line && LineEntry(list, line) == entry) return line;
  // In a sorted list the entry may be in any row, for example entry 3 in row 0, so each line is
  // asked.
  for (int row = 0; row < list->count(); ++row)
    if (LineEntry(list, list->item(row)) == entry) return list->item(row);
  return nullptr;
}

// A current line can be unselected in Qt, so being current is not enough to count as chosen.
int SelectedEntry(const QListWidget* list) {
  const QListWidgetItem* line = list->currentItem();
  return line && line->isSelected() ? LineEntry(list, line) : -1;
}

// The list owns this object and the delegate, while the install is held by reference and must
// outlive both. The controls are placed before control returns to the event loop, so the queued
// refresh finds the filter box in place.
NameValueList::NameValueList(QListWidget* list, QLineEdit* valueBox, const GameInstall& install, Sorting sorting)
    : QObject(list),
      list_(list),
      box_(valueBox),
      install_(install),
      delegate_(new NameValueDelegate(this, list)),
      shownOrder_(ListOrder::File) {
  list->setItemDelegate(delegate_);
  list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  list->setTextElideMode(Qt::ElideRight);
  list->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
  list->installEventFilter(this);
  // Numbers the lines already there; for an empty list the range is 0 to -1 and the loop does
  // nothing. Done before the connections, so the numbering does not call the handlers below.
  TagNewLines(0, list->count() - 1);
  connect(list->model(), &QAbstractItemModel::rowsInserted, this,
          [this](const QModelIndex&, int first, int last) { TagNewLines(first, last); });
  connect(list->model(), &QAbstractItemModel::dataChanged, this, [this] { ScheduleRefresh(); });
  PlaceControlsAbove(sorting == Sorting::Sortable);
  MeasureValues();
}

// Puts a panel where the list was and moves the list into it, under the controls. The holder may
// use a layout, be a splitter, or place its children by hand, in which case the panel takes over
// the list's geometry.
void NameValueList::PlaceControlsAbove(bool sortable) {
  QWidget* holder = list_->parentWidget();
  QString listName = list_->objectName();
  // "lbGvar" becomes "Gvar", which gives "pnlGvar", "eFilterGvar" and "cbOrderGvar"; a name
  // without the prefix is used whole.
  if (listName.startsWith("lb")) listName.remove(0, 2);
  auto* panel = new QWidget(holder);
  panel->setObjectName("pnl" + listName);
  auto* column = new QVBoxLayout(panel);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(2);
  auto* row = new QHBoxLayout;
  filter_ = new QLineEdit(panel);
  filter_->setObjectName("eFilter" + listName);
  filter_->setPlaceholderText("Filter");
  filter_->setClearButtonEnabled(true);
  filter_->setToolTip("Shows only the lines that contain this text, in the name or the value (Ctrl+F)");
  row->addWidget(filter_, 1);
  connect(filter_, &QLineEdit::textChanged, this, [this](const QString& text) { SetFilter(text); });
  if (sortable) {
    order_ = new QComboBox(panel);
    order_->setObjectName("cbOrder" + listName);
    order_->addItems({"In file order", "By name", "By value"});
    order_->setToolTip("The order of the lines; the values stay where the file keeps them");
    row->addWidget(order_);
    // The chosen index is cast straight to ListOrder, so the items above must stay in the order of
    // its values. The activated signal comes only from the user, so SetOrder can set the index
    // without being called again.
    connect(order_, &QComboBox::activated, this, [this](int chosen) { SetOrder(static_cast<ListOrder>(chosen)); });
  }
  column->addLayout(row);
  if (QLayout* layout = holder ? holder->layout() : nullptr; layout) {
    // replaceWidget returns the layout item that held the list, and the caller has to delete it.
    delete layout->replaceWidget(list_, panel);
  } else if (auto* splitter = qobject_cast<QSplitter*>(holder)) {
    splitter->replaceWidget(splitter->indexOf(list_), panel);
  } else {
    panel->setGeometry(list_->geometry());
  }
  // Comes last, because the replacements above need to find the list still in its old holder.
  column->addWidget(list_, 1);
}

// The order is remembered for later refreshes. A list with fixed sorting has no chooser, but its
// lines can still be ordered from code.
void NameValueList::SetOrder(ListOrder order) {
  shownOrder_ = order;
  if (order_ && order_->currentIndex() != static_cast<int>(order)) order_->setCurrentIndex(static_cast<int>(order));
  ApplyOrder();
}

void NameValueList::SetFilter(const QString& text) {
  if (filter_->text() != text) filter_->setText(text);  // comes back here through textChanged
  ApplyFilter();
}

// The value box stands for the selected line, so the line is selected before anything is typed;
// otherwise the text could land on another entry. Being current and being selected are both set,
// as SelectedEntry asks for both.
void NameValueList::StoreTyped(QListWidgetItem* line, const QString& text) {
  list_->setCurrentItem(line);
  line->setSelected(true);
  TypeIntoBox(box_, text);
  FinishTyping(box_);
  // A refused text was said in the status bar; the box shows the line's
  // value again, as the line does.
  if (IntBoxRefuses(box_)) DropTyping(box_);
}

// The pending mark is cleared first, so a change made during the work can schedule another run.
// The filter follows the order because Qt keeps the hidden state with the view's row, and a line
// taken out and added again loses it.
void NameValueList::Refresh() {
  refreshPending_ = false;
  MeasureValues();
  ApplyOrder();
  ApplyFilter();
}

// Enter on a selected line opens its editor. Returning false leaves every other event to the
// list's own handling.
bool NameValueList::eventFilter(QObject* watched, QEvent* event) {
  if (watched != list_ || event->type() != QEvent::KeyPress) return false;
  const auto* key = static_cast<QKeyEvent*>(event);
  if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) return false;
  // Enter in the open editor reaches the list too: it closes that editor.
  const QListWidgetItem* line = list_->currentItem();
  // While an editor is open it has the focus, not the list, so the Enter that closes it does not
  // open it again.
  if (!list_->hasFocus() || !line || !line->isSelected()) return false;
  list_->editItem(list_->currentItem());
  return true;
}

// A line that already has a number keeps it, which is what lets ApplyOrder take lines out and add
// them back in another row without changing their entries.
void NameValueList::TagNewLines(int first, int last) {
  for (int row = first; row <= last; ++row) {
    QListWidgetItem* line = list_->item(row);
    if (!line || line->data(kEntryRole).isValid()) continue;
    // A line added at the end is the next entry, whatever the order.
    line->setData(kEntryRole, row);
    line->setFlags(line->flags() | Qt::ItemIsEditable);
  }
  ScheduleRefresh();
}

// Filling a list with 500 lines asks for a refresh many times but queues just one. While
// ApplyOrder moves lines nothing is queued, or each sort would cause another refresh.
void NameValueList::ScheduleRefresh() {
  if (refreshPending_ || ordering_) return;
  refreshPending_ = true;
  // Queued, so the refresh runs after the current fill has returned to the event loop; with this
  // object as the context, the call is dropped if the object is destroyed first.
  QMetaObject::invokeMethod(
      this, [this] { Refresh(); }, Qt::QueuedConnection);
}

// Sorting starts from file order rather than from the rows shown, so the result does not depend on
// the order before. The positions OrderLines returns index both texts and byEntry: with "b=1" as
// entry 0 and "a=2" as entry 1, the positions 1, 0 put "a=2" on top.
void NameValueList::ApplyOrder() {
  std::vector<QListWidgetItem*> lines;
  lines.reserve(static_cast<size_t>(list_->count()));
  for (int row = 0; row < list_->count(); ++row) lines.push_back(list_->item(row));
  std::vector<QListWidgetItem*> byEntry = lines;
  std::stable_sort(byEntry.begin(), byEntry.end(), [this](const QListWidgetItem* a, const QListWidgetItem* b) {
    return LineEntry(list_, a) < LineEntry(list_, b);
  });
  std::vector<std::string> texts;
  texts.reserve(byEntry.size());
  for (const QListWidgetItem* line : byEntry) texts.push_back(GameBytes(line->text()));
  std::vector<QListWidgetItem*> wanted;
  wanted.reserve(byEntry.size());
  for (size_t position : OrderLines(texts, shownOrder_, install_.settings().intFormat))
    wanted.push_back(byEntry[position]);
  // With the lines already in place nothing is taken out, so the scroll position and an open
  // editor are left undisturbed.
  if (wanted == lines) return;

  // Moving the lines is no choice of the user's: the selection stays on the
  // same entry and no click handler runs.
  ordering_ = true;
  // Noted before the lines are taken out, since removing them moves the current line and drops the
  // selection.
  QListWidgetItem* current = list_->currentItem();
  const bool selected = current && current->isSelected();
  {
    // Silences the list's signals but not its model's: TagNewLines still runs for each line added
    // back and finds it numbered.
    const QSignalBlocker quiet(list_);
    // takeItem hands the line over without deleting it, so the pointers in wanted stay valid until
    // addItem gives them back to the list. Going from the end keeps the remaining row numbers
    // right.
    for (int row = list_->count() - 1; row >= 0; --row) list_->takeItem(row);
    for (QListWidgetItem* line : wanted) list_->addItem(line);
    if (current) {
      list_->setCurrentItem(current);
      current->setSelected(selected);
      list_->scrollToItem(current);
    }
  }
  ordering_ = false;
}

// Matches against the whole line, '=' included, so the filter "=5" finds values that start with 5,
// such as "x=57".
void NameValueList::ApplyFilter() {
  const QString wanted = filter_->text();
  const QListWidgetItem* chosen = list_->currentItem();
  for (int row = 0; row < list_->count(); ++row) {
    QListWidgetItem* line = list_->item(row);
    const bool keep = wanted.isEmpty() || line->text().contains(wanted, Qt::CaseInsensitive) ||
                      (line == chosen && line->isSelected());
    // Equal means the line is in the wrong state, shown but unwanted or hidden but wanted; the
    // others are not touched, which spares the view needless layout.
    if (line->isHidden() == keep) line->setHidden(!keep);
  }
}

// Finds the widest value and note, with room for at least four digits, so a list of one-digit
// values does not get a sliver of a column.
void NameValueList::MeasureValues() {
  const QFontMetrics metrics = list_->fontMetrics();
  int widest = metrics.horizontalAdvance(QStringLiteral("0000"));
  // Notes are measured in bold, as DrawNote draws the marked ones, so that a marked note fits its
  // column.
  QFont bold = list_->font();
  bold.setBold(true);
  const QFontMetrics boldMetrics(bold);
  int widestNote = 0;
  for (int row = 0; row < list_->count(); ++row) {
    const QListWidgetItem* line = list_->item(row);
    widest = std::max(widest, metrics.horizontalAdvance(Halves(line->text()).value));
    widestNote = std::max(widestNote, boldMetrics.horizontalAdvance(line->data(kNoteRole).toString()));
  }
  if (widest == delegate_->valueWidth && widestNote == delegate_->noteWidth) return;
  delegate_->valueWidth = widest;
  delegate_->noteWidth = widestNote;
  // The line widths come from sizeHint, so new column widths need a new layout as well as a
  // repaint.
  list_->doItemsLayout();
  list_->viewport()->update();
}

}  // namespace tarnel::views
