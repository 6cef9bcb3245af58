#pragma once
// TempFolder: a fresh, uniquely named folder that is removed with its contents when the object
// goes. Disk folders live under the system's temporary folder; RAM folders under /dev/shm where
// the machine has a writable one (fixtures that create every catalog table pay a synced write
// per table, which a RAM folder makes cheap), else on disk as well.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "common/error.h"

namespace dvk::test {

class TempFolder {
public:
    enum class Medium { Disk, Ram };

    explicit TempFolder(Medium medium = Medium::Disk) {
        std::string pattern = (Base(medium) / "dvk_XXXXXX").string();
        if (!::mkdtemp(pattern.data()))
            throw Error("Не удалось создать временную папку " + pattern);
        path_ = pattern;
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    std::string Str() const { return path_.string(); }

private:
    static std::filesystem::path Base(Medium medium) {
        const std::filesystem::path shm = "/dev/shm";
        std::error_code ec;
        if (medium == Medium::Ram && std::filesystem::is_directory(shm, ec) &&
            ::access(shm.c_str(), W_OK) == 0)
            return shm;
        return std::filesystem::temp_directory_path();
    }

    std::filesystem::path path_;
};

}  // namespace dvk::test
