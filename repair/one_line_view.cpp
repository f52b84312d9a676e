/*
 * Presents one line as a listing that ends with it: the lines before it read as empty, so the line
 * keeps its own index.
 */
#include "one_line_view.h"

OneLineView::OneLineView(int index, std::string text, bool lineNumberCheck)
    : index_(index), text_(std::move(text)), numberCheck_(lineNumberCheck)
{
}

int OneLineView::lineCount()
{
    return index_ + 1;
}

std::string OneLineView::lineText(int i)
{
    return i == index_ ? text_ : std::string();
}

bool OneLineView::lineNumberCheckOn()
{
    return numberCheck_;
}

void OneLineView::replaceLine(int i, const std::string& text)
{
    if (i == index_)
        text_ = text;
}
