#pragma once

#include "listing_file.h"
#include "main_window.h"
#include "page_session.h"
#include "scripted_dialogs.h"

#include <QApplication>
#include <QColor>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>

#include <array>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// Drops files on target as the system would; the window handles the drop only
// once events are processed. True when both the drag and the drop were accepted.
inline bool sendDrop(QWidget* target, const QStringList& paths)
{
    QMimeData mime;
    QList<QUrl> urls;
    for (const QString& path : paths)
        urls << QUrl::fromLocalFile(path);
    mime.setUrls(urls);
    const QPointF at(20, 20);
    QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    QDropEvent dropped(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &dropped);
    return enter.isAccepted() && dropped.isAccepted();
}

inline void writeBytes(const std::string& path, const std::string& bytes)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return;
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
}

inline std::string readBytes(const std::string& path)
{
    std::string bytes;
    std::string reason;
    readWholeFile(path, bytes, reason);
    return bytes;
}

inline std::string pathIn(const QTemporaryDir& dir, const char* name)
{
    return dir.filePath(name).toStdString();
}

// A listing line that passes the autocheck: number, ten bytes in hex, their sum.
inline std::string listingLine(int number, const std::array<uint8_t, 10>& bytes)
{
    std::string line = std::to_string(number) + " ";
    int sum = 0;
    for (uint8_t b : bytes) {
        char hex[3];
        std::snprintf(hex, sizeof hex, "%02X", b);
        line += hex;
        sum += b;
    }
    return line + " " + std::to_string(sum);
}

// A listing with repairs to choose: lines 2 and 4 have one sure repair each
// (@ for 0); line 3 has two candidates (either B may be the E), so neither
// is sure.
inline const std::vector<std::string> kMisread = {
    "1 3E0232FE5C21005C3600 639",
    "2 3E0232FE5C21@05C3600 639",
    "3 3B3B0000000000000000 121",
    "4 3E0232FE5C21@05C3600 639",
};
inline const std::string kRepaired2 = "2 3E0232FE5C21005C3600 639";
inline const std::string kRepaired4 = "4 3E0232FE5C21005C3600 639";

// A fresh window whose modal questions are answered from a script; job
// stands in for reading page images.
struct TestWindow {
    explicit TestWindow(RecognitionJob job = {})
        : window(dialogs, realFileLayer(), std::move(job))
    {
    }

    ScriptedDialogs dialogs;
    MainWindow window;
};

// A page is recognised in seconds; a loaded machine gets two minutes.
constexpr int kRecognitionTimeoutMs = 120000;

// A window test's init: a fresh window, shown on screen. Window is
// TestWindow or a type holding its own dialogs and window the same way.
template <typename Window = TestWindow, typename... Made>
void showTestWindow(std::unique_ptr<Window>& t, Made&&... made)
{
    t = std::make_unique<Window>(std::forward<Made>(made)...);
    t->window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&t->window));
}

// A window test's cleanup: every scripted answer was asked for.
template <typename Window>
void closeTestWindow(std::unique_ptr<Window>& t)
{
    QVERIFY2(t->dialogs.allAnswered(), t->dialogs.problems().c_str());
    t.reset();
}

// Until the window's recognition is over, with every answer it asked for given.
inline void waitForRecognition(TestWindow& t)
{
    QTRY_VERIFY_WITH_TIMEOUT(!t.window.pageSession().isRecognising(), kRecognitionTimeoutMs);
    QVERIFY2(t.dialogs.allAnswered(), t.dialogs.problems().c_str());
}

// The colour the character at position is shown in: the last mark drawn
// over it, or else its own; invalid for a line break.
inline QColor colourAt(const QPlainTextEdit& editor, int position)
{
    const QTextBlock block = editor.document()->findBlock(position);
    for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
        if (!it.fragment().contains(position))
            continue;
        QColor shown = it.fragment().charFormat().foreground().color();
        for (const QTextEdit::ExtraSelection& mark : editor.extraSelections()) {
            if (mark.cursor.selectionStart() <= position && position < mark.cursor.selectionEnd()
                && mark.format.hasProperty(QTextFormat::ForegroundBrush))
                shown = mark.format.foreground().color();
        }
        return shown;
    }
    return {};
}
