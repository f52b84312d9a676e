#pragma once

#include "sized_files_icon.h"

#include <QIcon>
#include <QStyle>

#include <vector>

// The icon theme's icon of that name, else the style's standard icon, as
// QIcon::fromTheme(name, fallback) chooses; the standard icon is made only
// when the theme has none.
QIcon themeOrStandardIcon(const char* name, QStyle::StandardPixmap standard, const QStyle& style);

// The style's standard icon. Where the style would read it from Qt's own
// files in several sizes, each size is read only when first drawn.
QIcon standardIcon(QStyle::StandardPixmap standard, const QStyle& style);

// The files in Qt's resources that its common style makes the icon of when no
// icon theme is set, for the icons the window shows; none for others.
std::vector<IconFile> commonStyleFiles(QStyle::StandardPixmap standard);
