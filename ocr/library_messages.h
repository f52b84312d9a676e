#pragma once

#include <string>

// What Leptonica prints whatever its message severity (a TIFF that runs past
// its end, say), kept for the page being decoded on this thread instead of
// printed; dropped on a thread that keeps none. (Leptonica silences libtiff
// itself.)
class LibraryMessages {
public:
    LibraryMessages();
    ~LibraryMessages();
    LibraryMessages(const LibraryMessages&) = delete;
    LibraryMessages& operator=(const LibraryMessages&) = delete;

    // The first message, without its line end; empty when there was none.
    const std::string& text() const { return text_; }

private:
    friend void keepLibraryMessage(const char* text);
    std::string text_;
    LibraryMessages* outer_ = nullptr;
};

// Leptonica's standard error handler (leptSetStderrHandler).
void keepLibraryMessage(const char* text);
