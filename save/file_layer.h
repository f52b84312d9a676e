#pragma once

#include "byte_sink.h"
#include "file_write.h"

#include <cstdint>
#include <functional>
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
    // The same with the bytes that fill writes; by default gathered in memory for writeFile,
    // the real files take them as they come.
    virtual bool writeFileFrom(const std::string& path, const std::function<void(ByteSink&)>& fill,
                               std::string& reason);
};

// The bytes that fill writes, handed over in large pieces as they come.
ByteSource byteSourceOf(std::function<void(ByteSink&)> fill);

// The real files, written atomically through a temporary file beside the target.
FileLayer& realFileLayer();
