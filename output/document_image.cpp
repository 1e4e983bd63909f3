/*
 * Paints one document into a QImage. render_document settles the width, extent and height, fills
 * the picture white and passes it with a fitting transform to render_into, which paints
 * background, scene and, for a board outside a symbol file, the ratsnest, in that order, so later
 * parts lie over earlier ones. The same 5 per cent margin goes into the height and the transform;
 * changing one alone would spoil the fit.
 */
#include "output/document_image.h"

#include "model/default_settings.h"
#include "model/myProject.h"
#include "output/paint_mapping.h"
#include "output/scene_painter.h"

#include <QCoreApplication>
#include <QPainter>
#include <algorithm>
#include <cmath>

QString sheet_page_label(const myProject &project, const myDocument &sheet) {
    int count = 0, index = 0;
    for (int i = 0; i < project.document_count(); ++i) {
        const myDocument *d = project.document(i);
        if (!d->schematic())
            continue;
        ++count;
        // Sheets are matched by address, so a copy of a sheet, or one outside the project, keeps
        // index 0.
        if (d == &sheet)
            index = count;
    }
    return QCoreApplication::translate("myDocument", "Page %1/%2").arg(index).arg(count);
}

void render_into(QImage &image, myDocument &document, const typed_default_settings &settings,
                 const paint_options &options, const QTransform &matrix) {
    QPainter painter(&image);
    paint_background(painter, matrix, image.rect(), document, settings, options.symbol_file,
                     options.preview, false, options.origin_axes);
    scene_painter draw(document, settings, options);
    draw.paint_scene(painter, matrix);
    if (document.board() && !options.symbol_file)
        draw.paint_ratsnest(painter, matrix);
}

QImage render_document(myDocument &document, const typed_default_settings &settings,
                       const paint_options &options, int width, QRect extent) {
    width = std::clamp(width, 16, max_image_side);
    if (extent.isEmpty())
        extent = document_extent(document);
    if (extent.isEmpty())
        extent = QRect(-50000, -50000, 100000, 100000);
    // In 64 bits: the extent may span the whole coordinate range.
    const double w = double(paint_mapping::rect_width(extent));
    const double h = double(paint_mapping::rect_height(extent));
    const double mx = std::trunc(w * 0.05), my = std::trunc(h * 0.05);
    const double aspect = (h + 2 * my) / (w + 2 * mx);
    // For w = 2000 and h = 1000 the margins are 100 and 50, the aspect 1100 / 2200 = 0.5, and a
    // width of 1600 gives a height of 800. Clamping before rounding keeps a very tall extent
    // within int.
    const int height = int(std::lround(std::clamp(width * aspect, 16.0, double(max_image_side))));
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return image; // not enough memory: the caller reports it
    image.fill(Qt::white);
    render_into(image, document, settings, options, fit_transform(extent, image.size(), 0.05));
    return image;
}
