#pragma once

// Part of a test run in a child process inside a user and mount namespace of its own, in
// which the test's user is root and may mount: a folder made read-only, a small tmpfs, a
// folder bound over a system folder. Nothing of it is seen outside the child. Linux only.

#include <QByteArray>
#include <QFile>
#include <QString>

#include <cstdio>
#include <functional>
#include <string>

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

namespace Naamruimte
{

// What the child's exit status says besides the test's own.
inline constexpr int GeenNaamruimte = 77; // none can be made here: skip
inline constexpr int GeenMount = 76;      // the namespace was made, its mounts failed

inline bool AlleenLezen(const QString &map)
{
    const QByteArray pad = QFile::encodeName(map);
    return ::mount(pad.constData(), pad.constData(), nullptr, MS_BIND, nullptr) == 0 &&
           ::mount(nullptr, pad.constData(), nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr) ==
               0;
}

inline bool Tmpfs(const QString &map, const char *opties)
{
    return ::mount("tmpfs", QFile::encodeName(map).constData(), "tmpfs", 0, opties) == 0;
}

inline bool Bind(const QString &van, const QString &naar)
{
    return ::mount(QFile::encodeName(van).constData(), QFile::encodeName(naar).constData(), nullptr,
                   MS_BIND, nullptr) == 0;
}

// Runs aankleden (the mounts; false when one failed) and then f in the child. The child's
// exit status: f's result, GeenNaamruimte, GeenMount, or -1 when it did not exit.
inline int Draai(const std::function<bool()> &aankleden, const std::function<int()> &f)
{
    const std::string uid = "0 " + std::to_string(::geteuid()) + " 1";
    const std::string gid = "0 " + std::to_string(::getegid()) + " 1";
    std::fflush(nullptr);
    const pid_t kind = ::fork();
    if (kind < 0)
        return GeenNaamruimte;
    if (kind == 0) {
        const auto schrijf = [](const char *bestand, const std::string &tekst) {
            const int fd = ::open(bestand, O_WRONLY);
            const bool gelukt =
                fd >= 0 && ::write(fd, tekst.data(), tekst.size()) == ssize_t(tekst.size());
            if (fd >= 0)
                ::close(fd);
            return gelukt;
        };
        if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0 ||
            !schrijf("/proc/self/setgroups", "deny") || !schrijf("/proc/self/uid_map", uid) ||
            !schrijf("/proc/self/gid_map", gid) ||
            ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            ::_exit(GeenNaamruimte);
        if (!aankleden())
            ::_exit(GeenMount);
        const int uitkomst = f();
        std::fflush(nullptr);
        ::_exit(uitkomst);
    }
    int status = 0;
    if (::waitpid(kind, &status, 0) != kind || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

} // namespace Naamruimte
