/*
 * Supplies the help text as one fixed string, with no state and no input. Option names, defaults
 * and ranges are written out by hand here, so a change to any of them elsewhere must be made in
 * this text too.
 */
#include "usage_text.h"

// Builds a new string on each call, so the caller owns the result and may change it. The text
// already ends in a newline: the closing delimiter stands on a line of its own, and the line break
// before it belongs to the string. The first line starts right after the opening delimiter, so no
// blank line comes before "Usage:".
std::string usageText()
{
    // In a raw string, quotes, backslashes and line breaks are printed as typed, so source
    // indentation shows up in the help. A closing parenthesis directly followed by a double quote
    // would end the text early. The examples should stay true when edited: the sample line's bytes
    // add up as 62 + 2 + 50 + 254 + 92 + 33 + 0 + 92 + 54 + 0 = 639, and --st can stand for
    // --start because no other option listed begins that way, while --s would also fit --size. The
    // default start 24576 lies within the loader's range of 24000 to 65535.
    return R"(Usage: moltara-check [OPTIONS] LISTING...
Checks typed-in hex listings of ZX Spectrum machine code as the Moltara
window's autocheck does, and writes the checked bytes as TAP, TZX or BIN.

A listing line holds its line number, ten bytes as 20 hex characters and the
sum of the ten bytes in decimal, e.g.  1 3E0232FE5C21005C3600 639
Look-alikes such as O for 0, S for 5 or l for 1 are read as the digits.
LISTING is a text file; "-" reads standard input. A LISTING named .png, .jpg,
.jpeg, .tif, .tiff, .pnm or .pgm is a scanned page, recognised with Tesseract;
one named .pdf has its pages rendered and recognised (any text layer is
ignored). Several listings are checked one after the other, each on its own.

Reading:
      --input-encoding ENC  text listings are windows-1252 (default) or utf-8
      --join                check all LISTINGs as one listing, pages in order
  -j, --jobs N              recognise N pages at once (default: one for each
                            processor)
      --pages LIST          read only these pages of a PDF listing, counted
                            from 1 in the order given: 34-35 or 34,36-37
                            (default: every page)

Checking:
      --no-line-numbers     do not check that line N is numbered N
      --autocorrect         replace misread characters in the data (O, o -> 0,
                            I, i, l, L -> 1, S, s -> 5, ...) before checking
      --fix                 repair a bad line when exactly one small change
                            (stray spaces, one misread, dropped or extra
                            character, a misread line number) makes it pass;
                            otherwise show up to five such changes as hints
      --write-listing FILE  write the listing (corrected with --autocorrect,
                            repaired with --fix) to FILE, - for standard
                            output
      --all                 report every bad line, not just the first

Images (one listing or --join; written only when the listing passes; when
one output cannot be written, none is):
      --tap FILE            write a TAP tape image
      --tzx FILE            write a TZX tape image
      --bin FILE            write the bytes alone
      --wav FILE            write the tape as sound, to play into a Spectrum
                            (44100 Hz mono, standard ROM speed)
      --start ADDR          start address in the tape header, 1 to 65535
                            (default 24576)
      --size N              bytes to write (default: all checked bytes)
      --name NAME           name in the tape header (default HexBlock)
      --loader              put a BASIC loader in front of the code that
                            loads it and runs it (start from 24000 to 65535)
      --run ADDR            where the loader calls the code (default: start)
      --title TEXT, --publisher TEXT, --year YYYY, --comment TEXT
                            archive notes in the TZX image (255 characters
                            at most each), e.g. the magazine and page
  Numbers are decimal, $hex or %binary: --start '$8000' (quoted for the shell)
  A value may also follow an equals sign (--size=100); a long option may be
  shortened while it stays unambiguous (--st for --start); -- ends the options.

Output:
      --json                one JSON object per listing instead of text lines
                            (with --fix also "repairs" and "hints")
  -q, --quiet               print nothing for a listing that passes
  -h, --help                show this help
      --version             show the version

For each listing standard output shows
  LISTING:N: MESSAGE        for a bad line N, e.g. "game.txt:5: Wrong Hex length in line 5"
  LISTING:N: repaired: OLD -> NEW   for a line that --fix rewrote
  LISTING:N: hint: NEW      for a repair of a bad line that --fix did not take
  LISTING: OK, B bytes      when every line is right
Exit status: 0 when every listing passes, 1 when one has a bad line,
2 for a wrong option, a file that cannot be read or written.

Examples: moltara-check --tap game.tap --name GAME game.txt
          moltara-check --loader --start 32768 --tap game.tap --wav game.wav game.txt
          moltara-check --fix --join --tap game.tap page1.png page2.png
          moltara-check --fix --pages 34-35 --tap game.tap issue42.pdf
)";
}
