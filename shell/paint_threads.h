#pragma once

class QWidget;

// Qt's raster engine shares every fill of 96 rows or more out over its global
// thread pool, so the window's first paint started a thread for each
// processor just to draw a scroll bar. Until that paint is done the pool
// keeps to one thread; then it has its own count back, for the page images it
// scales.
void oneDrawingThreadUntilPainted(QWidget& window);
