#pragma once

#include "file_layer.h"

#include <string>

// Sizes files as the real file layer does but fails every write with the
// reason a full disk gives.
class FailingFileLayer : public FileLayer {
public:
    int64_t fileSize(const std::string& path) override { return realFileLayer().fileSize(path); }
    bool writeFile(const std::string&, std::string_view, std::string& reason) override
    {
        ++writes;
        reason = "No space left on device";
        return false;
    }

    int writes = 0;
};
