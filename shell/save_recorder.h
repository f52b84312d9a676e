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

    bool writeFileFrom(const std::string& path, const std::function<void(ByteSink&)>& fill,
                       std::string& reason) override
    {
        std::size_t count = 0;
        const auto counted = [&](ByteSink& out) {
            CountingSink sink(out, count);
            count = 0; // a second try starts again
            fill(sink);
        };
        if (!files_.writeFileFrom(path, counted, reason))
            return false;
        written_ = Written{path, count};
        return true;
    }

    // The last file written since the previous call, if any.
    std::optional<Written> takeWritten() { return std::exchange(written_, std::nullopt); }

private:
    class CountingSink : public ByteSink {
    public:
        CountingSink(ByteSink& out, std::size_t& count)
            : out_(out)
            , count_(count)
        {
        }
        void writeBytes(const uint8_t* bytes, std::size_t count) override
        {
            out_.writeBytes(bytes, count);
            count_ += count;
        }

    private:
        ByteSink& out_;
        std::size_t& count_;
    };

    FileLayer& files_;
    std::optional<Written> written_;
};
