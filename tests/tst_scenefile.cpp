#include "SceneFile.h"
#include "TemporaryFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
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
#include <sys/xattr.h>
#include <csignal>
#include <latch>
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

// How a write as another user went.
enum class AsUser { Written, WrittenWithNote, Failed };

// The write as another user would make it: in a child process that has
// taken that user's identity.
AsUser writeAsUser(const QString &path, uid_t uid)
{
    const std::string name = path.toStdString();
    const pid_t child = ::fork();
    if (child == 0) {
        if (::setgroups(0, nullptr) != 0 || ::setresgid(uid, uid, uid) != 0
            || ::setresuid(uid, uid, uid) != 0)
            ::_exit(3);
        const SceneFile::Result result = SceneFile::write(name, kNew, SceneFile::Links::Follow);
        ::_exit(!result.ok ? 1 : result.note.empty() ? 0 : 2);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!WIFEXITED(status) || (WEXITSTATUS(status) != 0 && WEXITSTATUS(status) != 2))
        return AsUser::Failed;
    return WEXITSTATUS(status) == 0 ? AsUser::Written : AsUser::WrittenWithNote;
}

// Runs a command; gives whether it succeeded, and its output.
bool runCommand(const QString &program, const QStringList &arguments, QByteArray *output = nullptr)
{
    QProcess process;
    process.start(program, arguments);
    const bool ran = process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit
                     && process.exitCode() == 0;
    if (output)
        *output = process.readAllStandardOutput();
    return ran;
}

ino_t inodeOf(const QString &path)
{
    struct stat info
    {};
    return ::stat(path.toStdString().c_str(), &info) == 0 ? info.st_ino : 0;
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
    void hardLinkReplacedWhereTheToolChoseTheName();
    void attributesKept_data();
    void attributesKept();
    void foldersTheUserMayNotRead_data();
    void foldersTheUserMayNotRead();
    void inPlaceWritesTakeTurns();
    void signalWaitsForTheWriteInPlace();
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
    QTest::addColumn<int>("error");               // 0: written
    QTest::addColumn<QStringList>("afterwards");  // the folder's entries

    QTest::newRow("new file") << "" << false << 0 << QStringList{"a.png"};
    QTest::newRow("old file replaced") << "file" << false << 0 << QStringList{"a.png"};
    QTest::newRow("link to a file: the target written, the link kept")
        << "link to file" << false << 0 << QStringList{"a.png", "ziel.png"};
    QTest::newRow("link where the tool chose the name")
        << "link to file" << true << ELOOP << QStringList{"a.png", "ziel.png"};
    QTest::newRow("dangling link: no file made through it")
        << "dangling link" << false << ENOENT << QStringList{"a.png"};
    QTest::newRow("folder") << "folder" << false << EISDIR << QStringList{"a.png"};
    QTest::newRow("socket") << "socket" << false << ENXIO << QStringList{"a.png"};
    QTest::newRow("device") << "device" << false << 0 << QStringList{"a.png"};
    QTest::newRow("device where the tool chose the name")
        << "device" << true << EINVAL << QStringList{"a.png"};
}

// What is at the name decides how it is written; a refusal leaves the
// folder as it was.
void TestSceneFile::targets()
{
    QFETCH(QString, before);
    QFETCH(bool, refuseLinks);
    QFETCH(int, error);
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
    QVERIFY2(result.ok == (error == 0), result.message.c_str());
    QCOMPARE(result.error, error);
    QVERIFY(result.ok || !result.message.empty());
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
    QCOMPARE(unread.error, ENXIO);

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
        QCOMPARE(writeAsUser(path, kNobody), AsUser::Failed);
        // The same user may write a new file there: it is the file's
        // protection that refused.
        QCOMPARE(writeAsUser(dir.filePath(QStringLiteral("b.png")), kNobody), AsUser::Written);
        QVERIFY(QFile::remove(dir.filePath(QStringLiteral("b.png"))));
    } else {
        const SceneFile::Result result = write(path);
        QVERIFY(!result.ok);
        QCOMPARE(result.error, EACCES);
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

// Where the tool chose the name, nothing is written in place: the name gets
// a new file, and the file's other name keeps what it had (a copy kept with
// cp -al stays as it was).
void TestSceneFile::hardLinkReplacedWhereTheToolChoseTheName()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.png"));
    const QString kept = dir.filePath(QStringLiteral("kept.png"));
    put(path, "old");
    QCOMPARE(::link(path.toStdString().c_str(), kept.toStdString().c_str()), 0);
    const SceneFile::Folder folder(dir.path().toStdString());
    const SceneFile::Result result = folder.write("a.png", kNew);
    QVERIFY2(result.ok, result.message.c_str());
    QCOMPARE(contents(path), QByteArray(kNew.data()));
    QCOMPARE(contents(kept), QByteArray("old"));
    QVERIFY(inodeOf(path) != inodeOf(kept));
}

void TestSceneFile::attributesKept_data()
{
    QTest::addColumn<QString>("acl");        // setfacl -m on the old file; empty: none
    QTest::addColumn<QString>("folderAcl");  // setfacl -d -m on the folder; empty: none
    QTest::newRow("a named user's entry and a user attribute") << "u:nobody:rw" << "";
    QTest::newRow("no ACL in a folder with a default ACL") << "" << "u:nobody:rwx";
}

// A replaced file keeps its ACL and extended attributes, as a file written
// in place keeps them, and gains none: a folder's default ACL does not give
// anyone a right the old file did not give.
void TestSceneFile::attributesKept()
{
    QFETCH(QString, acl);
    QFETCH(QString, folderAcl);
    if (QStandardPaths::findExecutable(QStringLiteral("setfacl")).isEmpty())
        QSKIP("setfacl is not installed (Debian package acl)");
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("bilder"));
    QVERIFY(QDir().mkdir(folder));
    const QString path = folder + QStringLiteral("/a.png");
    put(path, "old");
    QCOMPARE(::chmod(path.toStdString().c_str(), 0640), 0);
    const QString setfacl = QStringLiteral("setfacl");
    if (!acl.isEmpty() && !runCommand(setfacl, {QStringLiteral("-m"), acl, path}))
        QSKIP("the file system here takes no ACL");
    if (!folderAcl.isEmpty()
        && !runCommand(setfacl, {QStringLiteral("-d"), QStringLiteral("-m"), folderAcl, folder}))
        QSKIP("the file system here takes no ACL");
    const bool userAttribute = ::setxattr(path.toStdString().c_str(), "user.comment", "Prisma", 6, 0) == 0;
    const QStringList getfacl{QStringLiteral("-c"), path};
    QByteArray before, after;
    QVERIFY(runCommand(QStringLiteral("getfacl"), getfacl, &before));
    struct stat old
    {};
    QCOMPARE(::stat(path.toStdString().c_str(), &old), 0);

    QVERIFY(write(path).ok);
    QCOMPARE(contents(path), QByteArray(kNew.data()));
    QVERIFY(runCommand(QStringLiteral("getfacl"), getfacl, &after));
    QCOMPARE(after, before);
    struct stat now
    {};
    QCOMPARE(::stat(path.toStdString().c_str(), &now), 0);
    QCOMPARE(now.st_mode, old.st_mode);
    if (userAttribute) {
        char value[16] = {};
        QCOMPARE(::getxattr(path.toStdString().c_str(), "user.comment", value, sizeof value), ssize_t(6));
        QCOMPARE(QByteArray(value), QByteArray("Prisma"));
    }
    QCOMPARE(entries(folder), QStringList{QStringLiteral("a.png")});
}

void TestSceneFile::foldersTheUserMayNotRead_data()
{
    QTest::addColumn<int>("folderMode");
    QTest::addColumn<bool>("oldFile");  // the user's own 0644 file is there
    QTest::addColumn<int>("outcome");   // AsUser
    QTest::addColumn<bool>("inPlace");  // the old file's inode keeps the name
    QTest::newRow("0311: a new file, whole and synced")
        << 0311 << false << static_cast<int>(AsUser::Written) << false;
    QTest::newRow("0311: the old file replaced") << 0311 << true << static_cast<int>(AsUser::Written) << false;
    QTest::newRow("0555: the user's own file written in place")
        << 0555 << true << static_cast<int>(AsUser::Written) << true;
    QTest::newRow("0555: no new file") << 0555 << false << static_cast<int>(AsUser::Failed) << false;
}

// A folder the user may not list (0311) takes the file all the same, and
// says so; a folder the user may not write (0555) takes no new file, but the
// user's own file there is written in place, as the shell's ">" writes it.
void TestSceneFile::foldersTheUserMayNotRead()
{
    QFETCH(int, folderMode);
    QFETCH(bool, oldFile);
    QFETCH(int, outcome);
    QFETCH(bool, inPlace);
    if (::geteuid() != 0)
        QSKIP("needs root, to write as another user whom the folder's mode binds");
    QTemporaryDir dir;
    QVERIFY(QFile::setPermissions(dir.path(), QFile::Permissions(0x7755)));
    const QString folder = dir.filePath(QStringLiteral("ordner"));
    QVERIFY(QDir().mkdir(folder));
    const QString path = folder + QStringLiteral("/a.png");
    if (oldFile) {
        put(path, "old");
        QCOMPARE(::chown(path.toStdString().c_str(), kNobody, kNobody), 0);
        QCOMPARE(::chmod(path.toStdString().c_str(), 0644), 0);
    }
    const ino_t before = inodeOf(path);
    QCOMPARE(::chown(folder.toStdString().c_str(), kNobody, kNobody), 0);
    QCOMPARE(::chmod(folder.toStdString().c_str(), static_cast<mode_t>(folderMode)), 0);
    QCOMPARE(static_cast<int>(writeAsUser(path, kNobody)), outcome);
    QCOMPARE(::chmod(folder.toStdString().c_str(), 0755), 0);
    const bool written = outcome != static_cast<int>(AsUser::Failed);
    QCOMPARE(contents(path), written ? QByteArray(kNew.data()) : oldFile ? QByteArray("old") : QByteArray("<unreadable>"));
    if (oldFile)
        QCOMPARE(inodeOf(path) == before, inPlace);
    QCOMPARE(entries(folder), written || oldFile ? QStringList{QStringLiteral("a.png")} : QStringList{});
}

// Two writes in place into one file take turns: the file ends with one of
// the two contents whole, never the shorter one over the longer one's tail.
void TestSceneFile::inPlaceWritesTakeTurns()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.png"));
    put(path, "old");
    QCOMPARE(::link(path.toStdString().c_str(), dir.filePath(QStringLiteral("b.png")).toStdString().c_str()), 0);
    const std::string longer(1 << 18, 'L'), shorter(1 << 17, 's');
    for (int round = 0; round < 200; ++round) {
        std::latch start(2);
        const auto writeArriving = [&](const std::string &bytes) {
            start.arrive_and_wait();
            return SceneFile::write(path.toStdString(), bytes, SceneFile::Links::Follow).ok;
        };
        bool otherOk = false;
        std::thread other([&] { otherOk = writeArriving(longer); });
        const bool ok = writeArriving(shorter);
        other.join();
        QVERIFY(ok && otherOk);
        const QByteArray now = contents(path);
        QVERIFY2(now == QByteArray::fromStdString(longer) || now == QByteArray::fromStdString(shorter),
                 qPrintable(QStringLiteral("round %1: %2 bytes").arg(round).arg(now.size())));
    }
}

// An ending signal that comes while a file is written in place takes effect
// once the write is over: the tool still ends with that signal, and no file
// is left torn by it.
void TestSceneFile::signalWaitsForTheWriteInPlace()
{
    int pipeEnds[2];
    QCOMPARE(::pipe(pipeEnds), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipeEnds[0]);
        if (!TemporaryFiles::removeOnSignals())
            ::_exit(3);
        {
            const TemporaryFiles::SignalsHeld held;
            ::kill(::getpid(), SIGTERM);
            ::usleep(200 * 1000);  // the signal thread has had time to act, were it not held
            if (::write(pipeEnds[1], "w", 1) != 1)
                ::_exit(4);
        }
        ::pause();  // the signal ends the process here
        ::_exit(5);
    }
    ::close(pipeEnds[1]);
    char got = 0;
    const ssize_t read = ::read(pipeEnds[0], &got, 1);
    ::close(pipeEnds[0]);
    int status = 0;
    QCOMPARE(::waitpid(child, &status, 0), child);
    QCOMPARE(read, ssize_t(1));
    QCOMPARE(got, 'w');
    QVERIFY2(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM, qPrintable(QString::number(status)));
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
    QCOMPARE(result.error, EROFS);
}

QTEST_GUILESS_MAIN(TestSceneFile)

#include "tst_scenefile.moc"
