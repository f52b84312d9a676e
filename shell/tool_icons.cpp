#include "tool_icons.h"

#include <QFile>

#include <algorithm>
#include <cstring>

namespace {

// Qt's own styles leave these icons to the common style, which takes them
// from the icon theme when one is set and from its files otherwise.
bool drawsFromCommonStyleFiles(const QStyle& style)
{
    const char* name = style.metaObject()->className();
    const bool own = std::strcmp(name, "QFusionStyle") == 0 || std::strcmp(name, "QWindowsStyle") == 0;
    return own && QIcon::themeName().isEmpty();
}

} // namespace

QIcon themeOrStandardIcon(const char* name, QStyle::StandardPixmap standard, const QStyle& style)
{
    QIcon themed = QIcon::fromTheme(QString::fromLatin1(name));
    if (!themed.isNull() && !themed.availableSizes().isEmpty())
        return themed;
    return standardIcon(standard, style);
}

QIcon standardIcon(QStyle::StandardPixmap standard, const QStyle& style)
{
    std::vector<IconFile> files = commonStyleFiles(standard);
    // Another Qt may keep its files elsewhere: the style's own icon then.
    const bool filesThere = std::all_of(files.begin(), files.end(),
                                        [](const IconFile& f) { return QFile::exists(f.path); });
    if (files.empty() || !filesThere || !drawsFromCommonStyleFiles(style))
        return style.standardIcon(standard);
    return iconReadBySize(std::move(files));
}

std::vector<IconFile> commonStyleFiles(QStyle::StandardPixmap standard)
{
    const auto file = [](const char* name, int side) {
        return IconFile{QStringLiteral(":/qt-project.org/styles/commonstyle/images/") + QLatin1String(name),
                        QSize(side, side)};
    };
    switch (standard) {
    case QStyle::SP_DialogOpenButton:
        return {file("standardbutton-open-16.png", 16), file("standardbutton-open-32.png", 32),
                file("standardbutton-open-128.png", 128)};
    case QStyle::SP_BrowserReload:
        return {file("refresh-24.png", 24), file("refresh-32.png", 32)};
    default:
        return {};
    }
}
