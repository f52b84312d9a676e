/*
 * Links the holders alive on a thread into a stack through outer_, with the innermost one
 * receiving the text.
 */
#include "library_messages.h"

namespace {

thread_local LibraryMessages* current = nullptr;

} // namespace

LibraryMessages::LibraryMessages()
    : outer_(current)
{
    current = this;
}

LibraryMessages::~LibraryMessages()
{
    // Holders must end in the reverse order of their making.
    current = outer_;
}

void keepLibraryMessage(const char* text)
{
    if (!current || !current->text_.empty() || !text)
        return;
    current->text_ = text;
    while (!current->text_.empty() && (current->text_.back() == '\n' || current->text_.back() == ' '))
        current->text_.pop_back();
}
