#include "io/device_list.h"

#include "io/design_codec.h"
#include "io/input_file.h"
#include "io/xml_sax_handler.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QXmlStreamReader>

device_list split_device_list(const QString &devices) {
    device_list list;
    list.items = devices.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (int i = 0; i + 1 < list.items.size(); i += 2)
        list.devices.append({list.items.at(i), list.items.at(i + 1)});
    return list;
}

QString footprint_name(const QString &footprint_path) {
    QString name = footprint_path.section(QLatin1Char('/'), -1);
    if (name.endsWith(QLatin1String(".pff"), Qt::CaseInsensitive))
        name.chop(4);
    return name;
}

QString library_file_path(const QStringList &folders, const QString &relative, QString *refusal) {
    QString first, first_refusal;
    for (const QString &folder : folders) {
        if (folder.isEmpty())
            continue;
        QString why;
        const QString path = library_file_path(folder, relative, &why);
        if (!path.isEmpty() && QFileInfo(path).isFile())
            return path;
        if (first.isEmpty() && !path.isEmpty())
            first = path;
        if (first_refusal.isEmpty())
            first_refusal = why;
    }
    if (first.isEmpty() && refusal)
        *refusal = first_refusal;
    return first;
}

QString library_file_path(const QString &folder, const QString &relative, QString *refusal) {
    auto refuse = [&](const char *text) {
        if (refusal)
            *refusal = QCoreApplication::translate("library", text).arg(relative);
        return QString();
    };
    if (relative.trimmed().isEmpty())
        return refuse("No footprint path given.");
    // Both separators count: a path written on another system must not slip past the check.
    QString path = relative;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (QDir::isAbsolutePath(path) || path.startsWith(QLatin1Char('/')) ||
        (path.size() > 1 && path.at(1) == QLatin1Char(':')))
        return refuse("The library path %1 is absolute: only paths inside the library folder "
                      "are used.");
    const QStringList sections = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (sections.contains(QStringLiteral("..")))
        return refuse("The library path %1 leaves the library folder: only paths inside the "
                      "library folder are used.");
    const QString file = folder + QLatin1Char('/') + sections.join(QLatin1Char('/'));
    // The text stays inside, but a symbolic link on the way may still lead out: where the file
    // really is must lie inside where the folder really is. A file that does not exist is not
    // read anyway.
    const QFileInfo info(file);
    if (info.exists()) {
        const QString real_folder = QFileInfo(folder).canonicalFilePath();
        if (real_folder.isEmpty() ||
            !info.canonicalFilePath().startsWith(real_folder + QLatin1Char('/')))
            return refuse("The library path %1 leads out of the library folder through a "
                          "symbolic link: only files inside the library folder are used.");
    }
    return file;
}

bool xml_sax_handler_read_devices::read_devices(const QString &path, QString *devices,
                                                io_message *error) {
    devices->clear();
    QByteArray bytes;
    const QString reason = input_file::read(path, design_codec::max_file_size(), &bytes);
    if (!reason.isEmpty()) {
        if (error) {
            error->title = QCoreApplication::translate("xml_sax_handler", "Error");
            error->text = xml_sax_handler::cannot_read_text(path, reason);
        }
        return false;
    }
    design_codec::inflater inflated(bytes);
    if (inflated.failed())
        return false;
    // The symbol element comes right after the root: the drawing is not parsed.
    design_codec::inflating_device text(inflated);
    QXmlStreamReader reader(&text);
    while (!reader.atEnd() && !reader.hasError()) {
        if (reader.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (reader.name() == QLatin1String("symbol")) {
            *devices = reader.attributes().value(QLatin1String("devices")).toString();
            break;
        }
    }
    // A file whose stream is broken further on is no design file: it offers nothing.
    inflated.drain();
    if (!inflated.finished()) {
        devices->clear();
        return false;
    }
    return true;
}
