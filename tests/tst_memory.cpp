// 10,000 redraws in a row (LUMIDROM_REDRAWS; CTest sets fewer in sanitizer
// builds) must leave the resident size where it was after the first hundred:
// each redraw creates its picture and releases it.
#include "WindowTestSupport.h"

#include "Application.h"
#include "PaintBox.h"
#include "SubstanceList.h"
#include "Tphy3.h"

#include <QFile>
#include <QRadioButton>

#include <unistd.h>

namespace {

qint64 residentBytes()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toLongLong() * sysconf(_SC_PAGESIZE) : -1;
}

}  // namespace

class TestMemory : public QObject
{
    Q_OBJECT

private slots:
    void redrawsDoNotGrow();
};

void TestMemory::redrawsDoNotGrow()
{
    Tphy3 w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.LB6->setCurrentRow(24);  // Natrium
    int runs = 0;
    const auto redraw = [&](int count) {
        for (int i = 0; i < count; ++i, ++runs) {
            w.RG10Item[runs % 3]->setChecked(true);  // selecting in code does not redraw
            w.PB5P(&w);
        }
    };
    redraw(100);
    const qint64 before = residentBytes();
    const int redraws = qEnvironmentVariableIntValue("LUMIDROM_REDRAWS") > 0
                            ? qEnvironmentVariableIntValue("LUMIDROM_REDRAWS")
                            : 10000;
    redraw(redraws);
    const qint64 after = residentBytes();
    qInfo("resident after 100 redraws: %lld KiB, after %d more: %lld KiB", before / 1024, redraws,
          after / 1024);
#if defined(__SANITIZE_ADDRESS__)
    QSKIP(
        "resident size is not meaningful under AddressSanitizer (quarantine); LeakSanitizer checks at exit");
#else
    QVERIFY(before > 0);
    QVERIFY2(after - before < 1024 * 1024, "resident size grew by a megabyte or more");
#endif
}

LUMIDROM_WINDOW_TEST_MAIN(TestMemory)

#include "tst_memory.moc"
