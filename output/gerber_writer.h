#pragma once
// Writes the layers of a board as Gerber RS-274X photoplot files: one file per board layer, or
// the "Board and Drills" file that holds the board outline together with a round flash at every
// drilled pad and via. Coordinates are inches with 2 integer and 4 decimal digits; every file
// carries its own aperture table, starting at D10.

#include "output/output_file.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QPoint>
#include <QString>
#include <QVector>

class myDocument;
struct myObject;

// A length (internal units) in Gerber form: as a coordinate (decimal false, digits only) or as
// an aperture size (decimal true, inches with a decimal point). Magnitudes below ten units are
// written as one ten-thousandth of an inch. Empty when the magnitude is 100 inches or more.
QString gerber_number(qint64 value, bool decimal);

// The board layers that can be written: 3 ("Board") to 12 ("Help").
constexpr int gerber_first_layer = 3;
constexpr int gerber_last_layer = 12;

// Gerber X2: the file attributes (.GenerationSoftware, .CreationDate, .SameCoordinates, .Part,
// .FileFunction, .FilePolarity) after the header, and the function of the apertures of pads,
// vias and conductors on the copper layers and of the outline, written as the format's standard
// comments ("G04 #@! TF...*") so that readers without X2 pass over them. Without x2 the files
// stay as they always were.
struct gerber_options {
    bool x2 = false;
    QDateTime stamp; // the creation date written into X2 files
    QString root;    // names the set in .SameCoordinates
};

// The X2 .FileFunction and .FilePolarity of a layer's file (layer 0: the board-and-drills
// file), and a date in the form X2 writes it.
QString gerber_file_function(int layer);
QString gerber_file_polarity(int layer);
QString gerber_x2_date(const QDateTime &stamp);

class gerber_writer {
public:
    explicit gerber_writer(const myDocument &board, bool only_selected = false,
                           const gerber_options &options = gerber_options());

    // The text of the file of one layer. In board-and-drills manner every pad and via that
    // spans several layers is flashed with its drill size. Returns an empty array and sets
    // *error when a coordinate does not fit the number format.
    QByteArray layer_file(int layer, bool board_and_drills, QString *error = nullptr);

    // True when the file of the layer would draw at least one object.
    bool layer_has_objects(int layer) const;

private:
    bool selected_for(const myObject *o, int layer, bool board_and_drills) const;
    QByteArray aperture_of(const myObject *o, bool board_and_drills) const;
    QByteArray function_of(const myObject *o, int layer, bool board_and_drills) const;
    void write_object(const myObject *o, const QByteArray &code, bool board_and_drills);
    void coordinate(qint64 x, qint64 y, const char *operation);
    void move_to(const QPoint &p) { coordinate(p.x(), p.y(), "D02*\n"); }
    void draw_to(const QPoint &p) { coordinate(p.x(), p.y(), "D01*\n"); }
    void flash_at(const QPoint &p) { coordinate(p.x(), p.y(), "D03*\n"); }
    void closed_path(const QVector<QPoint> &points);
    void region(const QVector<QPoint> &points);
    void write_text(const myObject *o);

    const myDocument &board;
    bool only_selected;
    gerber_options options;
    QByteArray out;
    bool overflow = false;
    QVector<QPoint> scratch; // reused outline points
    QVector<QPoint> dots;    // reused text layout lists
    QVector<QPoint> segments;
};

// File names, as the dialogs and korvel-cli write them.
QString gerber_layer_file_name(const QString &folder, const QString &root, int layer);
QString board_and_drills_file_name(const QString &folder, const QString &name);

// The board layers (ascending) whose Gerber file would draw at least one object.
QList<int> gerber_layers_with_objects(const myDocument &board, bool only_selected = false);

// The files of the "Gerber" command for the given layers (ascending order, layers outside 3 to
// 12 ignored) and of the "Board and Drills" command.
QVector<output_file> gerber_files(const myDocument &board, const QString &folder,
                                  const QString &root, QList<int> layers,
                                  bool only_selected = false,
                                  const gerber_options &options = gerber_options());
// The "Gerber" command's files as one set: the files of the layers, every layer file name of
// the root as its own names (a layer left out removes an older file of it) and the manifest
// root_gerber.sha256.
output_file_set gerber_set(const myDocument &board, const QString &folder, const QString &root,
                           const QList<int> &layers, bool only_selected = false,
                           const gerber_options &options = gerber_options());
QString gerber_manifest_name(const QString &folder, const QString &root);
output_file board_and_drills_file(const myDocument &board, const QString &folder,
                                  const QString &name, bool only_selected = false);
