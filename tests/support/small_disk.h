// SmallDisk: a tmpfs of a given size on a fresh folder, that a test fills and frees again; needs the
// right to mount (root), and says why not where it has none.
#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace Testing {

class SmallDisk {
public:
    explicit SmallDisk(const char* size = "256k") {
        std::string pattern = (std::filesystem::temp_directory_path() / "snowfight-disk-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) {
            _why = std::string("cannot make a folder: ") + std::strerror(errno);
            return;
        }
        _path = pattern;
        const std::string options = std::string("size=") + size;
        if (::mount("tmpfs", _path.c_str(), "tmpfs", 0, options.c_str()) == 0)
            _mounted = true;
        else
            _why = std::string("cannot mount a small tmpfs here: ") + std::strerror(errno);
    }
    ~SmallDisk() {
        if (_mounted) ::umount2(_path.c_str(), MNT_DETACH);
        std::error_code ignored;
        if (!_path.empty()) std::filesystem::remove_all(_path, ignored);
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    // Empty when the disk is mounted, else why not.
    const std::string& Unusable() const { return _why; }
    const std::filesystem::path& Path() const { return _path; }

    // Fills the disk to the last byte, then gives `room` bytes back.
    void Fill(size_t room = 0) {
        const int fd = ::open(Filler().c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ASSERT_GE(fd, 0);
        const std::vector<char> block(4096, 'x');
        off_t written = 0;
        for (ssize_t n; (n = ::write(fd, block.data(), block.size())) > 0;) written += n;
        for (ssize_t n; (n = ::write(fd, block.data(), 1)) > 0;) written += n;  // the last partial page
        ASSERT_EQ(errno, ENOSPC);
        const off_t keep = written > static_cast<off_t>(room) ? written - static_cast<off_t>(room) : 0;
        ASSERT_EQ(::ftruncate(fd, keep), 0);
        ::close(fd);
    }
    void Free() {
        std::error_code ignored;
        std::filesystem::remove(Filler(), ignored);
    }

private:
    std::filesystem::path Filler() const { return _path / "filler"; }

    std::filesystem::path _path;
    bool _mounted = false;
    std::string _why;
};

}  // namespace Testing
