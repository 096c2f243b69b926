#include "SceneFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest/QtTest>

#include <fcntl.h>
#include <grp.h>
#include <sys/mount.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <utime.h>

namespace {

constexpr std::string_view kNew = "new picture";
constexpr uid_t kNobody = 65534;

QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

void put(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// Every entry of the folder, hidden ones too, sorted.
QStringList entries(const QString &folder)
{
    QStringList names
        = QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    names.sort();
    return names;
}

SceneFile::Result write(const QString &path, SceneFile::Links links = SceneFile::Links::Follow)
{
    return SceneFile::write(path.toStdString(), kNew, links);
}

// The write as another user would make it: in a child process that has
// taken that user's identity. Gives whether it succeeded.
bool writeAsUser(const QString &path, uid_t uid)
{
    const std::string name = path.toStdString();
    const pid_t child = ::fork();
    if (child == 0) {
        if (::setgroups(0, nullptr) != 0 || ::setresgid(uid, uid, uid) != 0
            || ::setresuid(uid, uid, uid) != 0)
            ::_exit(3);
        ::_exit(SceneFile::write(name, kNew, SceneFile::Links::Follow).ok ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

class TestSceneFile : public QObject
{
    Q_OBJECT

private slots:
    void targets_data();
    void targets();
    void namedPipe();
    void permissionsKept();
    void writeProtectedRefused();
    void protectedLinkRefused();
    void hardLinkWrittenInPlace();
    void longNames_data();
    void longNames();
    void leftoversRemoved();
    void readOnlyDisk();
};

void TestSceneFile::targets_data()
{
    // What stands at the name beforehand: "file", "link to file", "dangling
    // link", "folder", "socket", "device"; then how the name is written.
    QTest::addColumn<QString>("before");
    QTest::addColumn<bool>("refuseLinks");
    QTest::addColumn<QString>("message");         // empty: written
    QTest::addColumn<QStringList>("afterwards");  // the folder's entries

    QTest::newRow("new file") << "" << false << "" << QStringList{"a.png"};
    QTest::newRow("old file replaced") << "file" << false << "" << QStringList{"a.png"};
    QTest::newRow("link to a file: the target written, the link kept")
        << "link to file" << false << "" << QStringList{"a.png", "ziel.png"};
    QTest::newRow("link where the tool chose the name")
        << "link to file" << true << "an seiner Stelle steht ein symbolischer Verweis"
        << QStringList{"a.png", "ziel.png"};
    QTest::newRow("dangling link: no file made through it")
        << "dangling link" << false << "der symbolische Verweis zeigt ins Leere" << QStringList{"a.png"};
    QTest::newRow("folder") << "folder" << false << "das ist ein Ordner" << QStringList{"a.png"};
    QTest::newRow("socket") << "socket" << false << "das ist ein Socket" << QStringList{"a.png"};
    QTest::newRow("device") << "device" << false << "" << QStringList{"a.png"};
    QTest::newRow("device where the tool chose the name")
        << "device" << true << "das ist keine gewöhnliche Datei" << QStringList{"a.png"};
}

// What is at the name decides how it is written; a refusal leaves the
// folder as it was.
void TestSceneFile::targets()
{
    QFETCH(QString, before);
    QFETCH(bool, refuseLinks);
    QFETCH(QString, message);
    QFETCH(QStringList, afterwards);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.png"));
    const QString target = dir.filePath(QStringLiteral("ziel.png"));
    const std::string name = path.toStdString();
    if (before == QLatin1String("file")) {
        put(path, "old");
    } else if (before == QLatin1String("link to file")) {
        put(target, "old");
        QVERIFY(QFile::link(QStringLiteral("ziel.png"), path));  // relative, as ln -s makes it
    } else if (before == QLatin1String("dangling link")) {
        QVERIFY(QFile::link(QStringLiteral("ziel.png"), path));
    } else if (before == QLatin1String("folder")) {
        QVERIFY(QDir().mkdir(path));
    } else if (before == QLatin1String("socket")) {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        if (name.size() >= sizeof address.sun_path)
            QSKIP("the temporary folder's path is too long for a socket");
        std::copy(name.begin(), name.end(), address.sun_path);
        QCOMPARE(::bind(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address), 0);
        ::close(fd);
    } else if (before == QLatin1String("device")) {
        if (::mknod(name.c_str(), S_IFCHR | 0600, makedev(1, 3)) != 0)
            QSKIP("making a device node needs root");
    }
    struct stat old
    {};
    ::lstat(name.c_str(), &old);

    const SceneFile::Result result
        = write(path, refuseLinks ? SceneFile::Links::Refuse : SceneFile::Links::Follow);
    QVERIFY2(result.ok == message.isEmpty(), result.message.c_str());
    QVERIFY2(QString::fromStdString(result.message).startsWith(message), result.message.c_str());
    QCOMPARE(entries(dir.path()), afterwards);
    struct stat now
    {};
    QCOMPARE(::lstat(name.c_str(), &now), 0);
    QCOMPARE(now.st_mode & S_IFMT, before.isEmpty() ? S_IFREG : old.st_mode & S_IFMT);
    if (before == QLatin1String("dangling link"))
        QVERIFY(!QFileInfo::exists(target));
    else if (before == QLatin1String("link to file"))
        QCOMPARE(contents(target), QByteArray(result.ok ? kNew.data() : "old"));
    else if (before.isEmpty() || before == QLatin1String("file"))
        QCOMPARE(contents(path), QByteArray(kNew.data()));
}

// A named pipe is written to, never replaced; one nobody reads from fails at
// once instead of hanging.
void TestSceneFile::namedPipe()
{
    QTemporaryDir dir;
    const std::string fifo = dir.filePath(QStringLiteral("pipe.png")).toStdString();
    QCOMPARE(::mkfifo(fifo.c_str(), 0600), 0);
    const SceneFile::Result unread = SceneFile::write(fifo, kNew, SceneFile::Links::Follow);
    QVERIFY(!unread.ok);
    QCOMPARE(unread.message, std::string("niemand liest aus dieser benannten Pipe"));

    // A reader held open on the pipe: the write goes through at once.
    const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    QVERIFY(reader >= 0);
    const SceneFile::Result read = SceneFile::write(fifo, kNew, SceneFile::Links::Follow);
    QVERIFY2(read.ok, read.message.c_str());
    char buffer[64] = {};
    QCOMPARE(::read(reader, buffer, sizeof buffer), static_cast<ssize_t>(kNew.size()));
    ::close(reader);
    QCOMPARE(std::string_view(buffer), kNew);
    QCOMPARE(entries(dir.path()), QStringList{QStringLiteral("pipe.png")});
}

// The new file has the old one's mode and owner: root writing over a
// user's 0640 file leaves it the user's.
void TestSceneFile::permissionsKept()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.png"));
    put(path, "old");
    const std::string name = path.toStdString();
    QCOMPARE(::chmod(name.c_str(), 0640), 0);
    const bool root = ::geteuid() == 0;
    if (root)
        QCOMPARE(::chown(name.c_str(), kNobody, kNobody), 0);
    struct stat old
    {};
    QCOMPARE(::stat(name.c_str(), &old), 0);
    QVERIFY(write(path).ok);
    struct stat now
    {};
    QCOMPARE(::stat(name.c_str(), &now), 0);
    QCOMPARE(now.st_mode & 07777, mode_t(0640));
    QCOMPARE(now.st_uid, old.st_uid);
    QCOMPARE(now.st_gid, old.st_gid);
    QCOMPARE(contents(path), QByteArray(kNew.data()));
    QCOMPARE(entries(dir.path()), QStringList{QStringLiteral("a.png")});
}

// A file the user could not write with the shell's ">" is refused, even in a
// folder the user may write to.
void TestSceneFile::writeProtectedRefused()
{
    QTemporaryDir dir;
    QVERIFY(QFile::setPermissions(dir.path(), QFile::Permissions(0x7777)));
    const QString path = dir.filePath(QStringLiteral("a.png"));
    put(path, "old");
    QCOMPARE(::chmod(path.toStdString().c_str(), 0444), 0);
    if (::geteuid() == 0) {
        QCOMPARE(::chown(path.toStdString().c_str(), kNobody, kNobody), 0);
        QVERIFY(!writeAsUser(path, kNobody));
        // The same user may write a new file there: it is the file's
        // protection that refused.
        QVERIFY(writeAsUser(dir.filePath(QStringLiteral("b.png")), kNobody));
        QVERIFY(QFile::remove(dir.filePath(QStringLiteral("b.png"))));
    } else {
        const SceneFile::Result result = write(path);
        QVERIFY(!result.ok);
        QVERIFY2(result.message.starts_with("keine Berechtigung"), result.message.c_str());
    }
    QCOMPARE(contents(path), QByteArray("old"));
    QCOMPARE(entries(dir.path()), QStringList{QStringLiteral("a.png")});
}

// In a shared folder (sticky, writable by all) the system does not let root
// follow another user's symbolic link: a link planted there must not make
// root's run overwrite the file it points to.
void TestSceneFile::protectedLinkRefused()
{
    if (::geteuid() != 0)
        QSKIP("another user's link needs root to make");
    QFile setting(QStringLiteral("/proc/sys/fs/protected_symlinks"));
    if (!setting.open(QIODevice::ReadOnly) || setting.readAll().trimmed() != "1")
        QSKIP("the system's protection of symbolic links (fs.protected_symlinks) is off");
    QTemporaryDir dir;
    const QString shared = dir.filePath(QStringLiteral("gemeinsam"));
    QVERIFY(QDir().mkdir(shared));
    QCOMPARE(::chmod(shared.toStdString().c_str(), 01777), 0);
    const QString victim = dir.filePath(QStringLiteral("shadow"));
    put(victim, "root's own");
    const QString link = shared + QStringLiteral("/bild.png");
    QVERIFY(QFile::link(victim, link));
    QCOMPARE(::lchown(link.toStdString().c_str(), kNobody, kNobody), 0);

    const SceneFile::Result result = write(link);
    QVERIFY(!result.ok);
    QVERIFY2(result.message.starts_with("der symbolische Verweis gehört einem anderen Benutzer"),
             result.message.c_str());
    QCOMPARE(contents(victim), QByteArray("root's own"));
    QVERIFY(QFileInfo(link).isSymLink());
    QCOMPARE(entries(shared), QStringList{QStringLiteral("bild.png")});
    QCOMPARE(entries(dir.path()), (QStringList{QStringLiteral("gemeinsam"), QStringLiteral("shadow")}));
}

// Every name of a file with several names shows the new picture.
void TestSceneFile::hardLinkWrittenInPlace()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.png"));
    const QString other = dir.filePath(QStringLiteral("b.png"));
    put(path, "an old picture, longer than the new one");
    QCOMPARE(::link(path.toStdString().c_str(), other.toStdString().c_str()), 0);
    QVERIFY(write(path).ok);
    QCOMPARE(contents(path), QByteArray(kNew.data()));
    QCOMPARE(contents(other), QByteArray(kNew.data()));
    QCOMPARE(QFileInfo(path).fileName(), QStringLiteral("a.png"));
    struct stat info
    {};
    QCOMPARE(::stat(path.toStdString().c_str(), &info), 0);
    QCOMPARE(info.st_nlink, nlink_t(2));
}

void TestSceneFile::longNames_data()
{
    QTest::addColumn<int>("length");
    QTest::newRow("248 bytes") << 248;
    QTest::newRow("254 bytes") << 254;
    QTest::newRow("255 bytes, the longest a name may be") << 255;
}

// A name the file system takes is not made too long by the temporary name.
void TestSceneFile::longNames()
{
    QFETCH(int, length);
    QTemporaryDir dir;
    const QString name = QString(length - 4, QLatin1Char('n')) + QStringLiteral(".png");
    const QString path = dir.filePath(name);
    const SceneFile::Result created = write(path);
    QVERIFY2(created.ok, created.message.c_str());
    const SceneFile::Result replaced = write(path);
    QVERIFY2(replaced.ok, replaced.message.c_str());
    QCOMPARE(entries(dir.path()), QStringList{name});
    QVERIFY(SceneFile::temporaryName(name.toStdString(), 255).size() <= 255);
}

// Hidden files of the tool's own naming pattern for the given names, over a
// minute old, are removed; anything else stays.
void TestSceneFile::leftoversRemoved()
{
    QTemporaryDir dir;
    const struct
    {
        const char *name;
        int ageSeconds;
        bool stays;
    } files[] = {
        {".emission-natrium.png.Ab12Cd", 120, false},
        {".wellenlaengen.csv.x9Y8z7", 3600, false},
        {".emission-natrium.png.Qw3rTy", 10, true},   // a run writing now
        {".emission-zink.png.Ab12Cd", 120, true},     // not one of the names
        {".emission-natrium.png.Ab-2Cd", 120, true},  // not the pattern
        {".notizen", 120, true},
        {"emission-natrium.png", 120, true},
    };
    QStringList staying;
    for (const auto &file : files) {
        const QString path = dir.filePath(QString::fromLatin1(file.name));
        put(path, "x");
        const utimbuf times{std::time(nullptr) - file.ageSeconds, std::time(nullptr) - file.ageSeconds};
        QCOMPARE(::utime(path.toStdString().c_str(), &times), 0);
        if (file.stays)
            staying.append(QString::fromLatin1(file.name));
    }
    staying.sort();
    SceneFile::Folder(dir.path().toStdString()).removeLeftovers({"emission-natrium.png", "wellenlaengen.csv"});
    QCOMPARE(entries(dir.path()), staying);
}

// A read-only disk: the failure says so, and it is one every file would meet.
void TestSceneFile::readOnlyDisk()
{
    QTemporaryDir dir;
    const std::string mountPoint = dir.filePath(QStringLiteral("ro")).toStdString();
    QVERIFY(QDir().mkdir(QString::fromStdString(mountPoint)));
    if (::mount("tmpfs", mountPoint.c_str(), "tmpfs", MS_RDONLY, "size=64k") != 0)
        QSKIP("mounting a tmpfs needs root (and mounting allowed); CI has both");
    struct Unmount
    {
        std::string path;
        ~Unmount() { ::umount2(path.c_str(), MNT_DETACH); }
    } unmount{mountPoint};
    const SceneFile::Result result = SceneFile::write(mountPoint + "/a.png", kNew, SceneFile::Links::Refuse);
    QVERIFY(!result.ok);
    QVERIFY(result.stopsAll);
    QCOMPARE(result.message, std::string("der Datenträger ist schreibgeschützt"));
}

QTEST_GUILESS_MAIN(TestSceneFile)

#include "tst_scenefile.moc"
