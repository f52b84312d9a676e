#pragma once

#include "dialogs.h"
#include "file_layer.h"
#include "image_kind.h"

// Save TAP, Save TZX, Save BIN and Save WAV: the save dialog, the overwrite question,
// the prompts, then the image of the code buffer written to the chosen file.
void saveImageCommand(ImageKind kind, Dialogs& dialogs, FileLayer& files);
