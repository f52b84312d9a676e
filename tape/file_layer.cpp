/*
 * Hands the save commands' file calls on to the functions that work on the disk, through one
 * shared object that holds no state.
 */
#include "file_layer.h"

#include "file_write.h"

namespace {

class RealFileLayer : public FileLayer {
public:
    int64_t fileSize(const std::string& path) override
    {
        return fileSizeAt(path);
    }

    bool writeFile(const std::string& path, std::string_view bytes, std::string& reason) override
    {
        return writeFileAtomically(path, bytes, reason);
    }
};

} // namespace

FileLayer& realFileLayer()
{
    static RealFileLayer layer;
    return layer;
}
