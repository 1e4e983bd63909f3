#pragma once
// Compares a rendered picture with a stored PNG in tests/data within a small tolerance. With
// the environment variable KORVEL_BLESS=1 the stored picture is replaced by the rendered one:
//     KORVEL_BLESS=1 ctest -R output.test_paint
// and the new pictures are reviewed (and looked at) before they are committed.

#include "tests/support/test_main.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>

namespace picture_compare {

// Pixels whose largest channel difference exceeds `channel_tolerance` count as different; the
// pictures match when at most `max_different` of all pixels differ.
inline bool matches(const QImage &rendered, const QString &relative, QString *why,
                    int channel_tolerance = 16, double max_different = 0.002) {
    const QString path = korvel_test::test_data(relative);
    if (qEnvironmentVariable("KORVEL_BLESS") == QLatin1String("1")) {
        QDir().mkpath(QFileInfo(path).absolutePath());
        if (!rendered.save(path, "PNG")) {
            *why = QStringLiteral("cannot write %1").arg(path);
            return false;
        }
        return true;
    }
    QImage stored(path);
    if (stored.isNull()) {
        *why = QStringLiteral("no stored picture %1 (bless with KORVEL_BLESS=1)").arg(path);
        return false;
    }
    const QImage a = rendered.convertToFormat(QImage::Format_RGB32);
    const QImage b = stored.convertToFormat(QImage::Format_RGB32);
    if (a.size() != b.size()) {
        *why = QStringLiteral("size %1x%2, stored %3x%4")
                   .arg(a.width())
                   .arg(a.height())
                   .arg(b.width())
                   .arg(b.height());
        return false;
    }
    qint64 different = 0;
    for (int y = 0; y < a.height(); ++y) {
        const QRgb *pa = reinterpret_cast<const QRgb *>(a.constScanLine(y));
        const QRgb *pb = reinterpret_cast<const QRgb *>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            const int d = std::max({std::abs(qRed(pa[x]) - qRed(pb[x])),
                                    std::abs(qGreen(pa[x]) - qGreen(pb[x])),
                                    std::abs(qBlue(pa[x]) - qBlue(pb[x]))});
            if (d > channel_tolerance)
                ++different;
        }
    }
    const qint64 allowed = qint64(max_different * a.width() * a.height());
    if (different > allowed) {
        // Kept beside the test program (the temporary folder goes away at exit).
        const QString failed =
            QDir::current().filePath(QFileInfo(path).completeBaseName() + "-actual.png");
        rendered.save(failed, "PNG");
        *why = QStringLiteral("%1 pixels differ (at most %2 allowed); rendered picture: %3")
                   .arg(different)
                   .arg(allowed)
                   .arg(failed);
        return false;
    }
    return true;
}

} // namespace picture_compare
