#pragma once
// Ways to make a save fail as it does on a user's machine, for the tests of save errors.
//
// FullDisk: a small file system of its own (tmpfs, 64 KiB) on a fresh folder, which fill() then
// fills to the last byte. It is mounted in a mount namespace of the calling thread only, so
// nothing else on the machine sees it; that needs root (or CAP_SYS_ADMIN). Where it cannot be
// made, active() is false and whyNot() says why, for a skip message.
//
// PermissionsObeyed: while it lives, the calling thread is refused what the permission bits
// refuse, even as root (which otherwise writes into a read-only folder).
//
// FileSizeLimit: while it lives, no file grows beyond `bytes`; a write past it fails as "file
// too large" (RLIMIT_FSIZE, with the signal it raises ignored).

#include <QString>
#include <QTemporaryDir>

#include <linux/capability.h>
#include <sys/resource.h>

#include <csignal>
#include <string>

namespace forms::testing {

class FullDisk {
public:
    FullDisk();
    ~FullDisk();
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

    bool active() const { return whyNot_.empty(); }
    const std::string& whyNot() const { return whyNot_; }
    QString folder() const { return mountPoint_.path(); }
    // Writes a filler file until the disk has no byte left.
    void fill();

private:
    QTemporaryDir mountPoint_;
    std::string whyNot_;
};

class PermissionsObeyed {
public:
    PermissionsObeyed();
    ~PermissionsObeyed();
    PermissionsObeyed(const PermissionsObeyed&) = delete;
    PermissionsObeyed& operator=(const PermissionsObeyed&) = delete;

private:
    bool dropped_ = false;
    __user_cap_data_struct saved_[_LINUX_CAPABILITY_U32S_3]{};
};

class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit previous_{};
    void (*previousHandler_)(int) = nullptr;
};

} // namespace forms::testing
