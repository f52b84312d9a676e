#include "file_layer.h"

#include "file_write.h"

#include <array>
#include <cstring>

bool FileLayer::writeFileFrom(const std::string& path, const std::function<void(ByteSink&)>& fill, std::string& reason)
{
    MemorySink bytes;
    fill(bytes);
    return writeFile(path, bytes.bytes, reason);
}

namespace {

// Gathers small writes into large pieces for the file; after a failed piece it drops the rest.
class ChunkSink : public ByteSink {
public:
    explicit ChunkSink(const ChunkWriter& put)
        : put_(put)
    {
    }

    void writeBytes(const uint8_t* bytes, std::size_t count) override
    {
        // An empty piece may come without bytes (an empty image's span).
        if (count == 0)
            return;
        // With 65000 bytes held, a piece of 600 would pass 65536, so the held bytes go out first.
        // A piece sent directly below therefore never overtakes earlier ones.
        if (used_ + count > buffer_.size())
            flush();
        if (count >= buffer_.size()) {
            send({reinterpret_cast<const char*>(bytes), count});
            return;
        }
        std::memcpy(buffer_.data() + used_, bytes, count);
        used_ += count;
    }

    // Must follow the last write, or the bytes still held never reach the writer.
    bool finish()
    {
        flush();
        return ok_;
    }

private:
    void flush()
    {
        send({buffer_.data(), used_});
        used_ = 0;
    }

    void send(std::string_view bytes) { ok_ = ok_ && (bytes.empty() || put_(bytes)); }

    const ChunkWriter& put_;
    std::array<char, 1 << 16> buffer_{};
    std::size_t used_ = 0;
    bool ok_ = true;
};

class RealFileLayer : public FileLayer {
public:
    int64_t fileSize(const std::string& path) override { return fileSizeAt(path); }

    bool writeFile(const std::string& path, std::string_view bytes, std::string& reason) override
    {
        return writeFileAtomically(path, bytes, reason);
    }

    bool writeFileFrom(const std::string& path, const std::function<void(ByteSink&)>& fill,
                       std::string& reason) override
    {
        return writeFileAtomicallyFrom(path, byteSourceOf(fill), reason);
    }
};

} // namespace

ByteSource byteSourceOf(std::function<void(ByteSink&)> fill)
{
    return [fill = std::move(fill)](const ChunkWriter& put) {
        ChunkSink sink(put);
        fill(sink);
        return sink.finish();
    };
}

FileLayer& realFileLayer()
{
    static RealFileLayer layer;
    return layer;
}
