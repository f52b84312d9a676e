#pragma once

#include "dialogs.h"
#include "file_layer.h"

enum class ImageKind { Tap, Tzx, Bin };

// Save TAP, Save TZX and Save BIN: the save dialog, the overwrite question,
// the prompts, then the image of the code buffer written to the chosen file.
void saveImageCommand(ImageKind kind, Dialogs& dialogs, FileLayer& files);
