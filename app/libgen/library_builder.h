#pragma once
// Builds the symbol and footprint files of the starter library in code, so that every file is
// written by the program's own writer. A part is drawn into a fresh symbol or footprint file;
// the catalogue functions name the parts and the folders they go to.

#include "model/myProject.h"

#include <QString>
#include <QVector>
#include <functional>
#include <memory>
#include <vector>

// Millimetres to internal units (100000 per inch).
int mm(double millimetres);

struct library_file {
    QString relative_path; // below the library folder, e.g. "Chip/R_0805.pff"
    std::function<std::unique_ptr<myProject>()> make;
};

// Every footprint and symbol of the starter library, in a fixed order.
std::vector<library_file> starter_footprints();
std::vector<library_file> starter_symbols();

// Drawing helpers for a library file's document (the drawing is free objects, comp null).
class part_drawing {
public:
    // A symbol file (alias e.g. "R") or a footprint file.
    part_drawing(bool footprint, const QString &alias);
    std::unique_ptr<myProject> take() { return std::move(project); }
    myDocument *doc = nullptr;
    myComponent *own = nullptr;

    // Footprints.
    myObject *pad(QPointF centre_mm, int number, quint8 shape, double w_mm, double h_mm,
                  double drill_mm = 0);
    // Silk outline lines (closed when `closed`), cut where they would come near a pad.
    void silk_lines(QVector<QPointF> points_mm, bool closed = true);
    void silk_circle(QPointF centre_mm, double radius_mm);
    // Ident above and value below the given outline extent (mm).
    void footprint_labels(QRectF extent_mm);

    // Symbols (sch units: 10000 = 0.1 inch).
    void line(QVector<QPoint> points, int pen = 1000);
    void polygon(QVector<QPoint> points, bool fill, int pen = 1000);
    void box(QPoint corner, int w, int h, int pen = 1000, bool fill = false);
    void circle(QPoint centre, int radius, int pen = 1000, bool fill = false);
    myObject *pin(QPoint at, int number, const QString &name, char position, quint8 shape = 0);
    myObject *partpin(int part, QPoint at, int number, const QString &name, char position,
                      quint8 shape = 1);
    void symbol_labels(QPoint ident, QPoint value);

private:
    std::unique_ptr<myProject> project;
    bool board = false;
    QVector<QRect> keep_out; // pads grown by the silk clearance
    void add(myObject *o);
    void silk_segment(QPoint a, QPoint b);
};
