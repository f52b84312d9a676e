#pragma once

class QMenuBar;

// Alt pressed and released alone opens the menu bar's first menu; Qt by
// itself at most marks it, and not on every system. Any other key or a
// click in between leaves the menus alone.
void openMenusWithAltAlone(QMenuBar& bar);
