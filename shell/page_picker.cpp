/*
 * Builds the list of page icons and fills in their pictures while the dialog is open. The
 * constructor gives each page a placeholder item, and a zero-interval timer calls drawNextVisible,
 * which draws one page in view per timeout and stops the timer when none is left. Scrolling and
 * resizing start it again. An item's row is its page number throughout, which drawn_, the preview
 * call and chosenPages rely on.
 */
#include "page_picker.h"

#include <QBoxLayout>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>

namespace {

constexpr int kPictureSide = 150;

// Framed, so that a white page stands out from the list.
QIcon framed(QPixmap picture)
{
    QPainter painter(&picture);
    painter.setPen(Qt::gray);
    // With a pen one pixel wide, drawRect reaches one pixel past the rectangle's width and height,
    // so the right and bottom edges would fall outside the picture without the -1.
    painter.drawRect(picture.rect().adjusted(0, 0, -1, -1));
    return QIcon(picture);
}

// A page that cannot be drawn keeps the blank picture.
QIcon pictureOf(const PagePreview& page, const QIcon& blank)
{
    if (page.gray.empty())
        return blank;
    // The rows are packed without padding, so the stride is the width itself: 106 pixels take 106
    // bytes, where QImage would otherwise expect 108. QImage does not copy the buffer, so page
    // must outlive image.
    const QImage image(page.gray.data(), page.width, page.height, page.width, QImage::Format_Grayscale8);
    return framed(QPixmap::fromImage(image));
}

} // namespace

PagePicker::PagePicker(QWidget* parent, const QString& title, const QString& file, int pageCount, PagePreviews preview)
    : QDialog(parent)
    , list_(new QListWidget(this))
    , drawing_(new QTimer(this))
    , preview_(std::move(preview))
    , drawn_(static_cast<std::size_t>(std::max(pageCount, 0)), false)
{
    setWindowTitle(title);
    auto* label = new QLabel(tr("Choose the pages of %1 that hold the listing (Ctrl or Shift and click for several):")
                                 .arg(QFileInfo(file).fileName()),
                             this);
    label->setWordWrap(true);
    list_->setViewMode(QListView::IconMode);
    list_->setMovement(QListView::Static);
    list_->setResizeMode(QListView::Adjust);
    list_->setUniformItemSizes(true);
    list_->setIconSize(QSize(kPictureSide, kPictureSide));
    list_->setSpacing(6);
    list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Every page stands in its place at once, with one blank picture shared
    // by all until its own is drawn.
    QPixmap blank(kPictureSide * 3 / 4, kPictureSide);
    // A new QPixmap holds undefined pixels until it is filled.
    blank.fill(Qt::white);
    const QIcon placeholder = framed(blank);
    for (int n = 0; n < pageCount; ++n) {
        auto* item = new QListWidgetItem(placeholder, tr("Page %1").arg(n + 1));
        item->setSizeHint(QSize(kPictureSide + 16, kPictureSide + 28));
        list_->addItem(item);
    }

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, this);
    read_ = buttons->addButton(tr("Read Pages"), QDialogButtonBox::AcceptRole);
    read_->setEnabled(false);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(list_, &QListWidget::itemSelectionChanged, this,
            [this] { read_->setEnabled(!list_->selectedItems().isEmpty()); });
    connect(list_, &QListWidget::itemDoubleClicked, this, &QDialog::accept);

    // Pictures are drawn for the pages in view, after each scroll or resize.
    drawing_->setInterval(0);
    connect(drawing_, &QTimer::timeout, this, &PagePicker::drawNextVisible);
    // The overload without arguments must be named: start(int) would take the scroll bar's value
    // as the interval, so scrolling to 400 would mean a wait of 400 ms.
    connect(list_->verticalScrollBar(), &QScrollBar::valueChanged, drawing_, qOverload<>(&QTimer::start));
    drawing_->start();

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(list_);
    layout->addWidget(buttons);
    resize(4 * (kPictureSide + 20) + 60, 2 * (kPictureSide + 30) + 120);
}

void PagePicker::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    drawing_->start();
}

std::vector<int> PagePicker::chosenPages() const
{
    std::vector<int> pages;
    for (const QListWidgetItem* item : list_->selectedItems())
        pages.push_back(list_->row(item));
    // selectedItems does not promise the order of the rows, so the page numbers are sorted here.
    std::sort(pages.begin(), pages.end());
    return pages;
}

// One picture each time round the event loop; stops when every page in view has one.
void PagePicker::drawNextVisible()
{
    const QRect view = list_->viewport()->rect();
    for (int n = 0; n < list_->count(); ++n) {
        if (drawn_[static_cast<std::size_t>(n)] || !list_->visualItemRect(list_->item(n)).intersects(view))
            continue;
        // Marked before drawing, so a page whose preview comes back empty is not tried again on
        // each timeout and the timer can still stop.
        drawn_[static_cast<std::size_t>(n)] = true;
        list_->item(n)->setIcon(pictureOf(preview_(n, kPictureSide), list_->item(n)->icon()));
        return;
    }
    drawing_->stop();
}
