#pragma once
// A picture of one sheet or board, fitted to the image, painted by the same code as the
// editor's view: background, page, objects, board passes and ratsnest. korvel-cli writes these
// pictures, the tests compare them with stored ones, and the benchmark times them.

#include "output/paint_options.h"

#include <QImage>
#include <QString>

class myDocument;
class myProject;
struct typed_default_settings;

// Default width of pictures written by korvel-cli.
constexpr int default_image_width = 1600;
// Pictures larger than this on a side are refused: they would need gigabytes of memory.
constexpr int max_image_side = 16384;

// "Page i/n" of a sheet: its place among the project's sheets.
QString sheet_page_label(const myProject &project, const myDocument &sheet);

// The document fitted (5 % margin) into an image `width` pixels wide whose height follows the
// fitted rectangle's proportions. A document with nothing to show gives a square image.
// A given `extent` replaces the document's own (the page of a sheet, else all objects).
// A null image when the memory for the picture could not be had.
QImage render_document(myDocument &document, const typed_default_settings &settings,
                       const paint_options &options, int width, QRect extent = QRect());
// The same into a given image size (the benchmark paints into a fixed 1920 x 1080), with the
// transform to use; render_document uses the fit transform.
void render_into(QImage &image, myDocument &document, const typed_default_settings &settings,
                 const paint_options &options, const QTransform &matrix);
