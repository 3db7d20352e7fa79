// klok.ini on a POSIX file system, through the system calls themselves: every step of a
// save reports its own failure, where a buffered file may take a failed write for a
// finished one.

#include "platform/Bestand.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Bestand
{

namespace
{

const QString GeenGewoonBestand = QStringLiteral("not a regular file");

// The number of links followed, as the kernel itself allows.
constexpr int MaxLinks = 40;

// The system's own words, as the rest of the line on standard error: not Qt's, which
// come translated into the language of the clock.
QString Reden(int fout)
{
    return QString::fromLocal8Bit(std::strerror(fout));
}

// Opens an existing regular file for writing without changing it; -1 and errno when it
// cannot be, or is no regular file (which is then never opened at all).
int OpenVoorSchrijven(const QByteArray &pad)
{
    struct stat st;
    if (::stat(pad.constData(), &st) != 0)
        return -1;
    if (!S_ISREG(st.st_mode)) {
        errno = EINVAL;
        return -1;
    }
    const int fd = ::open(pad.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd >= 0 && (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))) {
        ::close(fd);
        errno = EINVAL;
        return -1;
    }
    return fd;
}

QByteArray WillekeurigeNaam(const QByteArray &doel)
{
    static const char tekens[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QByteArray naam = doel + ".XXXXXX";
    for (qsizetype i = naam.size() - 6; i < naam.size(); ++i)
        naam[i] = tekens[QRandomGenerator::global()->bounded(int(sizeof tekens - 1))];
    return naam;
}

} // namespace

Soort SoortVan(const QString &pad)
{
    // What cannot be looked at (a folder that may not be searched, a loop of links) is
    // no file to use; reading or writing it then says why.
    struct stat st;
    if (::stat(QFile::encodeName(pad).constData(), &st) != 0)
        return Soort::Ontbreekt;
    return S_ISREG(st.st_mode) ? Soort::Gewoon : Soort::Anders;
}

QString Doel(const QString &pad)
{
    QByteArray doel = QFile::encodeName(pad);
    for (int i = 0; i < MaxLinks; ++i) {
        struct stat st;
        if (::lstat(doel.constData(), &st) != 0 || !S_ISLNK(st.st_mode))
            break;
        QByteArray naar(qsizetype(st.st_size > 0 ? st.st_size : 4096) + 1, Qt::Uninitialized);
        const ssize_t n = ::readlink(doel.constData(), naar.data(), size_t(naar.size()));
        if (n < 0 || n >= naar.size())
            break;
        naar.truncate(n);
        if (!naar.startsWith('/')) {
            const qsizetype schuin = doel.lastIndexOf('/');
            naar.prepend(schuin < 0 ? QByteArray() : doel.first(schuin + 1));
        }
        doel = naar;
    }
    return QFile::decodeName(doel);
}

Gelezen Lees(const QString &pad)
{
    const QByteArray p = QFile::encodeName(pad);
    const auto mislukt = [](const QString &reden) { return Gelezen{Gelezen::Mislukt, {}, reden}; };
    struct stat st;
    if (::stat(p.constData(), &st) != 0) {
        if (errno == ENOENT || errno == ENOTDIR)
            return {};
        return mislukt(Reden(errno));
    }
    if (!S_ISREG(st.st_mode))
        return mislukt(GeenGewoonBestand);
    // Not blocking, should something else have taken the file's place since: a FIFO
    // would wait for a writer.
    const int fd = ::open(p.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return errno == ENOENT ? Gelezen{} : mislukt(Reden(errno));
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return mislukt(GeenGewoonBestand);
    }
    // One read of the whole file when its size holds; the extra byte finds its end.
    QByteArray inhoud(qsizetype(st.st_size) + 1, Qt::Uninitialized);
    qsizetype gelezen = 0;
    for (;;) {
        if (gelezen == inhoud.size())
            inhoud.resize(inhoud.size() + std::max<qsizetype>(inhoud.size(), 65536));
        const ssize_t n = ::read(fd, inhoud.data() + gelezen, size_t(inhoud.size() - gelezen));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            const int fout = errno;
            ::close(fd);
            return mislukt(Reden(fout));
        }
        if (n == 0)
            break;
        gelezen += n;
    }
    ::close(fd);
    inhoud.truncate(gelezen);
    return {Gelezen::Gelukt, inhoud, {}};
}

bool KanOpenenVoorSchrijven(const QString &pad)
{
    const int fd = OpenVoorSchrijven(QFile::encodeName(pad));
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

bool Schrijf(const QString &pad, QByteArrayView inhoud, QString *fout)
{
    const QByteArray doel = QFile::encodeName(Doel(pad));
    const QByteArray map = QFile::encodeName(QFileInfo(QFile::decodeName(doel)).absolutePath());
    int fd = -1;
    QByteArray tijdelijk; // the new file's name, once it has one
    const auto mislukt = [&](int oorzaak, const QString &reden = QString()) {
        if (fd >= 0)
            ::close(fd);
        if (!tijdelijk.isEmpty())
            ::unlink(tijdelijk.constData());
        if (fout)
            *fout = reden.isEmpty() ? Reden(oorzaak) : reden;
        return false;
    };

    struct stat oud;
    const bool bestaat = ::stat(doel.constData(), &oud) == 0;
    if (!bestaat && errno != ENOENT)
        return mislukt(errno);
    if (bestaat) {
        if (!S_ISREG(oud.st_mode))
            return mislukt(0, GeenGewoonBestand);
        // A file the user may not write is not replaced either, although the folder
        // would let the rename through.
        const int proef = OpenVoorSchrijven(doel);
        if (proef < 0)
            return mislukt(errno);
        ::close(proef);
    }

    // Unnamed until it is complete, so a program that dies while writing leaves nothing
    // behind. Where the file system cannot do that, a named one beside the old file.
#ifdef O_TMPFILE
    fd = ::open(map.constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
#endif
    if (fd < 0) {
        for (int poging = 0; fd < 0 && poging < 100; ++poging) {
            const QByteArray naam = WillekeurigeNaam(doel);
            fd = ::open(naam.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW,
                        0666);
            if (fd >= 0)
                tijdelijk = naam;
            else if (errno != EEXIST)
                return mislukt(errno);
        }
        if (fd < 0)
            return mislukt(EEXIST);
    }
    if (bestaat && ::fchmod(fd, oud.st_mode & 0777) != 0)
        return mislukt(errno);

    const char *p = inhoud.data();
    qsizetype rest = inhoud.size();
    while (rest > 0) {
        const ssize_t n = ::write(fd, p, size_t(std::min<qsizetype>(rest, 1 << 30)));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return mislukt(n < 0 ? errno : ENOSPC);
        p += n;
        rest -= n;
    }
    if (::fsync(fd) != 0)
        return mislukt(errno);

    if (tijdelijk.isEmpty()) {
        // A name for the unnamed file: linking its descriptor by AT_EMPTY_PATH needs a
        // privilege, its link in /proc does not. A link cannot replace the old file, so
        // it gets a name of its own first.
        const QByteArray bron = "/proc/self/fd/" + QByteArray::number(fd);
        for (int poging = 0; tijdelijk.isEmpty() && poging < 100; ++poging) {
            const QByteArray naam = WillekeurigeNaam(doel);
            if (::linkat(AT_FDCWD, bron.constData(), AT_FDCWD, naam.constData(),
                         AT_SYMLINK_FOLLOW) == 0)
                tijdelijk = naam;
            else if (errno != EEXIST)
                return mislukt(errno);
        }
        if (tijdelijk.isEmpty())
            return mislukt(EEXIST);
    }
    const int gesloten = ::close(fd);
    fd = -1;
    if (gesloten != 0)
        return mislukt(errno);
    if (::rename(tijdelijk.constData(), doel.constData()) != 0)
        return mislukt(errno);
    tijdelijk.clear();

    // The rename reaches the disk with the folder. The new file is in place by now, so
    // a failure here changes nothing that could still be undone.
    const int mapfd = ::open(map.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (mapfd >= 0) {
        ::fsync(mapfd);
        ::close(mapfd);
    }
    return true;
}

bool MaakMap(const QString &map)
{
    const QByteArray pad = QFile::encodeName(QFileInfo(map).absoluteFilePath());
    for (qsizetype eind = 1; eind <= pad.size(); ++eind) {
        if (eind < pad.size() && pad[eind] != '/')
            continue;
        // An existing folder may answer with another error than EEXIST (on a read-only
        // file system, say): what counts is that it is there.
        struct stat st;
        const QByteArray deel = pad.first(eind);
        if (::mkdir(deel.constData(), 0700) != 0 &&
            (::stat(deel.constData(), &st) != 0 || !S_ISDIR(st.st_mode)))
            return false;
    }
    struct stat st;
    return ::stat(pad.constData(), &st) == 0 && S_ISDIR(st.st_mode);
}

} // namespace Bestand
