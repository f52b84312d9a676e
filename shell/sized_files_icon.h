#pragma once

#include <QIcon>
#include <QSize>
#include <QString>

#include <vector>

// One picture in one size, in a file or a resource.
struct IconFile {
    QString path;
    QSize size;
};

// The icon QIcon::addFile makes of the files, except that each file is read
// only when a size drawn from it is first asked for, where Qt reads every
// file at once. The sizes given must be those of the pictures.
QIcon iconReadBySize(std::vector<IconFile> files);
