/*
 * Three scope guards that make the kernel refuse writes for different reasons: no space, no
 * permission, file too large. Their constructors change the state and their destructors put it
 * back, except that a FullDisk leaves its thread in the new mount namespace. Capabilities belong
 * to the calling thread, whereas the size limit and signal handler hold for the whole process.
 */
#include "savefailures.h"

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace forms::testing {

FullDisk::FullDisk() {
    if (!mountPoint_.isValid()) {
        whyNot_ = "no temporary folder to mount on";
        return;
    }
    // Our own mount namespace, and no propagation back out of it, before anything is mounted.
    if (unshare(CLONE_NEWNS) != 0) {
        whyNot_ = std::string("a small file system can only be mounted with root's rights: ") +
                  std::strerror(errno);
        return;
    }
    if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
        whyNot_ = std::string("mounts cannot be made private: ") + std::strerror(errno);
        return;
    }
    if (mount("tmpfs", mountPoint_.path().toLocal8Bit().constData(), "tmpfs", MS_NOSUID | MS_NODEV,
              "size=64k,mode=0700") != 0)
        whyNot_ = std::string("tmpfs cannot be mounted: ") + std::strerror(errno);
}

FullDisk::~FullDisk() {
    // Runs before mountPoint_ is destroyed and removes its folder. MNT_DETACH lets the unmount
    // succeed even while a file on it is still open.
    if (active())
        umount2(mountPoint_.path().toLocal8Bit().constData(), MNT_DETACH);
}

// Call it only while active() holds. Otherwise the folder is an ordinary one, and the loop would
// go on filling the file system beneath it.
void FullDisk::fill() {
    const int filler = open(mountPoint_.filePath(QStringLiteral(".filler")).toLocal8Bit().constData(),
                            O_WRONLY | O_CREAT, 0600);
    if (filler < 0)
        return;
    const std::vector<char> block(4096, 'x');
    while (write(filler, block.data(), block.size()) > 0) {
    }
    // The last few bytes of a page that a whole block no longer fits into.
    while (write(filler, block.data(), 1) > 0) {
    }
    close(filler);
}

namespace {

// Version 3 splits the 64 capability bits over two structs, so `data` must point to an array of
// _LINUX_CAPABILITY_U32S_3. Process id 0 means the calling thread.
bool capabilities(__user_cap_data_struct* data, bool set) {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    return syscall(set ? SYS_capset : SYS_capget, &header, data) == 0;
}

} // namespace

PermissionsObeyed::PermissionsObeyed() {
    if (geteuid() != 0 || !capabilities(saved_, false))
        return;
    __user_cap_data_struct reduced[_LINUX_CAPABILITY_U32S_3];
    std::memcpy(reduced, saved_, sizeof reduced);
    // Only the effective bits go. The permitted ones stay, which is what allows the destructor to
    // raise them again.
    for (const int capability : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER})
        reduced[CAP_TO_INDEX(capability)].effective &= ~CAP_TO_MASK(capability);
    dropped_ = capabilities(reduced, true);
}

PermissionsObeyed::~PermissionsObeyed() {
    if (dropped_)
        capabilities(saved_, true);
}

FileSizeLimit::FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &previous_);
    // Ignored before the limit is in force, because the signal's default action ends the process.
    previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = previous_;
    // Lowers the soft limit alone; with the hard limit untouched, the destructor may raise it
    // again without special rights.
    limited.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limited);
}

FileSizeLimit::~FileSizeLimit() {
    // The limit goes before the handler, so that the default action cannot strike in between.
    setrlimit(RLIMIT_FSIZE, &previous_);
    std::signal(SIGXFSZ, previousHandler_);
}

} // namespace forms::testing
