#pragma once

#include <QIcon>
#include <QString>

// QIcon(path), except that the file is read only when the icon is first
// drawn or its sizes asked for, so that a window whose icon nobody shows
// never reads or parses it. It is null when no such file exists.
QIcon deferredFileIcon(const QString& path);
