/*
 * Turns a file name or "-" into listing bytes: it reads them whole, then lets takeTextMark decide
 * whether the text is accepted.
 */
#include "listing_input.h"

#include "file_read.h"
#include "listing_file.h"

#include <unistd.h>

bool readListingInput(const std::string& name, std::string& bytes, std::string& reason, std::string& note)
{
    const bool read = name == "-" ? readWholeDescriptor(STDIN_FILENO, bytes, reason, {}, "the input")
                                  : readWholeFile(name, bytes, reason);
    if (!read)
        return false;
    return takeTextMark(bytes, note, reason);
}
