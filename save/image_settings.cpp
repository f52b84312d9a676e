/*
 * Holds the program's one imageSettings object, starting with the header's defaults.
 */
#include "image_settings.h"

ImageSettings imageSettings;
