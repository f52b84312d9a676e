#include "bad_lines_panel.h"

#include "text_1252.h"

BadLinesPanel::BadLinesPanel(QWidget* parent)
    : QListWidget(parent)
{
    // The messages are longer than the panel is wide.
    setWordWrap(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    connect(this, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { emit jumpRequested(item->data(Qt::UserRole).toInt()); });
}

void BadLinesPanel::showFaults(const std::vector<LineFault>& faults)
{
    clear();
    for (const LineFault& fault : faults) {
        auto* item = new QListWidgetItem(fromWindows1252(fault.message), this);
        item->setData(Qt::UserRole, fault.line - 1);
        item->setToolTip(item->text());
    }
    if (faults.empty())
        addItem("No bad lines");
}

int BadLinesPanel::nextBadLine(int index, bool backwards) const
{
    int found = -1;
    for (int row = 0; row < count(); ++row) {
        const QVariant line = item(row)->data(Qt::UserRole);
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
