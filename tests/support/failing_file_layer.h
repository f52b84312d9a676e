#pragma once

#include "file_layer.h"

// Sizes come from the real files; every write fails as on a full disk, and is counted.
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
