#pragma once
// The program's own stroke font and the one text layout routine built on it. Every text of a
// design (screen, print, Gerber, clearance checks) is laid out by text_strokes(), so that what is
// drawn, what is measured and what is plotted are the same strokes. Glyph files are read and
// written by io/glyph_file.h.

#include <QHash>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QVector>
#include <QtGlobal>

struct myObject;

// One glyph on the glyph grid: x to the right, y downwards, (0, 0) the left end of the
// baseline. The editor's grid is x 0..19 and y -14..5.
struct char_data {
    struct segment {
        qint8 x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        bool operator==(const segment &o) const {
            return x1 == o.x1 && y1 == o.y1 && x2 == o.x2 && y2 == o.y2;
        }
    };
    struct dot {
        qint8 x = 0, y = 0;
        bool operator==(const dot &o) const { return x == o.x && y == o.y; }
    };

    qint32 code = 0; // UTF-16 code unit; the key in the font table
    qint8 width = 0; // advance in grid steps
    QVector<segment> lines;
    QVector<dot> points;

    bool operator==(const char_data &o) const {
        return code == o.code && width == o.width && lines == o.lines && points == o.points;
    }
    bool operator!=(const char_data &o) const { return !(*this == o); }
};

// The font table: glyphs by code. Filled once at start-up; the glyph editor replaces single
// entries when it saves a glyph.
class glyph_table {
public:
    // Inserts or replaces the glyph stored under glyph.code.
    void insert(const char_data &glyph) { glyphs.insert(glyph.code, glyph); }
    void clear() { glyphs.clear(); }
    int size() const { return glyphs.size(); }
    bool contains(int code) const { return glyphs.contains(code); }
    // The glyph of a code, or null.
    const char_data *find(int code) const {
        const auto it = glyphs.constFind(code);
        return it == glyphs.constEnd() ? nullptr : &it.value();
    }
    // The glyph drawn for a UTF-16 code unit: its own, else the one of "?", else null (the
    // character is then skipped with zero advance).
    const char_data *glyph_for(ushort code_unit) const {
        const char_data *glyph = find(code_unit);
        return glyph ? glyph : find('?');
    }
    const QHash<int, char_data> &all() const { return glyphs; }

private:
    QHash<int, char_data> glyphs;
};

// The application-wide font table that the main window fills at start-up. Layout functions
// without a table argument read this one.
glyph_table &vector_font();

// Internal units per glyph grid step: text_height × 60.
int text_scale(const myObject *object);

// Lays out `text` with the object's text_height, italic, textposition and textmirror, starting
// at the pen position (x, y), into one point per glyph dot and two points (start, end) per glyph
// segment, in internal units. Both lists are cleared first and may be reused scratch lists.
// `document_kind` (doc_sch or doc_pcb) decides the orientation rules: a schematic text always
// reads left to right or upwards. The object's kind is never read.
void text_strokes(const glyph_table &font, const myObject *object, const QString &text, int x,
                  int y, int document_kind, QVector<QPoint> &dots, QVector<QPoint> &segments);
void text_strokes(const myObject *object, const QString &text, int x, int y, int document_kind,
                  QVector<QPoint> &dots, QVector<QPoint> &segments);

// The advance of the whole string: text_height × 60 × the sum of the glyph widths. Orientation,
// mirror and italic do not change it.
int text_width(const glyph_table &font, const myObject *object, const QString &text);
int text_width(const myObject *object, const QString &text);

// The extremes (min x, min y) to (max x, max y) of the strokes laid out at (0, 0). The scan
// starts from min x 10000 and 0 for the others, so the result always spans y = 0 and max x is
// never below 0; a text without strokes gives (10000, 0) to (0, 0). The QRect is built from the
// two corners and is not normalised: read left(), top(), right(), bottom().
QRect text_bounds(const glyph_table &font, const myObject *object, const QString &text,
                  int document_kind);
QRect text_bounds(const myObject *object, const QString &text, int document_kind);

// Device pen width of the strokes at view scale `scale` (|m11| of the view matrix):
// trunc(|scale| × s × 2.6) bold, trunc(|scale| × s × 1.8) otherwise, s = text_height × 60; 2 or
// less gives 0, the one-pixel cosmetic pen.
int text_pen_width(const myObject *object, double scale);

// Half the stroke width in internal units, by which a text's rectangle is grown:
// trunc(s × 1.3) bold, trunc(s × 0.9) otherwise.
int text_half_stroke(const myObject *object);
