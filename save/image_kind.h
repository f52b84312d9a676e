#pragma once

// What a save writes: a TAP or TZX tape image, the bytes alone, or the tape as sound.
enum class ImageKind { Tap, Tzx, Bin, Wav };
