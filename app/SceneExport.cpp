/*
 * Carries a scene out of the window as a PNG file, a clipboard image or a printed page. The three
 * actions are independent of each other and work on the Scene they are handed, not on the window's
 * controls. Saving and printing first ask through a replaceable function, and a cancel there
 * returns false without a message. Failures reach the user through fail, which calls the
 * replaceable messenger.
 */
#include "SceneExport.h"

#include "MessageTranslator.h"
#include "PrintedPage.h"
#include "QtBridge.h"
#include "SceneEncoder.h"
#include "SceneFile.h"
#include "render/SceneFileName.h"

#include "catalogue/SubstanceEntries.h"
#include "text/Messages.h"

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
#include <string>
#include <utility>

namespace {

// The printed page's margins, as the browser page prints it.
constexpr double kPageMarginMm = 15;

// The substance's entry in the German list, which names its catalogue
// section: what the tool is asked for.
std::string sectionOf(const SceneExport::Scene &scene)
{
    // scene.substance must be a valid place in substances(); it is used as an index directly.
    return std::string(lumidrom::substances()[scene.substance].section);
}

QString fileNameOf(const SceneExport::Scene &scene)
{
    return lumidrom::toQString(lumidrom::sceneFileName(scene.kind, scene.substance, scene.language));
}

}  // namespace

// The window is also the QObject parent, so it deletes this object along with itself. The three
// functions set here are the real dialogs, which stay in use until a setter replaces them.
SceneExport::SceneExport(QWidget *window)
    : QObject(window), m_window(window),
      m_chooseFile([](QWidget *parent, const QString &title, const QString &proposed) {
          QFileDialog dialog(parent, title, QFileInfo(proposed).path(),
                             tr(lumidrom::msg("window.png-filter").key()));
          dialog.setAcceptMode(QFileDialog::AcceptSave);
          // Added when the user types a name without an ending: "natrium" becomes "natrium.png".
          dialog.setDefaultSuffix(QStringLiteral("png"));
          dialog.selectFile(QFileInfo(proposed).fileName());
          // An empty string stands for a cancel, which save tests for; value(0) gives one for an
          // empty selection too.
          return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
      }),
      m_choosePrinter([](QWidget *parent, QPrinter &printer) {
          QPrintDialog dialog(&printer, parent);
          dialog.setWindowTitle(tr(lumidrom::msg("window.print-title").key()));
          return dialog.exec() == QDialog::Accepted;
      }),
      m_tell([](QWidget *parent, const QString &message) {
          QMessageBox::warning(parent, tr(lumidrom::msg("app.name").key()), message);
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

QString SceneExport::proposedPath(const Scene &scene)
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    const QString name = fileNameOf(scene);
    // Without a known pictures folder the bare file name is proposed.
    return folder.isEmpty() ? name : QDir(folder).filePath(name);
}

// The file's bytes are those lumidrom-render writes for the same scene,
// written as it writes them: complete or not at all.
bool SceneExport::save(const Scene &scene)
{
    const QString path
        = m_chooseFile(m_window, tr(lumidrom::msg("window.save-title").key()), proposedPath(scene));
    if (path.isEmpty())
        return false;
    // When encoding or writing throws, this keeps its default state, so the test of written.ok
    // below relies on a default Result not being ok.
    SceneFile::Result written;
    std::string reason;
    try {
        SceneEncoder encoder;
        // Encoding happens before write is entered, so a scene that cannot be encoded does not
        // touch the file.
        written = SceneFile::write(QFile::encodeName(path).toStdString(),
                                   encoder.encode(scene.kind, sectionOf(scene), scene.language),
                                   SceneFile::Links::Follow);
        reason = written.messageIn(scene.language);
    } catch (const std::exception &failure) {
        reason = lumidrom::toUtf8(MessageTranslator::failureText(failure));
    }
    if (!written.ok) {
        fail(lumidrom::filledPlaces(tr(lumidrom::msg("window.save-failed").key()),
                                    {QDir::toNativeSeparators(path), lumidrom::toQString(reason)}));
        return false;
    }
    return true;
}

bool SceneExport::copy(const Scene &scene)
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    // A null picture is refused here, so the clipboard keeps what it held.
    if (!clipboard || scene.picture.isNull()) {
        fail(tr(lumidrom::msg("window.copy-failed").key()));
        return false;
    }
    clipboard->setImage(scene.picture);
    return true;
}

bool SceneExport::print(const Scene &scene)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(fileNameOf(scene));
    // Set before the chooser runs, so the dialog starts from these values and the user can still
    // change them. A4 is 210 x 297 mm, which leaves 180 x 267 mm inside the margins.
    printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                      QMarginsF(kPageMarginMm, kPageMarginMm, kPageMarginMm, kPageMarginMm),
                                      QPageLayout::Millimeter));
    if (!m_choosePrinter(m_window, printer))
        return false;
    const PrintedPage page(lumidrom::filledPlaces(tr(lumidrom::msg("window.print-heading").key()),
                                                  {scene.kindName, scene.substanceName.trimmed()}),
                           scene.picture, scene.wavelengthCaption, scene.wavelengths);
    QPainter painter;
    if (!painter.begin(&printer)) {
        fail(tr(lumidrom::msg("window.printer-not-ready").key()));
        return false;
    }
    // The painter's origin is the printable area's top left corner.
    const QRect area(QPoint(0, 0), printer.pageLayout().paintRectPixels(printer.resolution()).size());
    // The area was measured after the dialog, so it follows the paper and resolution the user
    // chose.
    page.paint(painter, area, printer.resolution());
    // The job is completed by end(), so a late printer error shows only now and needs this second
    // check after begin().
    if (!painter.end() || printer.printerState() == QPrinter::Error) {
        fail(tr(lumidrom::msg("window.print-failed").key()));
        return false;
    }
    return true;
}
