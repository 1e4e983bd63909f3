#pragma once
// The background of a document as the view shows it (board background, or a sheet's surround
// and page, the origin axes and the dot grid), and the fitting of a document into a picture.

#include <QRect>
#include <QSize>
#include <QTransform>

class QPainter;
class myDocument;
struct typed_default_settings;

// Background of a document as the view shows it: the board background, or the sheet's
// surround and page, and the dot grid when asked for. `viewport` is in device pixels.
void paint_background(QPainter &painter, const QTransform &matrix, const QRect &viewport,
                      const myDocument &document, const typed_default_settings &settings,
                      bool symbol_file, bool preview, bool show_grid, bool origin_axes);

// The uniform transform that fits a scene rectangle into a device rectangle, centred, keeping
// the aspect ratio; margin is the fraction added on every side (0.05 for the 5 % of a fit).
QTransform fit_transform(const QRect &scene_rect, const QSize &device, double margin);

// The rectangle a document is fitted to: the page of a sheet, otherwise the union of the
// objects' rectangles (the null rectangle when there is none).
QRect document_extent(const myDocument &document);
// The union of all objects' rectangles.
QRect objects_extent(const myDocument &document);
