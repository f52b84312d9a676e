#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The files the save commands touch; tests can fake failures here.
class FileLayer {
public:
    virtual ~FileLayer() = default;
    // -1 when nothing of that name exists (the empty path too), -2 for a folder.
    virtual int64_t fileSize(const std::string& path) = 0;
    // Replaces the file at path with bytes, all or nothing; false with the system's reason.
    virtual bool writeFile(const std::string& path, std::string_view bytes, std::string& reason) = 0;
};

// The real files, written atomically through a temporary file beside the target.
FileLayer& realFileLayer();
