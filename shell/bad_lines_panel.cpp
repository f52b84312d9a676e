#include "bad_lines_panel.h"

#include "editor_lines.h"
#include "listing_editor.h"
#include "text_1252.h"

#include <QHeaderView>
#include <QIcon>
#include <QPixmap>
#include <QKeyEvent>
#include <QStyledItemDelegate>

#include <limits>

namespace {

constexpr int kLineRole = Qt::UserRole;       // the listing line's index, from 0
constexpr int kRepairRole = Qt::UserRole + 1; // a repair's text, on repair rows only

bool isRepairRow(const QTreeWidgetItem* item)
{
    return item && item->data(0, kRepairRole).isValid();
}

// The editor's font, where 0 and O differ, small enough for a whole line to
// fit the panel's width; a safe repair in bold.
QFont repairFont(bool sure)
{
    QFont font = listingFont();
    font.setPointSize(8);
    font.setBold(sure);
    return font;
}

// The tree asks a row's height without telling the row's width, so a message
// would not wrap: the width is that of the column, less the indentation.
class WrappingRows : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const auto* tree = static_cast<const QTreeView*>(parent());
        QStyleOptionViewItem wide = option;
        const int indent = index.parent().isValid() ? tree->indentation() : 0;
        wide.rect = QRect(0, 0, tree->columnWidth(0) - indent, 1); // a valid rectangle, or no wrapping
        return QStyledItemDelegate::sizeHint(wide, index);
    }
};

// A square in the colour the autocheck marks the line with; a doubtful
// reading has its own.
QIcon markSwatch(Colour colour)
{
    QPixmap square(10, 10);
    square.fill(toQColor(colour));
    return QIcon(square);
}

} // namespace

BadLinesPanel::BadLinesPanel(QWidget* parent)
    : QTreeWidget(parent)
{
    setColumnCount(1);
    setHeaderHidden(true);
    header()->setStretchLastSection(true);
    // The messages are longer than the panel is wide; repairs stand indented
    // under their line, which is never folded away.
    setWordWrap(true);
    setItemDelegate(new WrappingRows(this));
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setIndentation(8);
    setExpandsOnDoubleClick(false);
    // Wrapped rows take their heights from the column's width, which is known
    // only once the panel is laid out and changes with the scroll bar.
    connect(header(), &QHeaderView::sectionResized, this, [this] { scheduleDelayedItemsLayout(); });
    connect(this, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* item) {
        const QVariant line = item->data(0, kLineRole); // none on "No bad lines"
        if (!isRepairRow(item) && line.isValid())
            emit jumpRequested(line.toInt());
    });
    // The first click of a double-click takes a repair and the rows move; the
    // second must not take the repair of another line now under the mouse.
    connect(this, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
        if (!secondClick_)
            requestRepair(item);
    });
}

void BadLinesPanel::showCheck(const ListingResult& result)
{
    clear();
    sureRepairs_ = 0;
    const LineRepair* hint = result.hints.data();
    const LineRepair* hintsEnd = hint + result.hints.size();
    for (const LineFault& fault : result.faults) {
        // Hints come in line order, each line's after its own fault.
        while (hint != hintsEnd && hint->line < fault.line)
            ++hint;
        const LineRepair* own = hint;
        while (hint != hintsEnd && hint->line == fault.line)
            ++hint;
        addBadLine(fault, own, hint);
    }
    if (result.faults.empty())
        addTopLevelItem(new QTreeWidgetItem(QStringList{"No bad lines"}));
    expandAll();
}

void BadLinesPanel::addBadLine(const LineFault& fault, const LineRepair* hints, const LineRepair* hintsEnd)
{
    auto* line = new QTreeWidgetItem(this, QStringList{fromWindows1252(fault.message)});
    line->setData(0, kLineRole, fault.line - 1);
    line->setIcon(0, markSwatch(fault.colour));
    line->setToolTip(0, line->text(0));
    for (const LineRepair* hint = hints; hint != hintsEnd; ++hint) {
        auto* repair = new QTreeWidgetItem(line, QStringList{fromWindows1252(hint->after)});
        repair->setData(0, kLineRole, fault.line - 1);
        repair->setData(0, kRepairRole, QByteArray::fromStdString(hint->after));
        repair->setFont(0, repairFont(hint->sure));
        repair->setToolTip(0,
                           hint->sure ? "Safe repair: click to put it in place of the line"
                                      : "Possible repair: click to put it in place of the line");
        sureRepairs_ += hint->sure ? 1 : 0;
    }
}

bool BadLinesPanel::requestRepair(const QTreeWidgetItem* item)
{
    if (!isRepairRow(item))
        return false;
    emit repairRequested(item->data(0, kLineRole).toInt(), item->data(0, kRepairRole).toByteArray());
    return true;
}

void BadLinesPanel::keyPressEvent(QKeyEvent* event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && requestRepair(currentItem()))
        return;
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        const QVariant line = currentItem() ? currentItem()->data(0, kLineRole) : QVariant();
        emit jumpRequested(line.isValid() ? line.toInt() : -1);
        return;
    }
    const QTreeWidgetItem* before = currentItem();
    QTreeWidget::keyPressEvent(event);
    const QTreeWidgetItem* now = currentItem();
    if (now && now != before && now->data(0, kLineRole).isValid())
        emit lineShown(now->data(0, kLineRole).toInt());
}

void BadLinesPanel::mousePressEvent(QMouseEvent* event)
{
    secondClick_ = false;
    QTreeWidget::mousePressEvent(event);
}

// The double-click follows its second press and comes before its release.
void BadLinesPanel::mouseDoubleClickEvent(QMouseEvent* event)
{
    QTreeWidget::mouseDoubleClickEvent(event);
    secondClick_ = true;
}

int BadLinesPanel::nextBadLine(int index, bool backwards) const
{
    int found = -1;
    for (int row = 0; row < topLevelItemCount(); ++row) {
        const QVariant line = topLevelItem(row)->data(0, kLineRole);
        if (!line.isValid())
            continue;
        const int bad = line.toInt();
        if (!backwards && bad > index)
            return bad;
        if (backwards && bad < index)
            found = bad;
    }
    return found;
}

std::vector<int> BadLinesPanel::badLines() const
{
    std::vector<int> lines;
    for (int row = 0; row < topLevelItemCount(); ++row) {
        const QVariant line = topLevelItem(row)->data(0, kLineRole);
        if (line.isValid())
            lines.push_back(line.toInt());
    }
    return lines;
}

int BadLinesPanel::nearestBadLine(int index, bool backwards) const
{
    const int next = nextBadLine(index, backwards);
    return next >= 0 ? next : nextBadLine(backwards ? -1 : std::numeric_limits<int>::max(), !backwards);
}

void BadLinesPanel::selectBadLine(int index)
{
    for (int row = 0; row < topLevelItemCount(); ++row) {
        QTreeWidgetItem* line = topLevelItem(row);
        if (line->data(0, kLineRole).toInt() == index && line->data(0, kLineRole).isValid())
            setCurrentItem(line);
    }
}
