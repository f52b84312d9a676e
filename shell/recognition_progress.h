#pragma once

#include <QWidget>

class QProgressBar;
class QPushButton;

// The status bar's "page i of n" bar with its Cancel button, shown while a
// recognition runs.
class RecognitionProgressBar : public QWidget {
    Q_OBJECT
public:
    explicit RecognitionProgressBar(QWidget* parent = nullptr);

    void setProgress(int page, int pages);
    QString text() const;
    QPushButton* cancelButton() const { return cancel_; }

signals:
    void cancelRequested();

private:
    QProgressBar* bar_ = nullptr;
    QPushButton* cancel_ = nullptr;
};
