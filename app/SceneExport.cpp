#include "SceneExport.h"

#include "PrintedPage.h"
#include "QtBridge.h"
#include "SceneEncoder.h"
#include "SceneFile.h"
#include "render/SceneFileName.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QStandardPaths>

#include <exception>
#include <utility>

namespace {

// The printed page's margins, as the browser page prints it.
constexpr double kPageMarginMm = 15;

}  // namespace

SceneExport::SceneExport(QWidget *window)
    : QObject(window), m_window(window),
      m_chooseFile([](QWidget *parent, const QString &title, const QString &proposed) {
          QFileDialog dialog(parent, title, QFileInfo(proposed).path(), tr("PNG-Bilder (*.png)"));
          dialog.setAcceptMode(QFileDialog::AcceptSave);
          dialog.setDefaultSuffix(QStringLiteral("png"));
          dialog.selectFile(QFileInfo(proposed).fileName());
          return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
      }),
      m_choosePrinter([](QWidget *parent, QPrinter &printer) {
          QPrintDialog dialog(&printer, parent);
          dialog.setWindowTitle(tr("Bild drucken"));
          return dialog.exec() == QDialog::Accepted;
      }),
      m_tell([](QWidget *parent, const QString &message) {
          QMessageBox::warning(parent, QStringLiteral("Lumidrom"), message);
      })
{
}

void SceneExport::setFileChooser(FileChooser chooser)
{
    m_chooseFile = std::move(chooser);
}

void SceneExport::setPrinterChooser(PrinterChooser chooser)
{
    m_choosePrinter = std::move(chooser);
}

void SceneExport::setMessenger(Messenger messenger)
{
    m_tell = std::move(messenger);
}

void SceneExport::fail(const QString &message)
{
    m_tell(m_window, message);
}

QString SceneExport::proposedPath(lumidrom::SpectrumKind kind, const QString &entry)
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    const QString name = lumidrom::toQString(lumidrom::sceneFileName(kind, lumidrom::toUtf8(entry)));
    return folder.isEmpty() ? name : QDir(folder).filePath(name);
}

// The file's bytes are those lumidrom-render writes for the same scene,
// written as it writes them: complete or not at all.
bool SceneExport::save(const Scene &scene)
{
    const QString path = m_chooseFile(m_window, tr("Bild speichern"), proposedPath(scene.kind, scene.entry));
    if (path.isEmpty())
        return false;
    SceneFile::Result written;
    try {
        SceneEncoder encoder;
        written = SceneFile::write(QFile::encodeName(path).toStdString(),
                                   encoder.encode(scene.kind, lumidrom::toUtf8(scene.entry)),
                                   SceneFile::Links::Follow);
    } catch (const std::exception &failure) {
        written.message = failure.what();
    }
    if (!written.ok) {
        fail(tr("Das Bild konnte nicht als „%1“ gespeichert werden: %2")
                 .arg(QDir::toNativeSeparators(path), lumidrom::toQString(written.message)));
        return false;
    }
    return true;
}

bool SceneExport::copy(const Scene &scene)
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    if (!clipboard || scene.picture.isNull()) {
        fail(tr("Das Bild konnte nicht in die Zwischenablage gelegt werden."));
        return false;
    }
    clipboard->setImage(scene.picture);
    return true;
}

bool SceneExport::print(const Scene &scene)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(lumidrom::toQString(lumidrom::sceneFileName(scene.kind, lumidrom::toUtf8(scene.entry))));
    printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                      QMarginsF(kPageMarginMm, kPageMarginMm, kPageMarginMm, kPageMarginMm),
                                      QPageLayout::Millimeter));
    if (!m_choosePrinter(m_window, printer))
        return false;
    const PrintedPage page(lumidrom::toQString(lumidrom::kindName(scene.kind)) + QStringLiteral(": ")
                               + scene.entry.trimmed(),
                           scene.picture, scene.wavelengthCaption, scene.wavelengths);
    QPainter painter;
    if (!painter.begin(&printer)) {
        fail(tr("Das Bild konnte nicht gedruckt werden: der Drucker ist nicht bereit."));
        return false;
    }
    // The painter's origin is the printable area's top left corner.
    const QRect area(QPoint(0, 0), printer.pageLayout().paintRectPixels(printer.resolution()).size());
    page.paint(painter, area, printer.resolution());
    if (!painter.end() || printer.printerState() == QPrinter::Error) {
        fail(tr("Das Bild konnte nicht gedruckt werden."));
        return false;
    }
    return true;
}
