#pragma once

// Where a line, or a character of it, stands on its page, in the image's pixels.
struct LineBox {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};
