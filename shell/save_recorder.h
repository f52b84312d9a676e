#pragma once

#include "file_layer.h"

#include <cstddef>
#include <optional>
#include <string>
#include <utility>

// Passes every call on to the files below and remembers the last file
// written in full, so that the window can say what a save wrote.
class SaveRecorder : public FileLayer {
public:
    struct Written {
        std::string path;
        std::size_t bytes;
    };

    explicit SaveRecorder(FileLayer& files)
        : files_(files)
    {
    }

    int64_t fileSize(const std::string& path) override { return files_.fileSize(path); }
    bool writeFile(const std::string& path, std::string_view bytes, std::string& reason) override
    {
        if (!files_.writeFile(path, bytes, reason))
            return false;
        written_ = Written{path, bytes.size()};
        return true;
    }

    // The last file written since the previous call, if any.
    std::optional<Written> takeWritten() { return std::exchange(written_, std::nullopt); }

private:
    FileLayer& files_;
    std::optional<Written> written_;
};
